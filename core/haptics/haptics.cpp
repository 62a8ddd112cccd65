/*
 * Checks the stored setting on every request before passing it to Vibrations.
 */
#include "core/haptics/haptics.h"

#include "core/settings/setting_keys.h"
#include "engine/platform/prefs.h"

void Haptics::Haptic(HapticTypes type) {
    if (engine::Prefs::GetInt(SettingKeys::HAPTIC, 1) != 1) return;
    // Handled here because Vibrations::Haptic plays nothing for None.
    if (type == HapticTypes::None) {
        Vibrations::Vibrate();
    } else {
        Vibrations::Haptic(type, false);
    }
}
