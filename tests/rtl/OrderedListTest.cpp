/*
 * Checks a list of pointers that keeps its order and can find the position of an item. A random
 * run applies the same edits to the list and to a plain vector and compares the two after every
 * step; a second test empties a long list from the front. The items are addresses inside a vector
 * sized once, so they stay valid throughout.
 */
#include "platform/rtl/OrderedList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace oi;

namespace {

// Every observable of the list against a plain vector holding the same entries.
void ExpectSame(const TOrderedList<int>& list, const std::vector<int*>& model)
{
    // The sizes must agree before positions taken from the model are used on the list. A failed
    // ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(list.Count(), static_cast<int>(model.size()));
    std::vector<int*> walked(list.begin(), list.end());
    ASSERT_EQ(walked, model);
    for (size_t i = 0; i < model.size(); ++i) {
        ASSERT_EQ(list.At(static_cast<int>(i)), model[i]) << "at " << i;
        ASSERT_EQ(list.IndexOf(model[i]), static_cast<int>(i));
        ASSERT_TRUE(list.Contains(model[i]));
    }
    EXPECT_EQ(list.Back(), model.empty() ? nullptr : model.back());
}

} // namespace

// Random adds, removals from anywhere, inserts and lookups, across the size where the list
// starts indexing itself and back, checked against a vector after every step.
TEST(OrderedList, MatchesAVectorUnderRandomEdits)
{
    std::vector<int> storage(400);
    for (int seed : {1, 2, 3}) {
        // A fixed seed makes a failing run repeat exactly.
        std::mt19937 random(static_cast<unsigned>(seed));
        TOrderedList<int> list;
        std::vector<int*> model;
        // Each slot is either in the model or in here, so no pointer is in the list twice and
        // IndexOf has one right answer.
        std::vector<int*> outside;
        for (int& slot : storage)
            outside.push_back(&slot);
        for (int step = 0; step < 3000; ++step) {
            // Grow for a while, then shrink, so both modes and the compaction are crossed.
            const bool growing = (step / 500) % 2 == 0;
            const unsigned op = random() % 10;
            // Of ten draws, six add while growing and two while shrinking. An empty model forces
            // an add, and an empty outside forces a removal.
            if (!outside.empty() && (model.empty() || (growing ? op < 6 : op < 2))) {
                int* item = outside.back();
                outside.pop_back();
                if (op % 2 == 0) {
                    list.Add(item);
                    model.push_back(item);
                } else {
                    // The +1 lets an insert land at the very end too.
                    int at = static_cast<int>(random() % (model.size() + 1));
                    list.Insert(at, item);
                    model.insert(model.begin() + at, item);
                }
            } else if (!model.empty()) {
                size_t at = random() % model.size();
                ASSERT_TRUE(list.Remove(model[at]));
                // Must come before the erase, which shifts another item into this position.
                outside.push_back(model[at]);
                model.erase(model.begin() + static_cast<long>(at));
            }
            ExpectSame(list, model);
            // Asking for an absent item, or removing it, must report failure; a change it made
            // would show in the next step's comparison.
            if (!outside.empty()) {
                EXPECT_EQ(list.IndexOf(outside.front()), -1);
                EXPECT_FALSE(list.Contains(outside.front()));
                EXPECT_FALSE(list.Remove(outside.front()));
            }
        }
    }
}

TEST(OrderedList, RemovingFromTheFrontKeepsTheRestInOrder)
{
    std::vector<int> storage(1000);
    TOrderedList<int> list;
    for (int& slot : storage)
        list.Add(&slot);
    for (size_t first = 0; first < storage.size(); ++first) {
        ASSERT_EQ(list.At(0), &storage[first]);
        // The last item moves down by one with each removal: index 999 at first, 0 when it is
        // alone.
        ASSERT_EQ(list.IndexOf(&storage.back()), static_cast<int>(storage.size() - first - 1));
        list.Remove(&storage[first]);
    }
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(list.Back(), nullptr);
}
