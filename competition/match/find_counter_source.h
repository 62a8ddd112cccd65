// What the players-found counter (MatchViewFind) reads and waits on: a clock, waits in milliseconds and the
// random draws. The view's own source runs on real (unscaled) time, so the count ends even while the game is
// paused, and draws from the engine's shared random source; tests hand it a fake one.
#pragma once

#include <memory>

#include "engine/task/cancellation.h"
#include "engine/task/task.h"

class FindCounterSource {
public:
    virtual ~FindCounterSource() = default;
    /// Seconds of the counter's clock.
    virtual double Now() = 0;
    /// Waits `milliseconds` of that clock; ends with OperationCanceled once `token` is cancelled.
    virtual engine::Task<> WaitMs(int milliseconds, engine::CancellationToken token) = 0;
    /// An integer from min to maxExclusive - 1 (min when the range is empty).
    virtual int Range(int min, int maxExclusive) = 0;
    /// A value from 0 to 1.
    virtual float Value() = 0;

    /// Real time and the engine's shared random source.
    static std::shared_ptr<FindCounterSource> RealTime();
};
