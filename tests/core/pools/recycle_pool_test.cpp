/*
 * Tests the generic store with plain ints, so that callback order and the contents of the idle and
 * active lists can be compared exactly. Items are numbered from 1 as they are made, which lets the
 * expected events be read off directly. Most tests hand items out, clear the events, and then
 * check what returning or destroying them caused.
 */
#include "core/pools/recycle_pool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

// A store of numbered items whose callbacks write what happened to `events`.
struct Recorded {
    // The callbacks reach events and next through this, so both are declared ahead of the pool,
    // and a Recorded must not be copied or moved.
    std::vector<std::string> events;
    int next = 1;
    RecyclePool<int> pool;

    explicit Recorded(int maxSize)
        : pool(
              maxSize, [this] { return next++; }, [this](const int& i) { events.push_back("get" + std::to_string(i)); },
              [this](const int& i) { events.push_back("recycle" + std::to_string(i)); },
              [this](const int& i) { events.push_back("destroy" + std::to_string(i)); }) {}
};

TEST(RecyclePool, IdleItemsBeyondMaxSizeAreResetThenDropped) {
    Recorded r(2);
    int a = r.pool.GetObject(), b = r.pool.GetObject(), c = r.pool.GetObject();
    // Drops the get events, so only what the returns cause is compared.
    r.events.clear();
    r.pool.RecycleObject(a);
    r.pool.RecycleObject(b);
    r.pool.RecycleObject(c);
    EXPECT_THAT(r.events, ElementsAre("recycle1", "recycle2", "recycle3", "destroy3"));
    EXPECT_THAT(r.pool.pool(), ElementsAre(1, 2));
    EXPECT_TRUE(r.pool.activeObjects().empty());
}

TEST(RecyclePool, RecycleAllKeepsTheEarliestAndDropsTheRestWithoutReset) {
    Recorded r(2);
    for (int i = 0; i < 4; ++i) (void)r.pool.GetObject();
    r.pool.RecycleObject(4);  // one idle place left
    r.events.clear();
    r.pool.RecycleAllObjects();
    // Item 4 holds one of the two places and 1 takes the other. Items 2 and 3 are destroyed with
    // no recycle event, unlike item 3 in the test above.
    EXPECT_THAT(r.events, ElementsAre("recycle1", "destroy2", "destroy3"));
    EXPECT_THAT(r.pool.pool(), ElementsAre(4, 1));
    EXPECT_TRUE(r.pool.activeObjects().empty());
}

TEST(RecyclePool, GetReusesTheItemReturnedFirst) {
    Recorded r(5);
    int a = r.pool.GetObject(), b = r.pool.GetObject();
    r.pool.RecycleObject(b);
    r.pool.RecycleObject(a);
    EXPECT_EQ(r.pool.GetObject(), b);
    EXPECT_EQ(r.pool.GetObject(), a);
    EXPECT_EQ(r.pool.GetObject(), 3);  // nothing idle: a new one
    // The active list follows the order of handing out, not the item numbers.
    EXPECT_THAT(r.pool.activeObjects(), ElementsAre(b, a, 3));
}

TEST(RecyclePool, ReturningAForeignOrRepeatedItemDoesNothing) {
    Recorded r(5);
    int a = r.pool.GetObject();
    r.pool.RecycleObject(a);
    r.events.clear();
    r.pool.RecycleObject(a);
    // One item is already idle and 42 never came from this pool; neither is handed out, so no
    // callback may run.
    r.pool.RecycleObject(42);
    EXPECT_TRUE(r.events.empty());
    EXPECT_THAT(r.pool.pool(), ElementsAre(a));
}

TEST(RecyclePool, DestroyPoolDropsIdleThenHandedOut) {
    Recorded r(5);
    int a = r.pool.GetObject(), b = r.pool.GetObject();
    (void)r.pool.GetObject();
    r.pool.RecycleObject(b);
    r.pool.RecycleObject(a);
    r.events.clear();
    r.pool.DestroyPool();
    // Idle items go first, in the order they were returned (2, then 1), followed by 3, which is
    // still out. None of them is recycled on the way.
    EXPECT_THAT(r.events, ElementsAre("destroy2", "destroy1", "destroy3"));
    EXPECT_TRUE(r.pool.pool().empty());
    EXPECT_TRUE(r.pool.activeObjects().empty());
}

TEST(RecyclePool, EmptyCallbacksAreSkippedAndHandOutIsUnbounded) {
    int made = 0;
    RecyclePool<int> pool(0, [&] { return ++made; }, {}, {}, {});
    // The size limits idle items only: with a limit of 0, ten can still be out at once.
    for (int i = 0; i < 10; ++i) (void)pool.GetObject();
    EXPECT_EQ(pool.activeObjects().size(), 10u);
    pool.RecycleObject(3);  // no idle room: dropped, no callback to run
    pool.RecycleAllObjects();
    EXPECT_TRUE(pool.pool().empty());
    pool.SetMaxSize(3);
    EXPECT_EQ(pool.MaxSize(), 3);
}

}  // namespace
