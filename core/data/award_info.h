// One generated award of the award track (the award table is built in code, not read), and the names
// its awards give.
//   for (const AwardInfo& award : GameData::AllAward().at(rank)) ...
#pragma once

#include <string>

#include "core/data/game_enums.h"

struct AwardInfo {
    int index = 0;
    AwardType awardType = AwardType::None;
    std::string name;
    int value = 0;
};

/// The names the award table gives its weather awards; the weather service compares award names with them.
struct WeatherUnlockNames {
    static constexpr const char* RAIN = "weather_rain";
    static constexpr const char* WIND = "weather_wind";
    static constexpr const char* SNOWY = "weather_snowy";
    static constexpr const char* THUNDER = "weather_thunder";
};

/// The card units the award table unlocks at ranks 1 and 2 (the second and third card units of the
/// unlock order).
struct AwardUnitNames {
    static constexpr const char* RANK1_UNIT = "elf_archer";
    static constexpr const char* RANK2_UNIT = "goblin_bomber";
};
