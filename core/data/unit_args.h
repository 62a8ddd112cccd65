// One row of the unit table: a unit's stats, buffs, costs and effects.
//   const auto& unit = GameData::AllUnit().at("knight");   // std::shared_ptr<UnitArgs>
//   for (const auto& buff : unit->GetBuffList()) ...
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/data/game_enums.h"
#include "core/data/record_schema_fwd.h"

struct BuffData;

struct UnitArgs {
    int index = 0;
    std::string unitName;
    std::string unitDisplayName;
    std::string unitDesc;
    Rarity rarity{};
    UnitType unitType = UnitType::My;
    Race race = Race::Human;
    PawnType pawnType = PawnType::Shields;
    std::string buffList;  // buff ids joined by '&'
    int costUnlock = 0;
    int maxLevel = 0;
    bool isRange = false;
    bool isGroup = false;
    float groupRange = 0;
    bool isBeRepel = false;
    int maxHealth = 0;
    float attack = 0;
    float baseMoveSpeed = 0;
    float attackSpeed = 0;
    float range = 0;
    int baseNum = 0;
    int costUpgrade = 0;
    int unlockLevel = 0;
    std::string vfx_fire;
    std::string vfx_beHit;
    std::string vfx_die;
    std::string vfx_blood;
    std::string sfx_fire;
    std::string sfx_beHit;
    std::string sfx_die;

    /// The buff rows named in `buffList`, in order; names missing from the buff table are skipped.
    std::vector<std::shared_ptr<BuffData>> GetBuffList() const;
    static const RecordSchema<UnitArgs>& Schema();
};
