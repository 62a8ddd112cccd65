// The localization keys of the upgrade page's texts (data/localization/<language>/Text.csv).
#pragma once

struct UpgradeTexts {
    static constexpr const char* TITLE = "upgrade/title";
    /// "Level {0}": the base level and each level.
    static constexpr const char* LEVEL = "upgrade/level";
    static constexpr const char* MAX_LEVEL = "upgrade/max_level";
    static constexpr const char* ATTACK = "upgrade/attack";
    static constexpr const char* HEALTH = "upgrade/health";
    static constexpr const char* UPGRADE = "upgrade/upgrade";
    /// "Levels go up to {0} at your rank": the cap the trophy rank sets.
    static constexpr const char* CAP = "upgrade/cap";
    /// The tip of a step at the cap.
    static constexpr const char* TIP_MAX_LEVEL = "tip/upgrade_max_level";
    static constexpr const char* kAll[] = {TITLE, LEVEL, MAX_LEVEL, ATTACK, HEALTH, UPGRADE, CAP, TIP_MAX_LEVEL};
};
