// TCollection: items of one class, owned, ordered, copied, with grouped change reports.
#include "FormFixtures.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

using namespace oi;

namespace {

std::vector<std::string> Captions(const TTestCollection& c)
{
    std::vector<std::string> out;
    for (int i = 0; i < c.Count(); ++i)
        out.push_back(c.Item(i)->Caption);
    return out;
}

// The caption is set after Add has returned, so the collection has already reported the new item
// by then. The collection owns the item; the pointer is for the test's use.
TTestItem* AddItem(TTestCollection& c, const std::string& caption)
{
    auto item = static_cast<TTestItem*>(c.Add());
    item->Caption = caption;
    return item;
}

} // namespace

TEST(Collection, AddInsertMoveAndDeleteKeepOrder)
{
    TTestCollection c;
    TTestItem* a = AddItem(c, "a");
    AddItem(c, "b");
    static_cast<TTestItem*>(c.Insert(0))->Caption = "first";
    EXPECT_EQ(Captions(c), (std::vector<std::string>{"first", "a", "b"}));
    EXPECT_EQ(a->Collection(), &c);
    EXPECT_EQ(a->Index(), 1);
    // The index is the item's final place: from "first, a, b", moving a to 2 lets b slide down to
    // 1.
    a->SetIndex(2);
    EXPECT_EQ(Captions(c), (std::vector<std::string>{"first", "b", "a"}));
    c.Delete(0);
    EXPECT_EQ(Captions(c), (std::vector<std::string>{"b", "a"}));
    // Deleting an item directly also takes it out of its collection.
    delete a;
    EXPECT_EQ(Captions(c), (std::vector<std::string>{"b"}));
    c.Clear();
    EXPECT_EQ(c.Count(), 0);
}

TEST(Collection, IndexesOutsideTheListAreRefused)
{
    TTestCollection c;
    TTestItem* a = AddItem(c, "a");
    // With one item only index 0 exists, so -1 and 1 lie just outside either end.
    for (int bad : {-1, 1}) {
        EXPECT_THROW(c.Items(bad), EListError) << bad;
        EXPECT_THROW(c.Delete(bad), EListError) << bad;
        EXPECT_THROW(a->SetIndex(bad), EListError) << bad;
    }
    // Insert is tried at 2, because 1 is the place right after the only item.
    EXPECT_THROW(c.Insert(2), EListError);
    EXPECT_EQ(c.Count(), 1);
}

TEST(Collection, ItemsMoveBetweenCollections)
{
    TTestCollection from, to;
    TTestItem* a = AddItem(from, "a");
    a->SetCollection(&to);
    EXPECT_EQ(from.Count(), 0);
    EXPECT_EQ(to.Item(0), a);
    // An item without a collection has index -1 and no owner, so the test deletes it itself.
    a->SetCollection(nullptr);
    EXPECT_EQ(to.Count(), 0);
    EXPECT_EQ(a->Index(), -1);
    delete a;
}

TEST(Collection, UpdateRunsAfterEachChangeOrOnceForAGroup)
{
    TTestCollection c;
    AddItem(c, "a");
    AddItem(c, "b");
    // One report for each Add; setting the captions adds none.
    EXPECT_EQ(c.Updates, 2);
    c.BeginUpdate();
    AddItem(c, "c");
    c.Delete(0);
    // The group has turned "a, b" into "b, c" by now, and this makes it "c, b". Its three changes
    // are reported together by EndUpdate.
    c.Items(0)->SetIndex(1);
    EXPECT_EQ(c.Updates, 2);
    c.EndUpdate();
    EXPECT_EQ(c.Updates, 3);
    // Clearing two items outside a group still counts as one change.
    c.Clear();
    EXPECT_EQ(c.Updates, 4);
}

