/*
 * Supplies the counter's real source by passing its calls straight to the engine.
 */
#include "competition/match/find_counter_source.h"

#include "engine/core/random.h"
#include "engine/time/time.h"

namespace {

class RealTimeSource final : public FindCounterSource {
public:
    // Now and WaitMs must share the unscaled clock; otherwise, in a paused game, the waits would
    // end while the measured time stood still, or the reverse.
    double Now() override { return engine::Time::unscaledTimeAsDouble(); }
    engine::Task<> WaitMs(int milliseconds, engine::CancellationToken token) override {
        co_await engine::DelayMs(milliseconds, engine::TimeKind::Unscaled, token);
    }
    int Range(int min, int maxExclusive) override { return engine::Random::Range(min, maxExclusive); }
    float Value() override { return engine::Random::value(); }
};

}  // namespace

std::shared_ptr<FindCounterSource> FindCounterSource::RealTime() { return std::make_shared<RealTimeSource>(); }
