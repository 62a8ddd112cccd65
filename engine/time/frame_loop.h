// The frame loop. One frame, always in this order:
//   input, fixed steps (FixedUpdate, physics, contact callbacks), Start, Update, due task continuations
//   and timers, animators (with clip events), tweens, LateUpdate, deferred destroys, render, end of frame,
//   pending scene load.
// Engine modules hook into their phase at start-up; the engine core knows none of them.
//   engine::FrameLoop::AddHook(engine::FramePhase::Tweens, [] { TweenManager::Advance(); });
//   engine::Step(1.0f / 60);   // one headless frame
#pragma once

#include <functional>

namespace engine {

enum class FramePhase {
    Input,        // before anything else: device events, fingers, keys
    PhysicsStep,  // once per fixed step, after FixedUpdate
    Tasks,        // after Update: due task continuations and timers
    Animation,    // animators and particles advance
    Tweens,       // tweens and sequences advance
    Render,       // after deferred destroys
    EndOfFrame,   // after render
};

class FrameLoop {
public:
    /// Adds a hook; hooks of one phase run in the order they were added. Returns an id for RemoveHook.
    static int AddHook(FramePhase phase, std::function<void()> hook);
    static void RemoveHook(int id);
    /// Called by ResetEngine(), in the order added, so modules can drop their run state.
    static int AddResetHook(std::function<void()> hook);
};

/// Runs one frame with `unscaledDt` seconds of unscaled time.
void Step(float unscaledDt);
/// Runs `frames` frames of `dt` each.
void StepFrames(int frames, float dt = 1.0f / 60);
/// Ends every task, destroys every object, resets time and every module's run state (tests).
void ResetEngine();

}  // namespace engine
