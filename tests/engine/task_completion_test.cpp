#include <gtest/gtest.h>

#include <optional>

#include "engine/task/task.h"
#include "engine/time/frame_loop.h"

namespace {

struct Counted {
    static inline int live = 0;
    int value = 0;
    explicit Counted(int v) : value(v) { ++live; }
    Counted(const Counted& o) : value(o.value) { ++live; }
    Counted(Counted&& o) noexcept : value(o.value) { ++live; }
    ~Counted() { --live; }
};

// The completion source's state is shared by every copy and by the waiting task; finishing the wait
// must not release it while a copy still holds it.
TEST(TaskCompletionSourceTest, StateOutlivesTheFinishedWaiter) {
    engine::ResetEngine();
    Counted::live = 0;
    std::optional<engine::TaskCompletionSource<Counted>> source{std::in_place};
    int seen = 0;
    auto waiter = [&seen](engine::TaskCompletionSource<Counted> copy) -> engine::Task<> {
        Counted c = co_await copy.GetTask();
        seen = c.value;
    };
    auto task = waiter(*source);
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_TRUE(source->TrySetResult(Counted(7)));
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(seen, 7);
    task = engine::Task<>();  // the waiter's frame, with its copy of the source, is gone
    EXPECT_TRUE(source->IsCompleted());
    EXPECT_EQ(Counted::live, 1) << "the stored result lives as long as a source holds the state";
    source.reset();
    EXPECT_EQ(Counted::live, 0);
}

}  // namespace
