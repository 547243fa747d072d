// The update scope: one BeginUpdate/EndUpdate pair on every path out of a change.
#include "platform/classes/UpdateScope.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

using namespace oi;

namespace {

// A list whose EndUpdate can be made to fail, counting what it sees.
struct TCountingList {
    void BeginUpdate() { ++Open; }
    void EndUpdate()
    {
        // Both counters move before the throw, so a failing EndUpdate still counts as a close and
        // the checks on Open and Closed hold for the failing cases too.
        --Open;
        ++Closed;
        if (FailOnEnd)
            throw Exception("end failed");
    }
    int Open = 0;
    int Closed = 0;
    bool FailOnEnd = false;
};

} // namespace

TEST(UpdateScope, ClosesOnceOnEveryPathAndKeepsTheFirstFailure)
{
    struct Case {
        const char* name;
        bool changeFails;
        bool endFails;
        // Null means that no exception may reach the caller; otherwise this is the message that
        // must arrive.
        const char* error;
    };
    const Case cases[] = {
        {"change succeeds", false, false, nullptr},
        {"change fails", true, false, "change failed"},
        {"only the end fails", false, true, "end failed"},
        {"both fail: the change's failure travels", true, true, "change failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCountingList list;
        list.FailOnEnd = c.endFails;
        try {
            WithinUpdate(list, [&] {
                EXPECT_EQ(list.Open, 1);
                if (c.changeFails)
                    throw Exception("change failed");
            });
            // Reached when nothing was thrown, so a case that expects a message fails here instead
            // of passing unnoticed.
            EXPECT_EQ(c.error, nullptr);
        } catch (const Exception& e) {
            ASSERT_NE(c.error, nullptr);
            EXPECT_EQ(e.Message(), c.error);
        }
        EXPECT_EQ(list.Open, 0);
        EXPECT_EQ(list.Closed, 1);
    }
    TCountingList gone;
    {
        TUpdateScope<TCountingList> scope(gone);
        // An abandoned scope must not call EndUpdate from its destructor, so Closed is still 0
        // after the block although the list itself is alive.
        scope.Abandon();
    }
    EXPECT_EQ(gone.Closed, 0);
}
