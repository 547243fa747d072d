/*
 * Implements lists of texts with attached objects: TStrings builds searching, bulk copying and
 * text conversion on virtual primitives, and TStringList supplies those over a vector of items.
 * AddObject appends through InsertObject or, on a sorted list, inserts at the place a binary
 * search finds. Changes to the entries report through Changed, which stays silent in TStringList
 * while an update is open; the outermost EndUpdate then reports once for the group.
 */
#include "platform/classes/Strings.h"

#include "platform/classes/Filer.h"
#include "platform/classes/KindOps.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/typinfo/Publish.h"

#include <algorithm>

namespace oi {

OI_PUBLISH(TStrings, cls) {}
OI_PUBLISH(TStringList, cls)
{
    cls.Property("Sorted", &TStringList::Sorted, &TStringList::SetSorted, false)
       .Event("OnChange", &TStringList::OnChange);
}

int TStrings::AddObject(const std::string& text, TObject* object)
{
    int index = Count();
    InsertObject(index, text, object);
    return index;
}

int TStrings::IndexOf(std::string_view text) const
{
    for (int i = 0; i < Count(); ++i)
        if (SameText(Strings(i), text))
            return i;
    return -1;
}

int TStrings::IndexOfObject(const TObject* object) const
{
    for (int i = 0; i < Count(); ++i)
        if (Objects(i) == object)
            return i;
    return -1;
}

void TStrings::Assign(const TPersistent* source)
{
    auto other = dynamic_cast<const TStrings*>(source);
    if (!other) {
        // Null and sources of other classes go to the base, which raises or lets the source do the
        // copying.
        TPersistent::Assign(source);
        return;
    }
    // Without this check, Clear would empty the source before it is copied.
    if (other == this)
        return;
    WithinUpdate(*this, [this, other] {
        Clear();
        AddStrings(*other);
    });
}

void TStrings::DefineProperties(TFiler& filer)
{
    filer.DefineProperty(
        "Strings",
        [this](const TFormValue& value) {
            if (value.Kind != TFormValueKind::List)
                throw EReadError("Property Strings takes a list of strings");
            // The lines are gathered apart and assigned only at the end, so a bad element raises
            // with the list still unchanged.
            TStringList lines;
            for (const TFormValue& element : value.Elements) {
                if (element.Kind != TFormValueKind::String)
                    throw EReadError("Property Strings takes a list of strings");
                lines.Add(NarrowFormText(element));
            }
            Assign(&lines);
        },
        [] { return TFormValue{}; }, false);
}

void TStrings::AddStrings(const TStrings& other)
{
    // Copy first: `other` may be this list.
    std::vector<std::pair<std::string, TObject*>> items;
    for (int i = 0; i < other.Count(); ++i)
        items.emplace_back(other.Strings(i), other.Objects(i));
    for (auto& [text, object] : items)
        AddObject(text, object);
}

std::string TStrings::Text() const
{
    std::string text;
    for (int i = 0; i < Count(); ++i) {
        text += Strings(i);
        text += '\n';
    }
    return text;
}

void TStrings::SetText(const std::string& text)
{
    WithinUpdate(*this, [this, &text] {
        Clear();
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            // Drops the CR of a CR LF pair: in "a\r\nb", end is 2 and stop is 1, giving "a", then
            // "b". The test end > start keeps an empty first line from reading before the text.
            size_t stop = end > start && text[end - 1] == '\r' ? end - 1 : end;
            Add(text.substr(start, stop - start));
            // Steps past the break, so a final line break adds no empty entry, while an empty line
            // between two breaks is kept.
            start = end + 1;
        }
    });
}

void TStrings::EndUpdate()
{
    // Updates nest, and only the call that brings the count to zero reports; a surplus call does
    // nothing.
    if (FUpdateCount > 0 && --FUpdateCount == 0)
        Changed();
}

std::vector<std::string> TStrings::ToVector() const
{
    std::vector<std::string> out;
    for (int i = 0; i < Count(); ++i)
        out.push_back(Strings(i));
    return out;
}

void TStrings::RaiseIndex(int index) const
{
    RaiseListIndexError(index);
}

void TStringList::CheckIndex(int index) const
{
    if (index < 0 || index >= Count())
        RaiseIndex(index);
}

const std::string& TStringList::Strings(int index) const
{
    CheckIndex(index);
    return FItems[static_cast<size_t>(index)].Text;
}

void TStringList::SetStrings(int index, const std::string& text)
{
    CheckIndex(index);
    FItems[static_cast<size_t>(index)].Text = text;
    // SortItems rather than Sort, so that the change is reported once. The entry may have left
    // `index` afterwards.
    if (FSorted)
        SortItems();
    Changed();
}

TObject* TStringList::Objects(int index) const
{
    CheckIndex(index);
    return FItems[static_cast<size_t>(index)].Object;
}

void TStringList::SetObjects(int index, TObject* object)
{
    CheckIndex(index);
    FItems[static_cast<size_t>(index)].Object = object;
    Changed();
}

void TStringList::InsertObject(int index, const std::string& text, TObject* object)
{
    if (FSorted)
        throw EListError("Operation not allowed on sorted list");
    // An index equal to Count is allowed and appends.
    if (index < 0 || index > Count())
        RaiseIndex(index);
    FItems.insert(FItems.begin() + index, Item{text, object});
    Changed();
}

int TStringList::AddObject(const std::string& text, TObject* object)
{
    if (!FSorted)
        return TStrings::AddObject(text, object);
    // The search gives the place after any equal texts: adding "b" to a, B, c returns 2. This
    // needs the items to be in CompareText order already.
    auto it = std::upper_bound(FItems.begin(), FItems.end(), text,
                               [](const std::string& t, const Item& item) { return CompareText(t, item.Text) < 0; });
    int index = static_cast<int>(it - FItems.begin());
    FItems.insert(it, Item{text, object});
    Changed();
    return index;
}

void TStringList::Delete(int index)
{
    CheckIndex(index);
    FItems.erase(FItems.begin() + index);
    Changed();
}

void TStringList::Clear()
{
    // Clearing an empty list is no change and is not reported.
    if (FItems.empty())
        return;
    FItems.clear();
    Changed();
}

int TStringList::IndexOf(std::string_view text) const
{
    return TStrings::IndexOf(text);
}

void TStringList::SetCapacity(int capacity)
{
    // A negative capacity would turn into a huge size in the cast.
    if (capacity > 0)
        FItems.reserve(static_cast<size_t>(capacity));
}

void TStringList::SetSorted(bool sorted)
{
    if (sorted == FSorted)
        return;
    // Set before sorting, so an OnChange handler already sees the list as sorted. Switching off
    // keeps the present order and reports nothing.
    FSorted = sorted;
    if (sorted)
        Sort();
}

void TStringList::Sort()
{
    SortItems();
    Changed();
}

void TStringList::SortItems()
{
    // The sort is stable, so entries equal but for case keep their relative order.
    std::stable_sort(FItems.begin(), FItems.end(),
                     [](const Item& a, const Item& b) { return CompareText(a.Text, b.Text) < 0; });
}

void TStringList::Changed()
{
    if (UpdateCount() == 0)
        OnChange(this);
}

} // namespace oi
