// The tween module's settings and its per-frame advance.
//   engine::Tweens::SetCapacity(500, 50);   // at start-up: room for 500 tweens and 50 sequences
// Tweens and sequences live in pools of reused slots, so a running tween costs no allocation per frame.
// When more are alive than the capacity allows, the pool grows (doubling) and logs a warning naming the new
// size: the capacity is a sizing hint, never a limit. The module hooks itself into the frame loop's tween
// phase the first time it is used, and engine::ResetEngine() kills every tween and restores the defaults.
#pragma once

namespace engine {

class Tweens {
public:
    /// Capacity of a fresh engine, before SetCapacity.
    static constexpr int kDefaultTweenCapacity = 200;
    static constexpr int kDefaultSequenceCapacity = 50;

    /// Sizes the pools for `tweens` tweens (members of sequences included) and `sequences` sequences.
    static void SetCapacity(int tweens, int sequences);
    static int tweenCapacity();
    static int sequenceCapacity();
    /// Tweens (members of sequences included) and sequences alive now.
    static int ActiveTweenCount();
    static int ActiveSequenceCount();
    /// The most tweens (members included) and sequences alive at once since the engine's last reset: what
    /// a run really used, to size the capacity by.
    static int PeakTweenCount();
    static int PeakSequenceCount();

    /// Hooks the module into the frame loop (tween phase) and ResetEngine; done on first use, idempotent.
    static void Install();
    /// Advances every tween and sequence by one frame; the frame loop calls it with Time's deltas.
    /// Costs one step per running tween, no allocation.
    static void Update(float deltaTime, float unscaledDeltaTime);
};

}  // namespace engine
