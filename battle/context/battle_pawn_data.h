// The records that travel through the battle state: one pawn of an army, the talent bonuses of a run and a
// stat buff put on a pawn.
//   auto pawn = std::make_shared<BattlePawnData>();
//   pawn->unitArgs = GameData::AllUnit().at("footman"); pawn->unitName = "footman"; pawn->stage = 1; pawn->lv = 3;
//   auto copy = pawn->Clone();            // the same row, name and buff list object: equal to pawn
// Armies are lists of shared records: a pawn on the field keeps the very record it was made from, so the
// army written back when the party leaves a room holds the same objects.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/data/buff_args_stats.h"
#include "core/data/table_records.h"

using BuffList = std::vector<std::shared_ptr<BuffData>>;

/// One pawn to be put on the field, own or enemy.
class BattlePawnData {
public:
    /// The unit's table row; none for the boss, whose row the battlefield passes separately.
    std::shared_ptr<const UnitArgs> unitArgs;
    std::string unitName;
    int stage = 0;
    int lv = 0;
    /// The buffs the pawn carries; compared by identity, so two pawns never share one by accident.
    std::shared_ptr<BuffList> buffList = std::make_shared<BuffList>();

    BattlePawnData() = default;
    virtual ~BattlePawnData() = default;
    BattlePawnData(const BattlePawnData&) = default;
    BattlePawnData& operator=(const BattlePawnData&) = default;

    /// A copy holding the same row, text and buff list objects (equal to this one).
    std::shared_ptr<BattlePawnData> Clone() const { return std::make_shared<BattlePawnData>(*this); }
    /// A new buff list with the same buffs, for a pawn that must not share this one's list.
    std::shared_ptr<BuffList> CopyBuffList() const {
        return std::make_shared<BuffList>(buffList ? *buffList : BuffList{});
    }

    /// Same record type, same row object, equal name, stage and level, and the same buff list object.
    bool Equals(const BattlePawnData& other) const;
    size_t Hash() const;
    /// The record's type name and its five members, for logs.
    std::string ToString() const;
};

/// Value equality of two possibly missing records (a missing record equals only a missing one).
bool SamePawnData(const std::shared_ptr<const BattlePawnData>& a, const std::shared_ptr<const BattlePawnData>& b);

using PawnArmy = std::vector<std::shared_ptr<BattlePawnData>>;

/// The talent bonuses of one run; in the battle only unitHp and unitAttack are read (added to own pawns).
struct TalentBuff {
    int level = 1;
    float baseAttack = 0, baseHp = 0, unitSpeed = 0, unitAttack = 0, unitAttackSpeed = 0, unitHp = 0;
    float towerAttack = 0, towerAttackSpeed = 0, towerHp = 0, minerSpeed = 0;
    int coin = 0, gem = 0;
};

/// A stat buff put on a pawn for a while (or for good).
struct BattleBuffArgs {
    std::vector<BuffArgsStats> buffArgsStatsList;
    bool isLasting = false;  // the buff runs out
    float lastingTime = 0;   // seconds
};
