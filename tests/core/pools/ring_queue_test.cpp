/*
 * Tests the ring buffer queue in two ways: a random but repeatable mix of operations must leave it
 * equal to a std::deque, and items taken out or moved away must not be held on to. The second part
 * counts the owners of a shared_ptr to see whether a slot still keeps a copy.
 */
#include "core/pools/ring_queue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/random.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Pushes, pops and erases at every place, with the ring wrapped around its end and growing meanwhile, against
// a deque doing the same.
TEST(RingQueue, KeepsTheOrderOfADequeThroughPushesPopsAndErasesAnywhere) {
    RingQueue<int> q;
    std::deque<int> model;
    // The fixed seed repeats the same steps on each run, so a reported step number can be reached
    // again.
    engine::Pcg32 rng(7);
    int next = 0;
    for (int step = 0; step < 4000; ++step) {
        // 0 to 4 push, 5 and 6 pop, 7 to 9 erase. An empty queue gets a push whatever was drawn,
        // as front, pop and erase need an item.
        uint32_t op = rng.NextU32() % 10;
        if (op < 5 || model.empty()) {
            q.push_back(next);
            model.push_back(next);
            ++next;
        } else if (op < 7) {
            ASSERT_EQ(q.front(), model.front());
            q.pop_front();
            model.pop_front();
        } else {
            size_t at = rng.NextU32() % model.size();
            // Pushed values never repeat, so a search by value finds exactly the item at place at.
            auto it = std::find(q.begin(), q.end(), model[at]);
            ASSERT_NE(it, q.end());
            q.erase(it);
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
        }
        ASSERT_EQ(q.size(), model.size());
        ASSERT_THAT(q, ElementsAreArray(model.begin(), model.end())) << "after step " << step;
    }
}

TEST(RingQueue, GivesUpItsItemsWhenTakenOutAndLeavesAMovedFromQueueEmpty) {
    auto item = std::make_shared<int>(1);
    RingQueue<std::shared_ptr<int>> q;
    q.push_back(item);
    q.push_back(std::make_shared<int>(2));
    q.pop_front();
    EXPECT_EQ(item.use_count(), 1);  // the freed slot holds no copy
    q.push_back(item);
    // The queue holds the 2 and then item. Erasing the front removes the 2, so item keeps two
    // owners: the local pointer and the queue.
    q.erase(q.begin());
    EXPECT_EQ(item.use_count(), 2);
    q.erase(q.begin());
    EXPECT_EQ(item.use_count(), 1);

    RingQueue<int> a;
    for (int i = 0; i < 20; ++i) a.push_back(i);
    RingQueue<int> b = std::move(a);
    EXPECT_TRUE(a.empty());  // NOLINT(bugprone-use-after-move): a moved-from queue is usable
    a.push_back(5);
    EXPECT_THAT(a, ElementsAre(5));
    EXPECT_EQ(b.size(), 20u);
}

}  // namespace
