// The localization keys of the tower page's texts (data/localization/<language>/Text.csv).
#pragma once

struct TowerTexts {
    /// The tip of the tower button: the towers are not open yet.
    static constexpr const char* TIP_COMING = "tip/tower_coming";
    static constexpr const char* TITLE = "tower/title";
    /// "Lv. {0}".
    static constexpr const char* LEVEL = "tower/level";
    /// "{0}/{1}": experience against what the next level needs.
    static constexpr const char* EXP = "tower/exp";
    static constexpr const char* UPGRADE = "tower/upgrade";
    static constexpr const char* LOCKED = "tower/locked";
    static constexpr const char* SPEED = "tower/speed";
    static constexpr const char* FIND = "tower/find";
    static constexpr const char* CLOSE = "tower/close";
    static constexpr const char* kAll[] = {TIP_COMING, TITLE, LEVEL, EXP, UPGRADE, LOCKED, SPEED, FIND, CLOSE};
};
