// String lists: entries with objects, case-insensitive search, sorting, text, assignment.
#include "platform/classes/Strings.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

using namespace oi;

namespace {

struct TMarker : TObject {
    explicit TMarker(int id) : Id(id) {}
    int Id;
};

class TCounter : public TObject {
public:
    // Matches the notify event's signature; the sender is ignored because only the number of calls
    // matters.
    void Changed(TObject*) { ++Count; }
    int Count = 0;
};

} // namespace

TEST(StringList, KeepsInsertionOrderWithObjects)
{
    TMarker a(1), b(2);
    TStringList list;
    EXPECT_EQ(list.Add("zeta"), 0);
    EXPECT_EQ(list.AddObject("Alpha", &a), 1);
    list.InsertObject(0, "mid", &b);
    EXPECT_EQ(list.ToVector(), (std::vector<std::string>{"mid", "zeta", "Alpha"}));
    EXPECT_EQ(list.Objects(0), &b);
    EXPECT_EQ(list.IndexOf("ALPHA"), 2);
    EXPECT_EQ(list.IndexOf("alph"), -1);
    // The object moved along with its text when "mid" was inserted in front.
    EXPECT_EQ(list.IndexOfObject(&a), 2);
    list.Delete(1);
    EXPECT_EQ(list.ToVector(), (std::vector<std::string>{"mid", "Alpha"}));
    EXPECT_THROW(list.Strings(2), EListError);
    EXPECT_THROW(list.Delete(-1), EListError);
    // Two entries are left, so 2 would be the end position and 3 lies beyond it.
    EXPECT_THROW(list.InsertObject(3, "x", nullptr), EListError);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(StringList, SortingIgnoresAsciiCaseAndCarriesObjects)
{
    TMarker m1(1), m2(2), m3(3), m4(4);
    TStringList list;
    list.AddObject("button1: TButton", &m1);
    list.AddObject("Form1: TForm1", &m2);
    list.AddObject("Apple", &m3);
    list.AddObject("BUTTON1: TButton", &m4);
    // Sorting reorders the entries already present, and from here on Add picks the position
    // itself.
    list.SetSorted(true);
    EXPECT_EQ(list.ToVector(),
              (std::vector<std::string>{"Apple", "button1: TButton", "BUTTON1: TButton", "Form1: TForm1"}));
    EXPECT_EQ(static_cast<TMarker*>(list.Objects(0))->Id, 3);
    EXPECT_EQ(static_cast<TMarker*>(list.Objects(1))->Id, 1); // equal texts keep their order
    EXPECT_EQ(static_cast<TMarker*>(list.Objects(3))->Id, 2);
    // "b" comes after "Apple" and before "button1", being a prefix of it, so it lands at 1. The
    // list then has five entries and "zz" goes to the end, at 5.
    EXPECT_EQ(list.Add("b"), 1);
    EXPECT_EQ(list.Add("zz"), 5);
}

TEST(StringList, TextByLines)
{
    TStringList list;
    // Both line endings are accepted, the blank line stays an entry, and the last line counts
    // although nothing ends it.
    list.SetText("one\r\ntwo\n\nfour");
    EXPECT_EQ(list.ToVector(), (std::vector<std::string>{"one", "two", "", "four"}));
    // Text ends each entry with a newline, so the result need not equal what was passed to
    // SetText.
    EXPECT_EQ(list.Text(), "one\ntwo\n\nfour\n");
    list.SetText("");
    EXPECT_EQ(list.Count(), 0);
}

TEST(StringList, AssignCopiesTextsAndObjectsAndRefusesOtherClasses)
{
    TMarker m(7);
    TStringList source, target;
    source.AddObject("a", &m);
    source.Add("b");
    target.Add("old");
    target.Assign(&source);
    EXPECT_EQ(target.ToVector(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(target.Objects(0), &m);
    // Assigning a list to itself must keep its entries; emptying the target before copying would
    // lose them all.
    target.Assign(&target);
    EXPECT_EQ(target.Count(), 2);
    TPersistent other;
    try {
        target.Assign(&other);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Cannot assign a TPersistent to a TStringList");
    }
    // The refusal has to come before anything is cleared.
    EXPECT_EQ(target.Count(), 2);
}

TEST(StringList, ChangeEventOncePerUpdate)
{
    TCounter counter;
    TStringList list;
    list.OnChange = TNotifyEvent(&counter, &TCounter::Changed);
    list.Add("a");
    EXPECT_EQ(counter.Count, 1);
    list.BeginUpdate();
    list.Add("b");
    list.Add("c");
    list.EndUpdate();
    // One call came from the first Add and one from EndUpdate, which stands for both additions
    // made in between.
    EXPECT_EQ(counter.Count, 2);
    TStringList copy;
    copy.Add("x");
    list.Assign(&copy);
    // Assign replaces three entries with one, yet reports a single change.
    EXPECT_EQ(counter.Count, 3);
}

// Each single edit of a sorted list raises OnChange once and leaves the list sorted.
TEST(StringList, SortedEditsChangeOnceAndStaySorted)
{
    struct TCase {
        const char* name;
        void (*edit)(TStringList& list);
        std::vector<std::string> after;
    };
    // Each edit starts from alpha, bravo, charlie. Replacing entry 0 with "zulu" must move it to
    // the end, while "BRAVO" keeps its place because case does not affect the order.
    const TCase cases[] = {
        {"SetStrings", [](TStringList& l) { l.SetStrings(0, "zulu"); }, {"bravo", "charlie", "zulu"}},
        {"SetStrings in place", [](TStringList& l) { l.SetStrings(1, "BRAVO"); }, {"alpha", "BRAVO", "charlie"}},
        {"Add", [](TStringList& l) { l.Add("beta"); }, {"alpha", "beta", "bravo", "charlie"}},
        {"Delete", [](TStringList& l) { l.Delete(0); }, {"bravo", "charlie"}},
        {"SetObjects", [](TStringList& l) { l.SetObjects(2, &l); }, {"alpha", "bravo", "charlie"}},
    };
    for (const TCase& test : cases) {
        TCounter counter;
        TStringList list;
        for (const char* text : {"charlie", "alpha", "bravo"})
            list.Add(text);
        list.SetSorted(true);
        // Attached only after the list is filled and sorted, so the setup is not counted.
        list.OnChange = TNotifyEvent(&counter, &TCounter::Changed);
        test.edit(list);
        EXPECT_EQ(counter.Count, 1) << test.name;
        EXPECT_EQ(list.ToVector(), test.after) << test.name;
    }
}

// A sorted list decides each entry's place: inserting at a position is refused.
TEST(StringList, InsertIntoASortedListIsRefused)
{
    TCounter counter;
    TMarker marker(1);
    TStringList list;
    list.Add("b");
    list.Add("a");
    list.SetSorted(true);
    list.OnChange = TNotifyEvent(&counter, &TCounter::Changed);
    // Both positions are valid ends of a two-entry list, and "c" would even be in order at 2. The
    // refusal therefore depends on the list being sorted, not on the index or the text.
    for (int index : {0, 2})
        EXPECT_THROW(list.InsertObject(index, "c", &marker), EListError) << index;
    EXPECT_THROW(list.Insert(0, "z"), EListError);
    EXPECT_EQ(list.ToVector(), (std::vector<std::string>{"a", "b"}));
    // A refused insertion must not report a change.
    EXPECT_EQ(counter.Count, 0);
    // Turning sorting off keeps the present order, and "z" may then stand in front of "a".
    list.SetSorted(false);
    list.InsertObject(0, "z", &marker);
    EXPECT_EQ(list.ToVector(), (std::vector<std::string>{"z", "a", "b"}));
}
