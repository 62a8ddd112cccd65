// Time and the frame loop: scaled and unscaled clocks, the fixed step, and the order of one frame.
#include "engine/time/time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/application.h"
#include "engine/task/task.h"
#include "engine/time/frame_loop.h"
#include "tests/support/harness.h"

namespace {

using engine::Time;
using ::testing::ElementsAre;

// Hooks that a test adds are remembered by id in hooks and removed in TearDown. Their callbacks
// refer to locals of the test body, which are gone by then, so no frame may run before the
// removal.
class TimeTest : public testsupport::EngineTest {
protected:
    void TearDown() override {
        for (int id : hooks) engine::FrameLoop::RemoveHook(id);
        // The quit request and exit code are read through static functions and outlive a test, so
        // they are cleared here.
        engine::Application::ResetFlags();
        EngineTest::TearDown();
    }
    std::vector<int> hooks;
};

struct FixedCounter : engine::Component {
    int fixed = 0;
    // Starts at -1, a value no step length can have, so a check against 0.02 fails if no fixed
    // step ever ran.
    float fixedDelta = -1;
    void FixedUpdate() override {
        ++fixed;
        fixedDelta = Time::deltaTime();
    }
};

TEST_F(TimeTest, FixedStepsFollowScaledTime) {
    struct Case {
        float timeScale;
        int frames;
        int expectedFixed;  // after the first frame, which only starts the component
    };
    // Sixty frames of 1/60 s make one second of real time. With a step of 0.02 s that is 50 steps
    // at scale 1, 25 at 0.5, 100 at 2 and none at 0.
    const Case cases[] = {{1, 60, 50}, {0.5f, 60, 25}, {2, 60, 100}, {0, 60, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeScale);
        testsupport::ResetWorld();
        auto& counter = engine::GameObject::Create("c").AddComponent<FixedCounter>();
        testsupport::RunFrames(1);
        // The count is cleared after the starting frame, so that only the frames run at the new
        // scale are counted.
        counter.fixed = 0;
        Time::SetTimeScale(c.timeScale);
        double before = Time::timeAsDouble(), unscaledBefore = Time::unscaledTimeAsDouble();
        testsupport::RunFrames(c.frames);
        // One step either way is allowed, because the time left over from the first frame and
        // rounding can move a step across the edge of the measured second.
        EXPECT_NEAR(counter.fixed, c.expectedFixed, 1);
        EXPECT_NEAR(Time::timeAsDouble() - before, c.timeScale * 1.0, 1e-4);
        EXPECT_NEAR(Time::unscaledTimeAsDouble() - unscaledBefore, 1.0, 1e-4);
        EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60);
        EXPECT_FLOAT_EQ(Time::deltaTime(), c.timeScale / 60);
        if (c.expectedFixed > 0) {
            EXPECT_FLOAT_EQ(counter.fixedDelta, 0.02f);  // deltaTime inside FixedUpdate
        }
    }
}

TEST_F(TimeTest, LongFrameIsCappedForScaledTimeOnly) {
    // A frame of two seconds: the scaled delta stops at the maximum, while the unscaled clock
    // takes the full 2 s.
    engine::Step(2.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::maximumDeltaTime());
    EXPECT_NEAR(Time::unscaledTime(), 2.0f, 1e-6);
    EXPECT_EQ(Time::frameCount(), 1);
    Time::SetTimeScale(-3);  // treated as a pause
    EXPECT_EQ(Time::timeScale(), 0);
    Time::SetTargetFrameRate(60);
    EXPECT_EQ(Time::targetFrameRate(), 60);
}

TEST_F(TimeTest, StepLimitPerFrameDropsTheBacklogInsteadOfCatchingUp) {
    auto& counter = engine::GameObject::Create("c").AddComponent<FixedCounter>();
    testsupport::RunFrames(1);
    counter.fixed = 0;
    engine::Step(0.2f);  // no limit by default: every step of the long frame runs
    EXPECT_EQ(counter.fixed, 10);
    // The limit is given in seconds of game time, not in steps: 0.06 / 0.02 allows 3 of the 10
    // steps this frame would otherwise run.
    Time::SetMaximumFixedTimePerFrame(0.06f);
    counter.fixed = 0;
    engine::Step(0.2f);
    EXPECT_EQ(counter.fixed, 3);
    EXPECT_EQ(Time::fixedStepsLastFrame(), 3);
    counter.fixed = 0;
    // A frame of 1/60 s is shorter than one step of 0.02 s, so it can add one step at most. Had
    // the 7 skipped steps been kept, this frame would run up to its limit of 3.
    engine::Step(1.0f / 60);  // the dropped backlog does not come back in the next frames
    EXPECT_LE(counter.fixed, 1);
    testsupport::RunFrames(60);
    // The counter was not cleared after the short frame: its 0 or 1 step comes on top of about 50
    // for this second.
    EXPECT_NEAR(counter.fixed, 51, 1);
}

