// The editor and value-name registries: start-up state, append order, case rules, names.
// The registries are process-wide: every test registers names of its own.
#include "EngineFixture.h"

#include "platform/rtl/StrUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace oi;

namespace {

// Both editors are empty because the tests here only compare their addresses; two are needed to
// tell which handler a record kept.
void DummyEditor(TPersistent*, PPropInfo, std::string&) {}
void OtherEditor(TPersistent*, PPropInfo, std::string&) {}

void UpperName(int32_t value, const TFilteredProp* filter, std::string& name)
{
    // Nothing is upper-cased: value 2 on the record "RegOwn" gives "RegOwn:2". The filter is
    // dereferenced, so it must not be null, unlike the one passed to DefaultFilteredName.
    name = filter->PropName + ":" + std::to_string(value);
}

// `base` made unique in this process, so a test run again still registers new names.
std::string Unique(const std::string& base)
{
    // The counter is shared by all bases, so two calls never return the same suffix, even for
    // different names.
    static int counter = 0;
    return base + "_" + std::to_string(++counter);
}

// Next and Prev agree along the whole list, from the first link to the last.
template <class R>
std::vector<R*> Walk(R* first, R* last)
{
    std::vector<R*> forward;
    R* previous = nullptr;
    for (R* r = first; r; r = r->Next) {
        // Each record must point back to the one visited just before it; for the first record that
        // is null.
        EXPECT_EQ(r->Prev, previous);
        previous = r;
        forward.push_back(r);
    }
    // On an empty list both sides are null, so the check holds there too.
    EXPECT_EQ(previous, last);
    std::vector<R*> backward;
    // Inserting at the front turns the backward walk into forward order, which lets the two
    // vectors be compared directly.
    for (R* r = last; r; r = r->Prev)
        backward.insert(backward.begin(), r);
    EXPECT_EQ(forward, backward);
    return forward;
}

// Registered while the program's static objects are built, before main: the registries
// must be ready whatever the order in which modules start.
TPropertyEdit* const StaticRecord = RegisterPropertyEditor("TRegStatic", &DummyEditor);

} // namespace

TEST(Registries, ReadyForRegistrationDuringStaticInitialisation)
{
    ASSERT_NE(StaticRecord, nullptr);
    EXPECT_EQ(FindPropertyEditor("TRegStatic"), StaticRecord);
    EXPECT_EQ(FirstFilteredProp()->PropName, "ModalResult");
    std::vector<TPropertyEdit*> edits = Walk(FirstPropertyEdit(), LastPropertyEdit());
    // Only membership is checked, not position, since other static initialisers may have
    // registered editors earlier.
    EXPECT_NE(std::find(edits.begin(), edits.end(), StaticRecord), edits.end());
}

TEST(Registries, StartWithModalResultOnly)
{
    TFilteredProp* modal = FirstFilteredProp();
    // Fatal on failure, because the checks below dereference the record.
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->PropName, "ModalResult");
    EXPECT_EQ(modal->Prev, nullptr);
    EXPECT_EQ(modal->MinValue, 0);
    EXPECT_EQ(modal->MaxValue, 10);
    // Comparing the pointers shows that the record refers to the caller's table and does not copy
    // the names.
    EXPECT_EQ(modal->Names.data(), ModalResultNames);
    // Values 0 to 10 inclusive need 11 names.
    EXPECT_EQ(modal->Names.size(), 11u);
    EXPECT_EQ(modal->NameFunc, &DefaultFilteredName);
    EXPECT_EQ(FindFilteredProp("modalresult"), modal);
    EXPECT_EQ(FindPropertyEditor("TFont"), nullptr);
}

TEST(Registries, ModalResultNamesInValueOrder)
{
    const char* expected[] = {"mrNone", "mrOk",  "mrCancel",  "mrAbort",   "mrRetry",   "mrIgnore",
                              "mrYes",  "mrNo",  "mrAll",     "mrNoToAll", "mrYesToAll"};
    // The index is the value itself, so a name inserted or moved in the table shifts the ones
    // after it and fails here.
    for (size_t v = 0; v < std::size(expected); ++v)
        EXPECT_EQ(ModalResultNames[v], expected[v]) << v;
}

