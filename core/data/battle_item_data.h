// The relic items of a battle run (a data asset): what each item does and when a chest may give it.
//   const auto& items = GameData::AllBattleItemData().dictBattleItem;
//   if (auto it = items.find("relic_war_drum"); it != items.end()) ...
#pragma once

#include <tsl/ordered_map.h>

#include <memory>
#include <string>
#include <vector>

#include "core/data/game_enums.h"
#include "core/data/record_schema_fwd.h"

/// One condition for an item to come out of a chest.
struct SpawnCondition {
    ConditionType conditionType = ConditionType::SpecificRoom;
    BattleSpecialType requiredRoom = BattleSpecialType::Spring;
    PawnType requiredUnit = PawnType::Shields;

    static const RecordSchema<SpawnCondition>& Schema();
};

struct BattleItemArgs {
    std::string itemId;
    std::string itemName;  // the key; unique in the asset
    std::string itemDescription;
    std::string itemIcon;
    std::vector<SpawnCondition> spawnConditions;  // all must hold; empty = always
    BattleItemType itemType = BattleItemType::Special;
    SpecialItemType specialType = SpecialItemType::CoinDrop;
    int specialValue = 0;
    UnitBuffType unitBuffType = UnitBuffType::AllUnits;
    PawnType targetPawnType = PawnType::Shields;
    bool affectRangeUnits = false;
    PropertyStats buffProperty = PropertyStats::None;
    int buffValue = 0;
    UnitBuffType unitEnemyBuffType = UnitBuffType::AllUnits;
    PawnType enemyPawnType = PawnType::Shields;
    bool affectEnemyRangeUnits = false;
    PropertyStats debuffProperty = PropertyStats::None;
    int debuffValue = 0;

    static const RecordSchema<BattleItemArgs>& Schema();
};

struct AllBattleItem {
    std::vector<std::shared_ptr<BattleItemArgs>> listBattleItem;
    /// `listBattleItem` by `itemName` (built by Init, not stored in the asset).
    tsl::ordered_map<std::string, std::shared_ptr<BattleItemArgs>> dictBattleItem;

    /// Indexes `listBattleItem` by `itemName`; throws std::runtime_error when a name repeats.
    void Init();
    static const RecordSchema<AllBattleItem>& Schema();
};
