// The game stopwatch of the analytics hub. It runs on the frame loop's unscaled clock, which only moves
// forward, so a change of the device's clock or time zone never skews a game's length.
//   timer.Start(); ... timer.Stop(); int ms = timer.GetDuration();
#pragma once

#include <optional>

class AnalyticsGameTimer {
public:
    enum class TimerStatus { Started = 0, Stopped = 1, Paused = 2 };

    /// Started; the start is now; pause time and duration are zero.
    void Start();
    /// Stopped; the duration is now minus the start less the pauses, or 0 without a start or when no time
    /// has passed.
    void Stop();
    /// The duration in whole milliseconds; the smallest int when it does not fit.
    int GetDuration() const;
    std::optional<TimerStatus> status() const { return _timerStatus; }

private:
    std::optional<double> _startTime;
    double _pauseDuration = 0;
    double _duration = 0;
    std::optional<TimerStatus> _timerStatus;
};
