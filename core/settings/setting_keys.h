// The keys of the player's preferences in the device's stored settings (engine::Prefs).
#pragma once

struct SettingKeys {
    static constexpr const char* SOUND = "setting_sound";
    static constexpr const char* MUSIC = "setting_music";
    static constexpr const char* NOTIFICATION = "setting_notification";
    static constexpr const char* HAPTIC = "setting_haptic";
    static constexpr const char* LANGUAGE = "setting_language";
    /// 1 once the player agreed to analytics, -1 after refusing; absent (never asked) counts as refused.
    static constexpr const char* ANALYTICS_CONSENT = "setting_analytics_consent";
};
