// The device's haptics: the plain vibration, one-shot vibrations of three strengths and a fixed waveform
// for each feedback kind, played on the vibrator service (Vibrator::Device()). Below platform level 26 the
// effects fall back to the calls that level has: a one-shot becomes the plain vibrate of the same length, a
// waveform the older pattern call with the same timings and no amplitudes.
//   Vibrations::Haptic(HapticTypes::LightImpact, false);
//   Vibrations::Vibrate();
// Game code goes through Haptics::Haptic, which honours the player's vibration setting.
#pragma once

#include <cstdint>
#include <vector>

/// The kinds of haptic feedback.
enum class HapticTypes {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    None = 7
};

class Vibrations {
public:
    static constexpr bool canVibrate = true;
    static constexpr int64_t LightDuration = 20;
    static constexpr int64_t MediumDuration = 40;
    static constexpr int64_t HeavyDuration = 80;
    static constexpr int LightAmplitude = 40;
    static constexpr int MediumAmplitude = 120;
    static constexpr int HeavyAmplitude = 255;

    /// A waveform: alternating off and on times in milliseconds (off first), one amplitude per step.
    struct Pattern {
        std::vector<int64_t> timings;
        std::vector<int> amplitudes;
    };
    static const Pattern& LightImpactPattern();
    static const Pattern& MediumImpactPattern();
    static const Pattern& HeavyImpactPattern();
    static const Pattern& SuccessPattern();
    static const Pattern& WarningPattern();
    static const Pattern& FailurePattern();

    /// A one-shot of MediumDuration through the plain vibrate call.
    static void Vibrate();
    /// With `defaultToRegularVibrate`, the device's default vibration whatever the type; otherwise the type's
    /// effect (Selection: a light one-shot; the others: their waveform, played once). None and values above
    /// HeavyImpact do nothing.
    static void Haptic(HapticTypes type, bool defaultToRegularVibrate);
    /// Cancels a running vibration.
    static void ClearAllVibration();
    /// The platform level, read once from the vibrator service and kept (a new vibrator is asked again).
    static int sdkVersion();
};
