// A run's cached value: made lazily, dropped by engine::ResetEngine(), made again on the next use.
#include "engine/time/reset_on_engine_reset.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/frame_loop.h"

namespace {

// Counts runs of the maker in Cached, which also stores the count in the int it makes, so a value
// of 2 proves a second making.
int makes = 0;

std::shared_ptr<int> Cached() {
    // Static, so one instance serves every call and outlives a single test.
    static engine::ResetOnEngineReset<std::shared_ptr<int>> value;
    return value.Get([] { return std::make_shared<int>(++makes); });
}

TEST(ResetOnEngineReset, MadeOnceARunAndAgainAfterAReset) {
    // Drops a value that an earlier run in the same process, such as a repeated test, may have
    // left in the static, before counting starts.
    engine::ResetEngine();
    makes = 0;
    std::shared_ptr<int> first = Cached();
    EXPECT_EQ(Cached(), first);
    EXPECT_EQ(makes, 1);

    engine::ResetEngine();
    EXPECT_EQ(makes, 1) << "a reset only drops the value; the next use makes it";
    EXPECT_EQ(first.use_count(), 1) << "the cache let go of its value";
    std::shared_ptr<int> second = Cached();
    // Holding on to first keeps the old int allocated, so the new one cannot share its address and
    // the comparison means something.
    EXPECT_NE(second, first);
    EXPECT_EQ(*second, 2);
    EXPECT_EQ(Cached(), second);
}

TEST(ResetOnEngineReset, AContainerIsEmptiedAndAStructPutBackToItsDefaults) {
    struct State {
        int lastLook = -1000;
        std::vector<std::string> names;
    };
    engine::ResetOnEngineReset<std::vector<std::string>> names;
    engine::ResetOnEngineReset<State> state;
    names->push_back("a");
    state->lastLook = 5;
    (*state).names = {"b", "c"};
    engine::ResetEngine();
    EXPECT_TRUE(names->empty());
    EXPECT_EQ(state->lastLook, -1000);
    EXPECT_TRUE(state->names.empty());
}

TEST(ResetOnEngineReset, AMakerThatGivesNothingIsAskedAgain) {
    engine::ResetOnEngineReset<std::unique_ptr<int>> value;
    int asked = 0;
    // Calls 1 and 2 give null, which is not kept; call 3 gives a pointer to 3, and the fourth Get
    // returns that without asking.
    auto maker = [&]() -> std::unique_ptr<int> { return ++asked < 3 ? nullptr : std::make_unique<int>(asked); };
    EXPECT_EQ(value.Get(maker), nullptr);
    EXPECT_EQ(value.Get(maker), nullptr);
    EXPECT_EQ(*value.Get(maker), 3);
    EXPECT_EQ(*value.Get(maker), 3);
    EXPECT_EQ(asked, 3);
}

int resets = 0;
struct CountsResets {
    CountsResets() = default;
    // Declaring the move assignment deletes the copy one, so a value put back by assignment must
    // pass through this count.
    CountsResets& operator=(CountsResets&&) {
        ++resets;
        return *this;
    }
};

TEST(ResetOnEngineReset, AnInstanceGoneTakesItsHookWithIt) {
    std::optional<engine::ResetOnEngineReset<CountsResets>> value;
    value.emplace();
    // Zeroed after emplace, so that only what the reset does is counted.
    resets = 0;
    engine::ResetEngine();
    EXPECT_EQ(resets, 1);
    value.reset();
    engine::ResetEngine();
    EXPECT_EQ(resets, 1) << "a reset reached a destroyed value";
}

}  // namespace
