#include "core/haptics/vibrations.h"

#include <cstdint>
#include <vector>

#include "engine/platform/vibration.h"

namespace {
// Off/on times (ms) and amplitudes of each feedback kind: light and short for taps, longer and
// stronger as the event gets heavier; success and failure are two pulses.
struct Pattern {
    std::vector<int64_t> timings;
    std::vector<int> amplitudes;
};

const Pattern* PatternOf(HapticTypes type) {
    static const Pattern selection{{0, 10}, {0, 40}};
    static const Pattern success{{0, 20, 60, 30}, {0, 60, 0, 120}};
    static const Pattern warning{{0, 30, 80, 30}, {0, 120, 0, 60}};
    static const Pattern failure{{0, 30, 60, 30, 60, 40}, {0, 120, 0, 140, 0, 200}};
    static const Pattern light{{0, 15}, {0, 60}};
    static const Pattern medium{{0, 25}, {0, 140}};
    static const Pattern heavy{{0, 35}, {0, 255}};
    switch (type) {
        case HapticTypes::Selection:
            return &selection;
        case HapticTypes::Success:
            return &success;
        case HapticTypes::Warning:
            return &warning;
        case HapticTypes::Failure:
            return &failure;
        case HapticTypes::LightImpact:
            return &light;
        case HapticTypes::MediumImpact:
            return &medium;
        case HapticTypes::HeavyImpact:
            return &heavy;
        case HapticTypes::None:
            break;
    }
    return nullptr;
}
}  // namespace

void Vibrations::Vibrate() { engine::Vibration::Vibrate(kDefaultVibrateMs); }

void Vibrations::Haptic(HapticTypes type, bool defaultToRegularVibrate) {
    const Pattern* pattern = defaultToRegularVibrate ? nullptr : PatternOf(type);
    if (!pattern) {
        Vibrate();
        return;
    }
    engine::Vibration::Waveform(pattern->timings, pattern->amplitudes);
}
