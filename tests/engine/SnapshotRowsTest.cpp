// A snapshot's rows as ranges, with lookup by name.
#include "EngineFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace oi;
using namespace fixture;

TEST(SnapshotRows, RangesFollowTheListsAndFindByName)
{
    TGadget gadget;
    gadget.Left = 12;
    TComponentProperties snapshot(&gadget);
    std::vector<std::string> names;
    // Walking the range must give the rows in the order of the sorted name list, so the names are
    // gathered and compared as a whole.
    for (TEProperty* row : snapshot.PropertyRows())
        names.push_back(row->PropInfo->Name);
    EXPECT_EQ(names, snapshot.Properties->ToVector());
    EXPECT_EQ(snapshot.PropertyRows().size(), snapshot.PropertyCount);
    int events = 0;
    for (TEProperty* row : snapshot.EventRows()) {
        EXPECT_EQ(row->EventInfo->Name, snapshot.Events->Strings(events));
        ++events;
    }
    EXPECT_EQ(events, snapshot.EventCount);

    // Lookup ignores case: "left" finds the row "Left".
    ASSERT_NE(snapshot.PropertyRows().Find("left"), nullptr);
    EXPECT_EQ(snapshot.PropertyRows().Find("Left")->Value, "12");
    EXPECT_EQ(snapshot.EventRows().Find("OnClick")->EventInfo->Name, "OnClick");
    // The two ranges are searched separately, so an event's name finds nothing among the
    // properties.
    EXPECT_EQ(snapshot.PropertyRows().Find("OnClick"), nullptr);
    // The start of a name is no match; Find gives null.
    EXPECT_EQ(snapshot.PropertyRows().Find("Lef"), nullptr);
}

TEST(SnapshotRows, ASnapshotWithoutListsGivesEmptyRanges)
{
    TComponentProperties snapshot(nullptr);
    EXPECT_EQ(snapshot.PropertyRows().size(), 0);
    // Equal ends make a range-based for loop run zero times.
    EXPECT_FALSE(snapshot.EventRows().begin() != snapshot.EventRows().end());
    EXPECT_EQ(snapshot.EventRows().Find("OnClick"), nullptr);
}
