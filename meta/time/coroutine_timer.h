// Small timers that a component runs on itself: they stop when that component is disabled (its object
// deactivated, also through a parent) or destroyed, and can be stopped through their handle.
//   CoroutineTimer::Start(*this, 1.0f, [this] { ShowPrompt(); });            // 1 s of game time
//   auto every = CoroutineTimer::Start(*this, 0.5f, /*repeat=*/true, blink);  // every 0.5 s, until stopped
//   CoroutineTimer::StartRealtime(*this, 1.0f, done);                        // 1 s, also while paused
//   every.Stop();
// Game-time timers slow down, speed up and stand still with the time scale; real-time ones do not. A
// missing callback is skipped. Everything runs in the frame loop's task phase.
#pragma once

#include <functional>
#include <memory>

namespace engine {
class Component;
}

class CoroutineTimer {
public:
    /// A running timer; copies refer to the same timer. An empty handle does nothing.
    class Handle {
    public:
        /// Stops the timer (its callback does not run again).
        void Stop();
        /// True until the timer has finished or was stopped.
        bool IsRunning() const;

    private:
        friend class CoroutineTimer;
        struct State;
        std::shared_ptr<State> state_;
    };

    /// Calls `callback` at the end of the current frame.
    static Handle NextFrame(engine::Component& owner, std::function<void()> callback);
    /// Calls `callback` after `duration` seconds of game time; with `repeat`, again every `duration`.
    static Handle Start(engine::Component& owner, float duration, bool repeat, std::function<void()> callback);
    static Handle Start(engine::Component& owner, float duration, std::function<void()> callback) {
        return Start(owner, duration, false, std::move(callback));
    }
    /// Calls `callback` in the first frame in which `time` seconds of real time have passed.
    static Handle StartRealtime(engine::Component& owner, float time, std::function<void()> callback);

private:
    enum class Kind { EndOfFrame, GameTime, RealTime };
    static Handle Run(engine::Component& owner, Kind kind, float duration, bool repeat, std::function<void()> callback);
};
