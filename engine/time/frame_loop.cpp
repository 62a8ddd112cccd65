/*
 * Advances the game by whole frames: Step moves the clocks first, then runs fixed steps, updates,
 * tasks, rendering and end-of-frame work in a set order, with registered hooks called at their
 * phase. Clocks and frame count must move before the task phase, which compares waits against
 * them. ResetEngine ends pending waits before it sets the clocks back.
 */
#include "engine/time/frame_loop.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/time/time.h"
#include "engine/task/scheduler_phases.h"

namespace engine {

namespace {
struct Hook {
    int id;
    FramePhase phase;
    std::function<void()> fn;
};
// Frame and reset hooks draw ids from one counter, so RemoveHook can search both lists without
// hitting the wrong hook.
struct Hooks {
    std::vector<Hook> hooks;
    std::vector<std::pair<int, std::function<void()>>> resets;
    int nextId = 1;
};
Hooks& H() {
    static Hooks h;
    return h;
}

void RunHooks(FramePhase phase) {
    // Copy: a hook may add or remove hooks.
    for (size_t i = 0; i < H().hooks.size(); ++i) {
        if (H().hooks[i].phase != phase) continue;
        auto fn = H().hooks[i].fn;
        try {
            fn();
        } catch (const std::exception& ex) {
            Log::Error("frame hook threw: {}", ex.what());
        } catch (...) {
            Log::Error("frame hook threw an unknown exception");
        }
    }
}
}  // namespace

int FrameLoop::AddHook(FramePhase phase, std::function<void()> hook) {
    int id = H().nextId++;
    H().hooks.push_back({id, phase, std::move(hook)});
    return id;
}

void FrameLoop::RemoveHook(int id) {
    auto& v = H().hooks;
    v.erase(std::remove_if(v.begin(), v.end(), [id](const Hook& h) { return h.id == id; }), v.end());
    auto& r = H().resets;
    r.erase(std::remove_if(r.begin(), r.end(), [id](auto& p) { return p.first == id; }), r.end());
}

int FrameLoop::AddResetHook(std::function<void()> hook) {
    int id = H().nextId++;
    H().resets.emplace_back(id, std::move(hook));
    return id;
}

float Time::deltaTime() { return inFixedStep_ ? fixedDelta_ : delta_; }

// Waits must be cancelled before this: their due times come from the old clock and would lie far
// ahead of one restarted at 0.
void Time::Reset() {
    delta_ = unscaledDelta_ = 0;
    timeScale_ = 1;
    time_ = unscaledTime_ = fixedTime_ = fixedAccumulator_ = 0;
    fixedDelta_ = 0.02f;
    frameCount_ = 0;
    targetFrameRate_ = -1;
    maxFixedTime_ = 0;
    fixedStepsLastFrame_ = 0;
    inFixedStep_ = false;
}

void Step(float unscaledDt) {
    if (unscaledDt < 0) unscaledDt = 0;
    World& world = World::Get();
    ++Time::frameCount_;
    Time::unscaledDelta_ = unscaledDt;
    // The cap grows with time scales above 1 but does not shrink below: with a maximum of 0.1,
    // scale 2 allows 0.2 and scale 0.5 still allows 0.1. Unscaled time is not capped.
    Time::delta_ = std::min(unscaledDt * Time::timeScale_, Time::maximumDelta_ * std::max(1.0f, Time::timeScale_));
    Time::time_ += Time::delta_;
    Time::unscaledTime_ += unscaledDt;

    RunHooks(FramePhase::Input);

    Time::fixedAccumulator_ += Time::delta_;
    Time::fixedStepsLastFrame_ = 0;
    int maxSteps = 0;
    if (Time::maxFixedTime_ > 0)
        maxSteps = std::max(1, static_cast<int>(Time::maxFixedTime_ / Time::fixedDelta_ + 1e-4f));
    // The remainder carries over: 0.05 gathered at a step of 0.02 runs two steps and leaves 0.01.
    while (Time::fixedAccumulator_ + 1e-7 >= Time::fixedDelta_) {
        if (maxSteps > 0 && Time::fixedStepsLastFrame_ >= maxSteps) {
            Time::fixedAccumulator_ = 0;  // the backlog is dropped, not carried into the next frames
            break;
        }
        ++Time::fixedStepsLastFrame_;
        Time::fixedAccumulator_ -= Time::fixedDelta_;
        Time::fixedTime_ += Time::fixedDelta_;
        Time::inFixedStep_ = true;
        world.RunFixedUpdate();
        RunHooks(FramePhase::PhysicsStep);
        Time::inFixedStep_ = false;
    }

    world.RunStart();
    world.RunUpdate();
    // A NextFrame wait started in this frame's Update is not yet due here; it resumes in the next
    // frame's task phase.
    detail::RunTaskPhase();
    RunHooks(FramePhase::Tasks);
    RunHooks(FramePhase::Animation);
    RunHooks(FramePhase::Tweens);
    world.RunLateUpdate();
    world.FlushDestroys();
    RunHooks(FramePhase::Render);
    detail::RunEndOfFramePhase();
    RunHooks(FramePhase::EndOfFrame);
    // Comes last so that a requested scene change waits until the frame's phases have run.
    if (auto pending = SceneManager::pendingLoad()) SceneManager::LoadSceneNow(*pending);
}

void StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

void ResetEngine() {
    detail::CancelAllWaits();
    World::Get().Reset();
    // Cancels again for waits started while the world was being reset.
    detail::CancelAllWaits();
    // Iterates over a copy so that a reset hook may add or remove hooks.
    auto resets = H().resets;
    for (auto& [id, fn] : resets) fn();
    Time::Reset();
}

}  // namespace engine