TEST(Registries, LookupRules)
{
    const std::string bitmapName = Unique("TRegBitMap");
    // The byte at index 4, right after "TReg", is outside ASCII; one case below replaces exactly
    // that byte.
    const std::string accentedName = Unique("TReg\xE9t\xE9");
    const std::string alignName = Unique("RegAlign");
    TPropertyEdit* bitmap = RegisterPropertyEditor(bitmapName, &DummyEditor);
    TPropertyEdit* accented = RegisterPropertyEditor(accentedName, &DummyEditor);
    TFilteredProp* align = RegisterFilteredProp(alignName, ModalResultNames, 0, 10, nullptr);
    // An empty name is appended like any other; the earliest one is always found.
    TPropertyEdit* empty = RegisterPropertyEditor("", &DummyEditor);
    // An earlier run in this process may already have registered an empty name, so the record
    // found need not be the one just added.
    TPropertyEdit* firstEmpty = FindPropertyEditor("");
    ASSERT_NE(firstEmpty, nullptr);
    EXPECT_EQ(firstEmpty->TypeName, "");
    bool emptyFollows = false;
    // The walk starts at the found record itself, so it also succeeds when that is the new one.
    for (TPropertyEdit* p = firstEmpty; p; p = p->Next)
        emptyFollows = emptyFollows || p == empty;
    EXPECT_TRUE(emptyFollows);
    struct Case {
        const char* name;
        std::string key;
        TPropertyEdit* editor;
    };
    // Lookup must match the whole name and ignore case for ASCII letters only. A shortened key, an
    // extra "X" or a trailing blank finds nothing, and so does a key whose byte \xE9 has become
    // \xC9.
    for (const Case& c : std::vector<Case>{
             {"same case", bitmapName, bitmap},
             {"all capitals", UpperCase(bitmapName), bitmap},
             {"all small", LowerCase(bitmapName), bitmap},
             {"prefix of a name", bitmapName.substr(0, bitmapName.size() - 1), nullptr},
             {"name plus more", bitmapName + "X", nullptr},
             {"trailing blank", bitmapName + " ", nullptr},
             {"empty name", "", firstEmpty},
             {"non-ASCII case differs", UpperCase(accentedName).replace(4, 1, "\xC9"), nullptr},
             {"non-ASCII same bytes, ASCII case differs", LowerCase(accentedName), accented},
         })
        EXPECT_EQ(FindPropertyEditor(c.key), c.editor) << c.name;

    EXPECT_EQ(FindFilteredProp(UpperCase(alignName)), align);
    // The first seven characters are "RegAlig", a mere prefix of the registered name.
    EXPECT_EQ(FindFilteredProp(alignName.substr(0, 7)), nullptr);
    EXPECT_EQ(FindFilteredProp("Align"), nullptr);
}

TEST(Registries, AppendInRegistrationOrderAndFindTheEarliest)
{
    // Taken before registering, so that the new record's Prev can be compared with the old tail;
    // it is null if the list was empty.
    TPropertyEdit* before = LastPropertyEdit();
    const std::string name = Unique("TRegDuplicate");
    TPropertyEdit* first = RegisterPropertyEditor(name, &DummyEditor);
    EXPECT_EQ(first->Prev, before);
    if (before) {
        EXPECT_EQ(before->Next, first);
    }
    // The same name in another case is still appended as a second record with its own spelling and
    // handler; it neither replaces nor updates the first.
    TPropertyEdit* second = RegisterPropertyEditor(LowerCase(name), &OtherEditor);
    EXPECT_EQ(LastPropertyEdit(), second);
    EXPECT_EQ(second->Prev, first);
    EXPECT_EQ(second->Next, nullptr);
    EXPECT_EQ(first->Next, second);
    EXPECT_EQ(second->TypeName, LowerCase(name));
    EXPECT_EQ(second->Handler, &OtherEditor);
    // Lookup returns the earliest match, so the later duplicate stays hidden whatever the case of
    // the key.
    EXPECT_EQ(FindPropertyEditor(name), first);
    EXPECT_EQ(FindPropertyEditor(UpperCase(name)), first);

    std::vector<TPropertyEdit*> edits = Walk(FirstPropertyEdit(), LastPropertyEdit());
    auto at = std::find(edits.begin(), edits.end(), first);
    // This must come before the next check, since stepping past the end iterator is undefined.
    ASSERT_NE(at, edits.end());
    ASSERT_NE(at + 1, edits.end());
    EXPECT_EQ(*(at + 1), second);

    TFilteredProp* lastFilter = LastFilteredProp();
    const std::string orderName = Unique("RegOrder");
    TFilteredProp* a = RegisterFilteredProp(orderName, ModalResultNames, 0, 10, nullptr);
    // A different range and name function do not make this a separate entry for lookup: the name
    // alone decides, and the first record wins.
    TFilteredProp* b = RegisterFilteredProp(orderName, ModalResultNames, 2, 3, &UpperName);
    EXPECT_EQ(a->Prev, lastFilter);
    EXPECT_EQ(b->Prev, a);
    EXPECT_EQ(LastFilteredProp(), b);
    EXPECT_EQ(FindFilteredProp(LowerCase(orderName)), a);
    std::vector<TFilteredProp*> filters = Walk(FirstFilteredProp(), LastFilteredProp());
    EXPECT_EQ(filters.front()->PropName, "ModalResult");
    EXPECT_EQ(filters.back(), b);
}

