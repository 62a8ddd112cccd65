// The vibrator. This desktop build has no motor: every request is checked like a phone's vibrator
// would check it, logged, and kept in a list that tests and debug screens read.
//   engine::Vibration::Vibrate(40);                        // plain, 40 ms
//   engine::Vibration::OneShot(20, 40);                    // 20 ms at amplitude 40 (1..255, -1 default)
//   engine::Vibration::Waveform({0, 20, 40, 30}, {0, 120, 0, 255});   // off/on times with amplitudes
//   for (auto& v : engine::Vibration::recorded()) ...
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

enum class VibrationKind { Plain, OneShot, Waveform, Cancel };

struct VibrationRecord {
    VibrationKind kind = VibrationKind::Plain;
    int64_t durationMs = 0;        // Plain, OneShot; total of the timings for Waveform
    int amplitude = -1;            // OneShot; -1 is the device default
    std::vector<int64_t> timings;  // Waveform: alternating off and on times, off first
    std::vector<int> amplitudes;   // Waveform: one per timing (empty: on/off only)
    int repeat = -1;               // Waveform: index to repeat from, -1 for none
    float time = 0;                // unscaled time of the request
};

class Vibration {
public:
    static constexpr int kDefaultAmplitude = -1;
    /// At most this many requests are kept (the oldest go first).
    static constexpr size_t kMaxRecords = 256;

    /// Vibrates once for `milliseconds` at the default strength.
    static void Vibrate(int64_t milliseconds);
    /// Vibrates once for `milliseconds` at `amplitude` (1..255, or -1 for the default).
    static void OneShot(int64_t milliseconds, int amplitude);
    /// Plays a pattern; `amplitudes` is empty or as long as `timings`; `repeat` is -1 or an index.
    static void Waveform(std::vector<int64_t> timings, std::vector<int> amplitudes = {}, int repeat = -1);
    /// Stops a running vibration.
    static void Cancel();
    /// Whether the device has a vibrator (never on this desktop build; requests are still recorded).
    static bool hasVibrator() { return false; }

    /// Every request kept so far, oldest first (cleared by ResetEngine).
    static const std::vector<VibrationRecord>& recorded();
    static void ClearRecorded();
};

}  // namespace engine
