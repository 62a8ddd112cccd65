// The device's haptics as the game asks for them: one plain vibration, or a short pattern per feedback kind.
// Everything goes to the engine's vibration service (which logs and records on this desktop build).
//   Vibrations::Haptic(HapticTypes::LightImpact, false);
//   Vibrations::Vibrate();
#pragma once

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
    /// How long the plain vibration lasts, in milliseconds.
    static constexpr int kDefaultVibrateMs = 400;

    /// Plays the device's plain vibration once.
    static void Vibrate();
    /// Plays the pattern kept for `type`; with `defaultToRegularVibrate` (or for a type without a pattern)
    /// the plain vibration instead.
    static void Haptic(HapticTypes type, bool defaultToRegularVibrate);
};
