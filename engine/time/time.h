// Frame time. Scaled time follows `timeScale` (0 pauses it); unscaled time always runs.
// Inside FixedUpdate, deltaTime() is the fixed step. Headless runs drive it through engine::Step(dt).
#pragma once

namespace engine {

class Time {
public:
    /// Seconds of scaled time since the last frame (the fixed step inside FixedUpdate).
    static float deltaTime();
    static float unscaledDeltaTime() { return unscaledDelta_; }
    static float timeScale() { return timeScale_; }
    /// Negative values are treated as 0.
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    /// Scaled seconds since start.
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static double unscaledTimeAsDouble() { return unscaledTime_; }
    /// Seconds the frame loop has run (unscaled); the same as unscaledTime here.
    static float realtimeSinceStartup() { return static_cast<float>(unscaledTime_); }
    static float fixedDeltaTime() { return fixedDelta_; }
    static void SetFixedDeltaTime(float dt) { fixedDelta_ = dt > 0 ? dt : 0.02f; }
    static float fixedTime() { return static_cast<float>(fixedTime_); }
    static int frameCount() { return frameCount_; }
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    /// Longest scaled frame the fixed step will catch up on (avoids a spiral after a stall).
    static float maximumDeltaTime() { return maximumDelta_; }
    /// The most scaled time one frame runs in fixed steps (0, the default: no limit, so headless runs stay
    /// exact): as many whole steps as fit in it, at least one. A frame that would need more runs those and
    /// drops the rest of the backlog: after a hitch the game slows for a moment instead of freezing on a burst
    /// of steps. In seconds, so it means the same whatever fixed step the game sets. The window sets a limit.
    static float maximumFixedTimePerFrame() { return maxFixedTime_; }
    static void SetMaximumFixedTimePerFrame(float seconds) { maxFixedTime_ = seconds > 0 ? seconds : 0; }
    /// Fixed steps the last frame ran.
    static int fixedStepsLastFrame() { return fixedStepsLastFrame_; }
    static bool inFixedTimeStep() { return inFixedStep_; }

    /// Back to the start state (tests).
    static void Reset();

private:
    friend void Step(float);
    static inline float delta_ = 0;
    static inline float unscaledDelta_ = 0;
    static inline float timeScale_ = 1;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline double fixedTime_ = 0;
    static inline double fixedAccumulator_ = 0;
    static inline float fixedDelta_ = 0.02f;
    static inline float maximumDelta_ = 0.3333333f;
    static inline int frameCount_ = 0;
    static inline float maxFixedTime_ = 0;
    static inline int fixedStepsLastFrame_ = 0;
    static inline int targetFrameRate_ = -1;
    static inline bool inFixedStep_ = false;
};

}  // namespace engine
