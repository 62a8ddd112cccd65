/*
 * Vibrate, OneShot and Waveform check their arguments first: a refused request leaves a warning in
 * the log and no record. An accepted one becomes a VibrationRecord that goes through Keep into the
 * one shared list. Cancel has nothing to check and is recorded as an entry of its own, leaving
 * earlier entries in place.
 */
#include "engine/platform/vibration.h"

#include <numeric>

#include "engine/core/log.h"
#include "engine/time/reset_on_engine_reset.h"
#include "engine/time/time.h"

namespace engine {

namespace {
struct VibrationState {
    std::vector<VibrationRecord> records;
};
VibrationState& St() {
    static ResetOnEngineReset<VibrationState> s;
    return *s;
}

// Stamps the time here, over whatever the caller set. Erasing before the push keeps the list
// within its bound: request 257 drops the first.
void Keep(VibrationRecord r) {
    r.time = Time::unscaledTime();
    auto& list = St().records;
    if (list.size() >= Vibration::kMaxRecords) list.erase(list.begin());
    list.push_back(std::move(r));
}

// Zero fails here, although Waveform takes it as the strength of a silent step.
bool ValidAmplitude(int a) { return a == Vibration::kDefaultAmplitude || (a >= 1 && a <= 255); }
}  // namespace

void Vibration::Vibrate(int64_t milliseconds) {
    if (milliseconds <= 0) {
        Log::Warning("vibration of {} ms ignored", milliseconds);
        return;
    }
    Log::Info("vibrate {} ms", milliseconds);
    VibrationRecord r;
    r.kind = VibrationKind::Plain;
    r.durationMs = milliseconds;
    Keep(std::move(r));
}

void Vibration::OneShot(int64_t milliseconds, int amplitude) {
    if (milliseconds <= 0 || !ValidAmplitude(amplitude)) {
        Log::Warning("one-shot vibration of {} ms at amplitude {} ignored", milliseconds, amplitude);
        return;
    }
    Log::Info("vibrate one-shot {} ms at amplitude {}", milliseconds, amplitude);
    VibrationRecord r;
    r.kind = VibrationKind::OneShot;
    r.durationMs = milliseconds;
    r.amplitude = amplitude;
    Keep(std::move(r));
}

void Vibration::Waveform(std::vector<int64_t> timings, std::vector<int> amplitudes, int repeat) {
    // The size is cast to int because comparing -1 with an unsigned size would turn it into a huge
    // number. Four timings allow a repeat of -1 to 3.
    bool ok = !timings.empty() && (amplitudes.empty() || amplitudes.size() == timings.size()) && repeat >= -1 &&
              repeat < static_cast<int>(timings.size());
    for (auto t : timings) ok = ok && t >= 0;
    for (int a : amplitudes) ok = ok && a >= 0 && a <= 255;
    if (!ok) {
        Log::Warning("waveform vibration ignored: {} timings, {} amplitudes, repeat {}", timings.size(),
                     amplitudes.size(), repeat);
        return;
    }
    VibrationRecord r;
    r.kind = VibrationKind::Waveform;
    // The int64_t start value makes the sum 64-bit; a plain 0 would add up in int.
    r.durationMs = std::accumulate(timings.begin(), timings.end(), int64_t{0});
    r.repeat = repeat;
    Log::Info("vibrate waveform: {} steps, {} ms, repeat {}", timings.size(), r.durationMs, repeat);
    // Moved only after the sum and the log line have read the timings.
    r.timings = std::move(timings);
    r.amplitudes = std::move(amplitudes);
    Keep(std::move(r));
}

void Vibration::Cancel() {
    Log::Info("vibration cancelled");
    VibrationRecord r;
    r.kind = VibrationKind::Cancel;
    Keep(std::move(r));
}

// This is the live list, so a later request or a clear invalidates iterators into it.
const std::vector<VibrationRecord>& Vibration::recorded() { return St().records; }
void Vibration::ClearRecorded() { St().records.clear(); }

}  // namespace engine