TEST(Registries, RegisteredFieldsAndNameFunctions)
{
    // Static because the records keep pointing at this table and stay in the process-wide registry
    // after the test returns.
    static const std::string_view Levels[] = {"lvZero", "lvOne", "lvTwo"};
    // The names are fixed, not made unique, which is harmless here because the checks use the
    // returned records and never look them up. The null function is replaced by
    // DefaultFilteredName.
    TFilteredProp* byDefault = RegisterFilteredProp("RegLevel", Levels, 1, 2, nullptr);
    TFilteredProp* own = RegisterFilteredProp("RegOwn", Levels, 0, 2, &UpperName);
    EXPECT_EQ(byDefault->NameFunc, &DefaultFilteredName);
    EXPECT_EQ(byDefault->MinValue, 1);
    EXPECT_EQ(byDefault->MaxValue, 2);
    EXPECT_EQ(byDefault->Names.data(), Levels);
    EXPECT_EQ(own->NameFunc, &UpperName);

    std::string name;
    // The record is passed to its own function, which reads PropName from it.
    own->NameFunc(2, own, name);
    EXPECT_EQ(name, "RegOwn:2");
    // Entry 0 names the value 0 whatever MinValue is.
    byDefault->NameFunc(0, byDefault, name);
    EXPECT_EQ(name, "lvZero");
}

TEST(Registries, DefaultFilteredNameNeverReadsPastTheTable)
{
    // Two entries against a MaxValue of 5: index 1 gives "stB", while index 2 lies within the
    // range but past the table and must give "2".
    static const std::string_view Short[] = {"stA", "stB"};
    // MaxValue claims more entries than the table holds.
    TFilteredProp* shortTable = RegisterFilteredProp("RegShort", Short, 0, 5, nullptr);
    TFilteredProp* modal = FindFilteredProp("ModalResult");
    struct Case {
        const char* name;
        const TFilteredProp* filter;
        int32_t index;
        const char* text;
    };
    // Whatever has no table entry comes out as a decimal number. The ModalResult table ends at
    // index 10, so 11 gives "11"; negative values and a null record take the same path.
    for (const Case& c : std::vector<Case>{
             {"first entry", modal, 0, "mrNone"},
             {"middle entry", modal, 3, "mrAbort"},
             {"last entry", modal, 10, "mrYesToAll"},
             {"just past MaxValue", modal, 11, "11"},
             {"negative", modal, -1, "-1"},
             {"lowest 32-bit value", modal, INT32_MIN, "-2147483648"},
             {"highest 32-bit value", modal, INT32_MAX, "2147483647"},
             {"inside MaxValue, past the table", shortTable, 2, "2"},
             {"inside the short table", shortTable, 1, "stB"},
             {"no record", nullptr, 4, "4"},
         }) {
        // Starting from a non-empty string shows that the function replaces the text rather than
        // appending to it or leaving it alone.
        std::string text = "stale";
        DefaultFilteredName(c.index, c.filter, text);
        EXPECT_EQ(text, c.text) << c.name;
    }
}
