// The advertisements a player has left today, per placement. No save section holds it and nothing refills
// it at the daily reset: the rewarded flow does not consult it.
//   UserAdsData data;
//   data.UpdateOrInitializeData();   // every placement with 1
//   data.ResetDaily();               // the placements of AdsManager's limit table at their limit
#pragma once

#include <map>
#include <optional>

#include "core/data/game_enums.h"

class UserAdsData {
public:
    /// Remaining views per placement; absent until UpdateOrInitializeData.
    std::optional<std::map<AdType, int>> adsRemainDict;

    /// The remaining views (an empty map while absent).
    const std::map<AdType, int>& AdsRemainDict() const;
    /// Every placement of AdsManager's limit table back at its limit; the others stay. Nothing without an
    /// AdsManager or before the map exists.
    void ResetDaily();
    /// Creates the map when absent, then adds every placement it lacks (all 26, None included) with 1.
    void UpdateOrInitializeData();
    /// Does nothing.
    void InitData() {}
};
