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
    EXPECT_EQ(list.IndexOfObject(&a), 2);
    list.Delete(1);
    EXPECT_EQ(list.ToVector(), (std::vector<std::string>{"mid", "Alpha"}));
    EXPECT_THROW(list.Strings(2), EListError);
    EXPECT_THROW(list.Delete(-1), EListError);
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
    list.SetSorted(true);
    EXPECT_EQ(list.ToVector(),
              (std::vector<std::string>{"Apple", "button1: TButton", "BUTTON1: TButton", "Form1: TForm1"}));
    EXPECT_EQ(static_cast<TMarker*>(list.Objects(0))->Id, 3);
    EXPECT_EQ(static_cast<TMarker*>(list.Objects(1))->Id, 1); // equal texts keep their order
    EXPECT_EQ(static_cast<TMarker*>(list.Objects(3))->Id, 2);
    EXPECT_EQ(list.Add("b"), 1);
    EXPECT_EQ(list.Add("zz"), 5);
}

TEST(StringList, TextByLines)
{
    TStringList list;
    list.SetText("one\r\ntwo\n\nfour");
    EXPECT_EQ(list.ToVector(), (std::vector<std::string>{"one", "two", "", "four"}));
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
    target.Assign(&target);
    EXPECT_EQ(target.Count(), 2);
    TPersistent other;
    try {
        target.Assign(&other);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Cannot assign a TPersistent to a TStringList");
    }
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
    EXPECT_EQ(counter.Count, 2);
    TStringList copy;
    copy.Add("x");
    list.Assign(&copy);
    EXPECT_EQ(counter.Count, 3);
}
