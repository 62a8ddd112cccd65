#include <gtest/gtest.h>

#include <memory>

#include "engine/task/task.h"
#include "engine/time/frame_loop.h"

namespace {

// Run under the sanitizer build: the waiter's task held the shared state once, but released it twice.
TEST(CompletionSource, WaitersResumeAndTheSourceOutlivesThemSafely) {
    engine::ResetEngine();
    int got = 0;
    bool resumed = false;
    {
        engine::TaskCompletionSource<int> number;
        auto tcs = std::make_unique<engine::TaskCompletionSource<>>();
        [](engine::Task<int> t, int& out) -> engine::Task<> { out = co_await t; }(number.GetTask(), got).Forget();
        [](engine::Task<> t, bool& out) -> engine::Task<> {
            co_await t;
            out = true;
        }(tcs->GetTask(), resumed)
                                               .Forget();
        engine::Task<> late = tcs->GetTask();
        EXPECT_TRUE(number.TrySetResult(7));
        EXPECT_TRUE(tcs->TrySetResult());
        EXPECT_FALSE(tcs->TrySetResult());
        EXPECT_TRUE(late.IsCompleted());
        tcs.reset();  // the source goes first; the finished task still reads fine
        late.GetResult();
    }
    EXPECT_EQ(got, 7);
    EXPECT_TRUE(resumed);
}

}  // namespace
