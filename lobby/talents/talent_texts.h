// The localization keys of the talent page's texts (data/localization/<language>/Text.csv).
#pragma once

#include <string>

#include "core/data/enum_info.h"
#include "core/data/game_enums.h"

struct TalentTexts {
    /// A talent's description: TYPE_PREFIX + the type in lower case ("talent/add_unit_atk"), a format of the
    /// amount ("Unit attack +{0}"); the tower and miner talents add SUFFIX after it, an unlock talent names
    /// the unit instead ("Unlocks {0}").
    static constexpr const char* TYPE_PREFIX = "talent/";
    static constexpr const char* SUFFIX = "talent/suffix_percent";
    static constexpr const char* TITLE = "talent/title";
    /// "{0} of {1} bought".
    static constexpr const char* PROGRESS = "talent/progress";
    /// "Attack +{0}   Health +{1}": what the bought talents give every battle.
    static constexpr const char* TOTAL = "talent/total";
    static constexpr const char* BUY = "talent/buy";
    static constexpr const char* BOUGHT = "talent/bought";
    static constexpr const char* LOCKED = "talent/locked";
    static constexpr const char* CLOSE = "talent/close";
    static constexpr const char* kAll[] = {SUFFIX, TITLE, PROGRESS, TOTAL, BUY, BOUGHT, LOCKED, CLOSE};

    /// The description key of a talent type.
    static std::string TypeKey(TalentType type) {
        std::string name(EnumName(type));
        for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        return TYPE_PREFIX + name;
    }
};