TEST(Collection, AssignCopiesItemsAndTheirOwnedObjectsByValue)
{
    TTestCollection source, copy;
    TComponent linked(nullptr);
    TTestItem* a = AddItem(source, "a");
    a->Width = 9;
    a->Scale = 0.25;
    a->Link = &linked;
    AddItem(source, "b");
    // Assign must replace this item, not append to it.
    AddItem(copy, "old");
    copy.Assign(&source);
    ASSERT_EQ(Captions(copy), (std::vector<std::string>{"a", "b"}));
    EXPECT_NE(copy.Item(0), a);
    EXPECT_EQ(copy.Item(0)->Width, 9);
    EXPECT_EQ(copy.Item(0)->Scale, 0.25);
    // The link is copied as a reference: both items point to the same component.
    EXPECT_EQ(copy.Item(0)->Link, &linked);
    // The width of b was not set, so the copy shows the value a new item starts with.
    EXPECT_EQ(copy.Item(1)->Width, 50);
}

TEST(Collection, AssignRefusesOtherClasses)
{
    TTestCollection c;
    TTestFont font;
    EXPECT_THROW(c.Assign(&font), EConvertError);
    // A collection of the base item class, whose items a TTestItem must refuse to copy from.
    TCollection plain(TCollectionItem::StaticClass());
    TCollectionItem* item = plain.Add();
    EXPECT_THROW(AddItem(c, "x")->Assign(item), EConvertError);
}

TEST(Collection, ItemClassMustBeACollectionItemClass)
{
    EXPECT_THROW(TCollection(TTestFont::StaticClass()), Exception);
    EXPECT_THROW(TCollection(nullptr), Exception);
}

// Every way an item leaves a collection outside an update group reports one change there.
TEST(Collection, RemovingAnItemReportsOneChange)
{
    struct TCase {
        const char* name;
        void (*remove)(TTestCollection& c, TTestCollection& other);
        // True where the item ends up in no collection, so that the test has to delete it. In the
        // other cases it is already deleted or belongs to the other collection.
        bool itemLeftAlone;
    };
    const TCase cases[] = {
        {"Delete", [](TTestCollection& c, TTestCollection&) { c.Delete(1); }, false},
        {"delete item", [](TTestCollection& c, TTestCollection&) { delete c.Items(1); }, false},
        {"leave", [](TTestCollection& c, TTestCollection&) { c.Items(1)->SetCollection(nullptr); }, true},
        {"move away", [](TTestCollection& c, TTestCollection& other) { c.Items(1)->SetCollection(&other); }, false},
    };
    for (const TCase& test : cases) {
        TTestCollection c, other;
        TCollectionItem* kept[] = {AddItem(c, "a"), AddItem(c, "b"), AddItem(c, "c")};
        TCollectionItem* gone = kept[1];
        // Read after the three additions, so that only the removal is counted.
        const int before = c.Updates;
        test.remove(c, other);
        EXPECT_EQ(c.Updates, before + 1) << test.name;
        EXPECT_EQ(Captions(c), (std::vector<std::string>{"a", "c"})) << test.name;
        if (test.itemLeftAlone)
            delete gone;
    }
}

// Long collections index themselves; positions stay right through moves and removals.
TEST(Collection, LongCollectionsKeepPositionsThroughMovesAndRemovals)
{
    TTestCollection c;
    std::vector<std::string> expected;
    for (int i = 0; i < 200; ++i) {
        expected.push_back(std::to_string(i));
        AddItem(c, expected.back());
    }
    c.Items(150)->SetIndex(3);
    expected.insert(expected.begin() + 3, "150");
    // The copy inserted at 3 pushed the old entry from 150 to 151.
    expected.erase(expected.begin() + 151);
    // Covers the first, an inner and the last place: two deletions leave 198 items, so 197 is the
    // last index at its turn.
    for (int at : {0, 99, 197, 50}) {
        c.Delete(at);
        expected.erase(expected.begin() + at);
    }
    c.Insert(60);
    // The inserted item gets no caption, hence the empty string.
    expected.insert(expected.begin() + 60, "");
    ASSERT_EQ(Captions(c), expected);
    // Equal captions prove the order only; this checks that each item also reports its own
    // position correctly.
    for (int i = 0; i < c.Count(); ++i)
        ASSERT_EQ(c.Items(i)->Index(), i);
}
