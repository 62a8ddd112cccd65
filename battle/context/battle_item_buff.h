// The run's relic summary: what the items held add to the own and enemy units' stats (percent, by unit name
// and stat) and to the run values. Built by the battle-item system; read by pawns, coins and cards.
//   if (const auto* stats = BattleContext::battleItemBuff->StatsOf(false, "footman")) attack += stats->at(Attack);
#pragma once

#include <tsl/ordered_map.h>

#include <optional>
#include <string>
#include <string_view>

#include "core/data/game_enums.h"

class BattleItemBuff {
public:
    using StatMap = tsl::ordered_map<PropertyStats, int>;
    using UnitMap = tsl::ordered_map<std::string, StatMap>;

    /// Own unit name -> stat -> percent.
    UnitMap buffDict;
    /// Enemy unit name -> stat -> percent.
    UnitMap enemyDebuffDict;
    int coin = 0;              // percent added to the coins collected
    int cardCount = 0;         // more cards offered after a won monster room
    int cardRefreshCount = 0;  // more re-rolls per card
    int cardRange = 0;         // hundredths of a world unit added to a card's area
    /// Raised by every Reset: a pointer into the maps taken before it is stale.
    unsigned version = 0;

    /// The four numbers 0 and both maps empty.
    void Reset() {
        ++version;
        buffDict.clear();
        enemyDebuffDict.clear();
        coin = cardCount = cardRefreshCount = cardRange = 0;
    }
    /// The stat map of one unit of a side (own: buffDict, enemy: enemyDebuffDict), or null when the run's
    /// summary has no entry for it.
    const StatMap* StatsOf(bool isEnemy, std::string_view unitName) const {
        const UnitMap& map = isEnemy ? enemyDebuffDict : buffDict;
        auto it = map.find(std::string(unitName));
        return it == map.end() ? nullptr : &it->second;
    }
};
