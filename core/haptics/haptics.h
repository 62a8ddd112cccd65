// Haptic feedback that honours the player's haptic setting (on unless switched off).
//   Haptics::Haptic(HapticTypes::LightImpact);
#pragma once

#include "core/haptics/vibrations.h"

class Haptics {
public:
    /// Plays `type` on the vibrator when the player's haptic setting is on; `None` is the plain vibration.
    static void Haptic(HapticTypes type);
};
