// One row of the in-app purchase table.
#pragma once

#include <string>

#include "core/data/game_enums.h"
#include "core/data/record_schema_fwd.h"

/// The in-app product ids.
struct IAPProductNames {
    static constexpr const char* PIGGY_BANK = "piggy_bank";
    static constexpr const char* PASS_SEASON_TIER_1 = "pass_season_tier_1";
    static constexpr const char* PASS_SEASON_TIER_2 = "pass_season_tier_2";
    static constexpr const char* PERMANENT_GAME_SPEED = "permanent_game_speed";
    static constexpr const char* PERMANENT_REMOVE_ADS = "permanent_remove_ads";
};

struct IAPData {
    std::string productID;
    // The default is a real price tag, so a row that sets none reads as US_0_99, not as unpriced.
    PriceTag priceTag = PriceTag::US_0_99;
    // Nothing here derives this from priceTag, so the data must set both.
    float priceUSD = 0;

    static const RecordSchema<IAPData>& Schema();
};