TEST_F(TimeTest, StepLimitPerFrameIsGameTimeWhateverTheStep) {
    struct Case {
        float fixedStep, limit;
        int steps;  // in a frame of 0.3 s
    };
    // The whole steps that fit in the limit, and one step even when the limit is shorter than a step.
    const Case cases[] = {{0.02f, 0.1f, 5}, {1.0f / 30, 0.1f, 3}, {0.05f, 0.12f, 2}, {1.0f / 30, 0.01f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixedStep);
        // Puts the clocks back to zero, since the check of fixedTime below compares a total and
        // not a difference.
        Time::Reset();
        Time::SetFixedDeltaTime(c.fixedStep);
        Time::SetMaximumFixedTimePerFrame(c.limit);
        engine::Step(0.3f);
        EXPECT_EQ(Time::fixedStepsLastFrame(), c.steps);
        // The fixed clock moves only by the steps that ran: two steps of 0.05 give 0.1, not 0.3.
        EXPECT_NEAR(Time::fixedTime(), c.fixedStep * c.steps, 1e-5f);
    }
}

TEST_F(TimeTest, OneFrameRunsItsPhasesInOrder) {
    std::vector<std::string> order;
    struct Recorder : engine::Component {
        std::vector<std::string>* order = nullptr;
        void Start() override { order->push_back("Start"); }
        void FixedUpdate() override { order->push_back("FixedUpdate"); }
        void Update() override { order->push_back("Update"); }
        void LateUpdate() override { order->push_back("LateUpdate"); }
        void OnDestroy() override { order->push_back("destroy"); }
    };
    using engine::FramePhase;
    auto hook = [&](FramePhase phase, const char* name) {
        // The callback copies the name pointer, which is fine for string literals, and refers to
        // order, which lives until the test body ends.
        hooks.push_back(engine::FrameLoop::AddHook(phase, [&order, name] { order.push_back(name); }));
    };
    hook(FramePhase::Input, "input");
    hook(FramePhase::PhysicsStep, "physics");
    hook(FramePhase::Tasks, "tasks hook");
    hook(FramePhase::Animation, "animation");
    hook(FramePhase::Tweens, "tweens");
    hook(FramePhase::Render, "render");
    hook(FramePhase::EndOfFrame, "end hook");
    engine::SceneManager::Register("Next", [&order] { order.push_back("scene load"); });

    auto& rec = engine::GameObject::Create("rec").AddComponent<Recorder>();
    rec.order = &order;
    // The vector is passed as a parameter and not captured. A coroutine keeps its parameters in
    // its own frame, but captures live in the lambda object, a temporary that is gone once this
    // statement ends, before the task resumes.
    [](std::vector<std::string>& order) -> engine::Task<> {
        co_await engine::NextFrame();
        order.push_back("task");
        co_await engine::EndOfFrame();
        order.push_back("end of frame");
    }(order)
                                               .Forget();
    // Destroy and LoadScene only register a request here. The component still gets its Start,
    // Update and LateUpdate in the coming frame, is destroyed before rendering, and the scene
    // loads after the last hook.
    engine::Object::Destroy(rec.gameObject());
    engine::SceneManager::LoadScene("Next");
    engine::Step(0.02f);  // exactly one fixed step
    // "FixedUpdate" is missing although a fixed step ran, as "physics" shows: the step comes
    // before Start, and a component that has not started gets no FixedUpdate.
    EXPECT_THAT(order, ElementsAre("input", "physics", "Start", "Update", "task", "tasks hook", "animation", "tweens",
                                   "LateUpdate", "destroy", "render", "end of frame", "end hook", "scene load"));
}

TEST_F(TimeTest, ApplicationEventsReachAwakeComponents) {
    struct Listener : engine::Component {
        std::vector<std::string> seen;
        void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
        void OnApplicationFocus(bool focused) override { seen.push_back(focused ? "focus" : "blur"); }
        void OnApplicationQuit() override { seen.push_back("quit"); }
    };
    auto& l = engine::GameObject::Create("l").AddComponent<Listener>();
    engine::Application::NotifyPause(true);
    engine::Application::NotifyPause(true);  // once per change
    engine::Application::NotifyFocus(false);
    engine::Application::NotifyPause(false);
    engine::Application::Quit(3);
    // Only the first call counts: the exit code stays 3 and the component hears "quit" once.
    engine::Application::Quit(4);
    EXPECT_THAT(l.seen, ElementsAre("pause", "blur", "resume", "quit"));
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_EQ(engine::Application::exitCode(), 3);
}

}  // namespace
