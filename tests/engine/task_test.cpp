// Tasks: resumption order and timing, scaled and unscaled delays, cancellation by token and by the owner's
// destruction, exceptions (awaited and unobserved), combinators, completion sources, blocking waits.
#include "engine/task/task.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "tests/support/harness.h"
#include "tests/support/log_recorder.h"

namespace {

using engine::Task;
using engine::TimeKind;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TaskTest : public testsupport::EngineTest {};

TEST_F(TaskTest, TasksResumeInTheOrderTheyStartedWaiting) {
    std::vector<std::string> order;
    // The captures live in this lambda object and not in the coroutine's frame, so run must stay
    // in scope until the routines end. The id is a by-value parameter and is copied into each
    // frame.
    auto run = [&](std::string id) -> Task<> {
        co_await engine::NextFrame();
        order.push_back(id + "1");
        co_await engine::Delay(0.05f);
        order.push_back(id + "2");
    };
    run("a").Forget();
    run("b").Forget();
    run("c").Forget();
    EXPECT_THAT(order, IsEmpty());  // runs to its first wait, no further
    testsupport::RunFrames(1);
    EXPECT_THAT(order, ElementsAre("a1", "b1", "c1"));
    // At 60 frames a second 0.05 s is 3 frames, so delays begun in frame 1 end in frame 4, again
    // in the order they began.
    testsupport::RunFrames(3);
    EXPECT_THAT(order, ElementsAre("a1", "b1", "c1", "a2", "b2", "c2"));
}

TEST_F(TaskTest, WaitsEndAtTheExpectedFrame) {
    struct Case {
        const char* name;
        // A factory rather than a wait, so the wait is created inside the routine, after the world
        // has been reset for its case.
        std::function<engine::detail::WaitAwaiter()> wait;
        int frame;  // the frame whose task phase resumes it (waits start before frame 1)
    };
    int counter = 0;
    const Case cases[] = {
        {"next frame", [] { return engine::NextFrame(); }, 1},
        {"three frames", [] { return engine::DelayFrames(3); }, 3},
        {"zero delay still waits a frame", [] { return engine::Delay(0); }, 1},
        {"0.1 s at 60 fps", [] { return engine::Delay(0.1f); }, 6},
        {"100 ms unscaled", [] { return engine::DelayMs(100, TimeKind::Unscaled); }, 6},
        {"until the counter reaches 4", [&] { return engine::WaitUntil([&] { return counter >= 4; }); }, 4},
        {"while the counter is below 2", [&] { return engine::WaitWhile([&] { return counter < 2; }); }, 2},
        {"until something already true", [] { return engine::WaitUntil([] { return true; }); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected frames are absolute numbers, so each case has to start again from frame 0.
        testsupport::ResetWorld();
        counter = 0;
        // Marks "not resumed yet"; 0 cannot do that, since a condition that already holds resumes
        // the routine before frame 1.
        int resumedAt = -1;
        // This lambda is a temporary that dies at the end of the statement while the coroutine
        // lives on, so it captures nothing and takes what it needs as parameters. The same pattern
        // recurs in the tests below.
        [](auto wait, int& at) -> Task<> {
            co_await wait();
            at = engine::Time::frameCount();
        }(c.wait, resumedAt)
                                      .Forget();
        // The counter is raised before the frame runs, so it reads 4 in the task phase of frame 4.
        // The limit of ten frames lets a wait that never ends fail with -1 instead of hanging the
        // test.
        for (int f = 0; f < 10 && resumedAt < 0; ++f) {
            ++counter;
            testsupport::RunFrames(1);
        }
        EXPECT_EQ(resumedAt, c.frame);
    }
}

TEST_F(TaskTest, EndOfFrameResumesAfterLateUpdateInTheSameFrame) {
    std::vector<std::string> order;
    struct Late : engine::Component {
        std::vector<std::string>* order = nullptr;
        void LateUpdate() override { order->push_back("late " + std::to_string(engine::Time::frameCount())); }
    };
    engine::GameObject::Create("late").AddComponent<Late>().order = &order;
    // Gets the component's first frame out of the way, so the routine below starts waiting between
    // frames 1 and 2.
    testsupport::RunFrames(1);
    order.clear();
    [](std::vector<std::string>& order) -> Task<> {
        co_await engine::NextFrame();
        co_await engine::EndOfFrame();
        order.push_back("end " + std::to_string(engine::Time::frameCount()));
    }(order)
                                               .Forget();
    testsupport::RunFrames(2);
    // NextFrame resumes in the task phase of frame 2, and EndOfFrame then still ends within frame
    // 2, but after its LateUpdate.
    EXPECT_THAT(order, ElementsAre("late 2", "end 2", "late 3"));
}

TEST_F(TaskTest, ScaledDelaysFreezeAtTimeScaleZeroWhileUnscaledOnesRun) {
    std::vector<int> order;
    auto run = [&](int id, float s, TimeKind k) -> Task<> {
        co_await engine::Delay(s, k);
        order.push_back(id);
    };
    run(1, 0.1f, TimeKind::Scaled).Forget();
    run(2, 0.1f, TimeKind::Unscaled).Forget();
    // Set after both delays have begun, so the scaled one must read the clock as it goes and not
    // fix its end in real time at the start.
    engine::Time::SetTimeScale(0);
    testsupport::RunFrames(120);
    EXPECT_THAT(order, ElementsAre(2));
    EXPECT_EQ(engine::Time::time(), 0);
    engine::Time::SetTimeScale(1);
    // 12 frames are 0.2 s, twice the scaled delay, which had made no progress during the 120
    // frozen frames.
    testsupport::RunFrames(12);
    EXPECT_THAT(order, ElementsAre(2, 1));
}

TEST_F(TaskTest, ScaledDelayFollowsTheTimeScale) {
    bool done = false;
    [](bool& done) -> Task<> {
        co_await engine::Delay(1.0f);
        done = true;
    }(done)
                          .Forget();
    engine::Time::SetTimeScale(2);
    // At double speed one scaled second takes 30 frames. 29 are too few, and the two that follow
    // go one past the mark to leave room for rounding.
    testsupport::RunFrames(29);
    EXPECT_FALSE(done);
    testsupport::RunFrames(2);
    EXPECT_TRUE(done);
}

// ---------------------------------------------------------------- cancellation

TEST_F(TaskTest, CancelledTokenEndsTheWaitWithOperationCanceled) {
    engine::CancellationTokenSource cts;
    std::string outcome;
    [](engine::CancellationToken token, std::string& outcome) -> Task<> {
        try {
            co_await engine::Delay(10, token);
            outcome = "finished";
        } catch (const engine::OperationCanceled&) {
            outcome = "canceled";
        }
    }(cts.Token(), outcome)
                                                                     .Forget();
    testsupport::RunFrames(3);
    EXPECT_EQ(outcome, "");
    cts.Cancel();
    // The outcome is read a frame after Cancel, so the test does not fix whether the wait ends
    // inside Cancel or in the next task phase.
    testsupport::RunFrames(1);
    EXPECT_EQ(outcome, "canceled");
}

TEST_F(TaskTest, AlreadyCancelledTokenCancelsWithoutWaiting) {
    engine::CancellationTokenSource cts;
    cts.Cancel();
    auto t = [](engine::CancellationToken token) -> Task<> { co_await engine::NextFrame(token); }(cts.Token());
    // No frame has run: the exception was raised during the call itself and is stored in the task,
    // from where GetResult throws it.
    EXPECT_TRUE(t.IsFaulted());
    EXPECT_THROW(t.GetResult(), engine::OperationCanceled);
}

TEST_F(TaskTest, LinkedSourceCancelsWithAnyOfItsTokens) {
    engine::CancellationTokenSource a, b;
    auto linked = engine::CancellationTokenSource::CreateLinked({a.Token(), b.Token()});
    int callbacks = 0;
    linked->Token().Register([&] { ++callbacks; });
    EXPECT_FALSE(linked->IsCancellationRequested());
    b.Cancel();
    EXPECT_TRUE(linked->IsCancellationRequested());
    // The linked source is already cancelled through b, so a second cancel through a must not run
    // the callback again.
    a.Cancel();
    EXPECT_EQ(callbacks, 1);
    int late = 0;
    linked->Token().Register([&] { ++late; });  // registered after the cancel: runs at once
    EXPECT_EQ(late, 1);
}

// What a routine of an object reached; a destroyed object's routine must never get past its wait.
struct Reached {
    // Static, so the marks can still be read once the component that ran the routine is gone.
    static inline std::vector<std::string> marks;
};

// Runs a given routine as its own: a task begun in Start belongs to this component and stops with
// it. The member also keeps the lambda's captures alive for the coroutine, so it must not be
// replaced while the routine runs.
struct Waiter : engine::Component {
    std::function<Task<>()> routine;
    void Start() override { routine().Forget(); }
};

class OwnerTest : public TaskTest {
protected:
    void SetUp() override {
        TaskTest::SetUp();
        // Static marks would otherwise carry over from the test before.
        Reached::marks.clear();
    }
    // Adds a Waiter to a fresh object; its routine starts in Start (next frame).
    Waiter& AddWaiter(std::function<Task<>()> routine) {
        auto& w = engine::GameObject::Create("waiter").AddComponent<Waiter>();
        // Setting this after AddComponent is early enough, because Start does not run until the
        // next frame; an empty function there would throw when called.
        w.routine = std::move(routine);
        return w;
    }
};

TEST_F(OwnerTest, DestroyedOwnersDelayNeverResumes) {
    auto& w = AddWaiter([]() -> Task<> {
        Reached::marks.push_back("started");
        co_await engine::Delay(0.5f);
        Reached::marks.push_back("after delay");
    });
    testsupport::RunFrames(5);
    engine::Object::Destroy(w.gameObject());
    // The delay is 30 frames long, so 60 more would be ample for it to end if it were still alive.
    testsupport::RunFrames(60);
    EXPECT_THAT(Reached::marks, ElementsAre("started"));
    // The wait itself must be gone from the engine's list, not merely skipped when its time comes.
    EXPECT_EQ(engine::PendingWaitCount(), 0u);
}

TEST_F(OwnerTest, RoutineResumedByAnotherObjectStaysOwnedByItsObject) {
    // The completion source is set from another object's Update; the waiter's next delay must still be
    // the waiter's, so destroying the waiter stops it.
    engine::TaskCompletionSource<> tcs;
    struct Setter : engine::Component {
        engine::TaskCompletionSource<>* tcs = nullptr;
        void Update() override {
            // TrySetResult resumes the waiter inside this call, so the waiter's next delay begins
            // while the setter's Update is running. If ownership followed the running object, that
            // delay would outlive the waiter.
            if (engine::Time::frameCount() == 3) tcs->TrySetResult();
        }
    };
    auto& w = AddWaiter([&tcs]() -> Task<> {
        co_await tcs.GetTask();
        Reached::marks.push_back("signalled");
        co_await engine::Delay(0.5f);
        Reached::marks.push_back("after delay");
    });
    engine::GameObject::Create("setter").AddComponent<Setter>().tcs = &tcs;
    // The signal comes in frame 3, so at frame 5 the half-second delay is still far from its end.
    testsupport::RunFrames(5);
    EXPECT_THAT(Reached::marks, ElementsAre("signalled"));
    engine::Object::Destroy(w.gameObject());
    testsupport::RunFrames(60);
    EXPECT_THAT(Reached::marks, ElementsAre("signalled"));
}

TEST_F(OwnerTest, CompletionAfterTheOwnerDiedDoesNotResumeIt) {
    engine::TaskCompletionSource<int> tcs;
    auto& w = AddWaiter([&tcs]() -> Task<> {
        int v = co_await tcs.GetTask();
        Reached::marks.push_back("got " + std::to_string(v));
    });
    testsupport::RunFrames(2);
    engine::Object::DestroyImmediate(w.gameObject());
    // The source still exists and accepts the result, but the routine that waited on it went with
    // its owner.
    tcs.TrySetResult(5);
    testsupport::RunFrames(2);
    EXPECT_THAT(Reached::marks, IsEmpty());
}

TEST_F(OwnerTest, AwaitingAnotherObjectsTaskKeepsTheAwaitersOwnership) {
    struct Worker : engine::Component {
        Task<int> job;
        void Start() override {
            // The lambda is called at once and job holds the running task, which lets another
            // object await it later.
            job = []() -> Task<int> {
                co_await engine::Delay(0.05f);
                co_return 7;
            }();
        }
    };
    auto& worker = engine::GameObject::Create("worker").AddComponent<Worker>();
    testsupport::RunFrames(1);  // the worker's job starts, owned by the worker
    auto& w = AddWaiter([&worker]() -> Task<> {
        // Awaiting consumes the task, so it is moved out of the worker and job must not be awaited
        // again.
        int v = co_await std::move(worker.job);
        Reached::marks.push_back("job " + std::to_string(v));
        co_await engine::Delay(0.5f);
        Reached::marks.push_back("after delay");
    });
    // The job ends around frame 4, so by frame 7 the waiter is inside its own delay. The worker
    // stays alive, so what stops that delay is the waiter's death alone.
    testsupport::RunFrames(6);
    EXPECT_THAT(Reached::marks, ElementsAre("job 7"));
    engine::Object::Destroy(w.gameObject());
    testsupport::RunFrames(60);
    EXPECT_THAT(Reached::marks, ElementsAre("job 7"));
}

TEST_F(OwnerTest, RoutineWaitingForAnotherObjectsTaskStopsWhenItsOwnerDies) {
    engine::TaskCompletionSource<> gate;
    auto& w = AddWaiter([&gate]() -> Task<> {
        co_await gate.GetTask();
        Reached::marks.push_back("after gate");
    });
    testsupport::RunFrames(2);
    // Destroying just the component shows that a routine belongs to the component that started it
    // and not to the whole object.
    engine::Object::DestroyImmediate(w);  // the component only; the object lives on
    gate.TrySetResult();
    // Checked without running a frame, since a completion source resumes its waiters during
    // TrySetResult.
    EXPECT_THAT(Reached::marks, IsEmpty());
}

// ---------------------------------------------------------------- component-owned routines

struct Looper : engine::Component {
    int ticks = 0;
    bool stopped = false;
    // The loop has no exit of its own: it ends when the token's cancel is thrown out of the wait.
    // Catching it here lets the task finish normally. The coroutine uses this object's fields, so
    // it must not be resumed after the object is gone.
    Task<> Loop(engine::CancellationToken token) {
        try {
            for (;;) {
                co_await engine::NextFrame(token);
                ++ticks;
            }
        } catch (const engine::OperationCanceled&) {
            stopped = true;  // the token's own cancel, raised while this object is still alive
        }
    }
};

TEST_F(TaskTest, DisableTokenStopsTheRoutineAndAFreshOneServesTheNextEnable) {
    auto& go = engine::GameObject::Create("looper");
    auto& l = go.AddComponent<Looper>();
    engine::TaskOwnerScope scope(nullptr);  // started from outside the object: only the token stops it
    l.Loop(l.disableCancellationToken()).Forget();
    testsupport::RunFrames(3);
    EXPECT_EQ(l.ticks, 3);
    go.SetActive(false);
    testsupport::RunFrames(3);
    EXPECT_TRUE(l.stopped);
    EXPECT_EQ(l.ticks, 3);

    go.SetActive(true);
    // Asked for again because disabling spent the first token; a loop started with that one would
    // be cancelled at once.
    auto token = l.disableCancellationToken();
    EXPECT_FALSE(token.IsCancellationRequested());
    l.stopped = false;
    l.Loop(token).Forget();
    testsupport::RunFrames(2);
    // The count goes on from 3, so two more frames give 5.
    EXPECT_EQ(l.ticks, 5);
    // Disabling the component alone cancels the token too, just as deactivating its object did
    // above.
    l.SetEnabled(false);
    testsupport::RunFrames(1);
    EXPECT_TRUE(l.stopped);
}

TEST_F(TaskTest, DestroyTokenCancelsOnDestroyButNotOnDisable) {
    auto& go = engine::GameObject::Create("looper");
    auto& l = go.AddComponent<Looper>();
    // Held as a local copy, so it can still be asked about the cancellation after its component
    // has been destroyed.
    auto token = l.destroyCancellationToken();
    bool cancelled = false;
    token.Register([&] { cancelled = true; });
    go.SetActive(false);
    EXPECT_FALSE(cancelled);
    engine::Object::DestroyImmediate(go);
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(token.IsCancellationRequested());
}

// ---------------------------------------------------------------- exceptions

TEST_F(TaskTest, UnobservedExceptionIsLoggedWithItsOwner) {
    testsupport::LogRecorder log;
    struct Faulty : engine::Component {
        void Start() override {
            []() -> Task<> {
                co_await engine::NextFrame();
                throw std::runtime_error("lost in the background");
            }()
                        .Forget();
        }
    };
    engine::GameObject::Create("faulty").AddComponent<Faulty>();
    // Start runs in frame 1 and the throw comes in frame 2, so three frames leave one to spare.
    testsupport::RunFrames(3);
    ASSERT_EQ(log.Count(engine::LogLevel::Error, "lost in the background"), 1);
    // The message must also name the object, or a failure in the background could not be traced to
    // its source.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "faulty"));
}

TEST_F(TaskTest, DroppedFinishedTaskLogsItsException) {
    testsupport::LogRecorder log;
    {
        // The surrounding block ends the task's life unread, and it is that destruction which has
        // to report the stored exception.
        auto t = []() -> Task<> {
            throw std::logic_error("never awaited");
            // Never reached, but it makes the lambda a coroutine. Without it the exception would
            // leave the call directly instead of being stored in the task.
            co_return;
        }();
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "never awaited"), 1);
}

TEST_F(TaskTest, CancellationNobodyAwaitsIsNotAnError) {
    testsupport::LogRecorder log;
    engine::CancellationTokenSource cts;
    [](engine::CancellationToken t) -> Task<> { co_await engine::Delay(5, t); }(cts.Token()).Forget();
    // The exception leaves the routine uncaught, as in the tests above, but a cancel is an
    // expected ending and must not be logged as an error.
    cts.Cancel();
    testsupport::RunFrames(2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(TaskTest, AwaitedExceptionReachesTheAwaiterAndIsNotLogged) {
    testsupport::LogRecorder log;
    std::string caught;
    auto inner = []() -> Task<int> {
        co_await engine::NextFrame();
        throw std::runtime_error("inner failed");
    };
    [](auto inner, std::string& caught) -> Task<> {
        try {
            // The exception is stored in the inner task and thrown again here when the wait ends.
            // That counts as observing it, so nothing is logged.
            co_await inner();
        } catch (const std::runtime_error& e) {
            caught = e.what();
        }
    }(inner, caught)
                                               .Forget();
    testsupport::RunFrames(2);
    EXPECT_EQ(caught, "inner failed");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// ---------------------------------------------------------------- combinators and completion sources

Task<int> After(int frames, int value) {
    // A task runs to its first wait as soon as it is called, so the frames count from the call and
    // not from the moment somebody awaits it.
    co_await engine::DelayFrames(frames);
    co_return value;
}
Task<> Sleep(int frames) { co_await engine::DelayFrames(frames); }
Task<> FailAfter(int frames) {
    co_await engine::DelayFrames(frames);
    // The number in the message tells the tests which of several failures they received.
    throw std::runtime_error("failed after " + std::to_string(frames));
}

TEST_F(TaskTest, WhenAllWaitsForEveryTaskAndKeepsArgumentOrder) {
    std::vector<Task<int>> tasks;
    tasks.push_back(After(3, 30));
    tasks.push_back(After(1, 10));
    tasks.push_back(After(2, 20));
    auto all = engine::WhenAll(std::move(tasks));
    testsupport::RunFrames(2);
    EXPECT_FALSE(all.IsCompleted());
    testsupport::RunFrames(1);
    ASSERT_TRUE(all.IsCompleted());
    // The tasks finish as 10, 20, 30, but each result keeps the place its task had in the vector.
    EXPECT_THAT(all.GetResult(), ElementsAre(30, 10, 20));
}

TEST_F(TaskTest, WhenAllRethrowsTheFirstFailureAfterAllFinished) {
    // The failures come in frames 1 and 2, yet the combined task has to stay open until the Sleep
    // ends in frame 4.
    auto all = engine::WhenAll(FailAfter(2), Sleep(4), FailAfter(1));
    testsupport::RunFrames(3);
    EXPECT_FALSE(all.IsCompleted());
    testsupport::RunFrames(1);
    ASSERT_TRUE(all.IsCompleted());
    try {
        all.GetResult();
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        // First means first in the argument list: FailAfter(1) failed earlier but stands last.
        EXPECT_STREQ(e.what(), "failed after 2");
    }
}

TEST_F(TaskTest, WhenAnyGivesTheIndexOfTheFirstToFinish) {
    std::vector<Task<>> tasks;
    tasks.push_back(Sleep(5));
    tasks.push_back(Sleep(2));
    tasks.push_back(FailAfter(3));
    auto any = engine::WhenAny(std::move(tasks));
    testsupport::LogRecorder log;
    testsupport::RunFrames(2);
    ASSERT_TRUE(any.IsCompleted());
    // The index is the place in the vector, where Sleep(2) is second, hence 1.
    EXPECT_EQ(any.GetResult(), 1);
    // These frames take the count to 7, past the failure in frame 3 and the end of the longest
    // sleep in frame 5.
    testsupport::RunFrames(5);  // the others run on; the failure nobody can see is logged, not thrown
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "failed after 3"), 1);
}

TEST_F(TaskTest, CompletionSourceResumesEveryWaiterOnce) {
    engine::TaskCompletionSource<std::string> tcs;
    std::vector<std::string> got;
    auto wait = [](engine::TaskCompletionSource<std::string>& tcs, std::vector<std::string>& got) -> Task<> {
        got.push_back(co_await tcs.GetTask());
    };
    wait(tcs, got).Forget();
    wait(tcs, got).Forget();
    EXPECT_THAT(got, IsEmpty());
    EXPECT_TRUE(tcs.TrySetResult("done"));
    // The first outcome wins: later attempts return false and leave the stored result as it is,
    // which the late task below confirms.
    EXPECT_FALSE(tcs.TrySetResult("again"));
    EXPECT_FALSE(tcs.TrySetCanceled());
    EXPECT_THAT(got, ElementsAre("done", "done"));
    auto late = tcs.GetTask();  // a completed source gives a finished task
    EXPECT_TRUE(late.IsCompleted());
    EXPECT_EQ(late.GetResult(), "done");
}

TEST_F(TaskTest, CompletionSourceFailures) {
    engine::TaskCompletionSource<> failed, canceled;
    // Both tasks are taken before the sources complete, so the failures must reach tasks that were
    // already handed out.
    auto a = failed.GetTask();
    auto b = canceled.GetTask();
    EXPECT_TRUE(failed.TrySetException(std::make_exception_ptr(std::runtime_error("no"))));
    EXPECT_TRUE(canceled.TrySetCanceled());
    EXPECT_THROW(a.GetResult(), std::runtime_error);
    EXPECT_THROW(b.GetResult(), engine::OperationCanceled);
}

// ---------------------------------------------------------------- blocking and other threads

TEST_F(TaskTest, RunSyncFinishesFrameWaitsAndGivesTheResult) {
    auto slow = []() -> Task<int> {
        co_await engine::DelayFrames(5);
        co_await engine::NextFrame();
        co_return 11;
    };
    EXPECT_EQ(engine::RunSync(slow(), 2), 11);
    EXPECT_EQ(engine::Time::frameCount(), 0);  // no frame was run for it
    // An exception from the awaited task comes out of RunSync itself.
    EXPECT_THROW(engine::RunSync(FailAfter(1), 2), std::runtime_error);
}

TEST_F(TaskTest, RunSyncWorksFromInsideAContinuation) {
    int got = 0;
    [](int& got) -> Task<> {
        co_await engine::NextFrame();  // now inside the frame's task phase
        // The outer frame stands still in its task phase during this call, so RunSync has to
        // finish the inner frame waits itself instead of relying on the frame to go on.
        got = engine::RunSync(
            []() -> Task<int> {
                co_await engine::NextFrame();
                co_await engine::EndOfFrame();
                co_return 3;
            }(),
            2);
    }(got)
                        .Forget();
    testsupport::RunFrames(1);
    // A single outer frame is enough, as both inner waits ended within it.
    EXPECT_EQ(got, 3);
}

TEST_F(TaskTest, PostedWorkRunsOnTheMainThreadInTheNextTaskPhase) {
    std::thread::id mainId = std::this_thread::get_id(), ranOn;
    bool ran = false;
    std::thread worker([&] {
        engine::PostToMainThread([&] {
            ranOn = std::this_thread::get_id();
            ran = true;
        });
    });
    // After the join the work has certainly been posted, so ran still being false shows that it is
    // queued and not run on the posting thread. The join also makes it sound to read these
    // variables here without a lock.
    worker.join();
    EXPECT_FALSE(ran);
    testsupport::RunFrames(1);
    EXPECT_TRUE(ran);
    EXPECT_EQ(ranOn, mainId);
}

}  // namespace
