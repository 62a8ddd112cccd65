// Progression arithmetic as pure functions: costs growing by 1.09 a level, experience, stat growth by
// level and stage, the talent cost, the formation grid's race bonds and buffs, and the name lists that
// order towers and cards. 32-bit floats in the order written; costs saturate at the largest 32-bit value.
//   int cost = GrowthFormula::GetCostByLevel(unit.costUpgrade, level);
//   auto buffs = GrowthFormula::GetBuffArgsData(*save.userArray->arrayList, save.userUnit->unitDict.get());
#pragma once

#include <tsl/ordered_map.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/buff_data.h"
#include "core/data/data_table.h"
#include "core/data/game_enums.h"
#include "core/data/unit_args.h"
#include "core/save/formation_grid.h"
#include "core/save/user_unit.h"

class GrowthFormula {
public:
    using FormationArray = FormationGrid<std::optional<std::string>>;
    using FormationBuffs = FormationGrid<std::vector<std::shared_ptr<BuffData>>>;
    using RaceCount = tsl::ordered_map<Race, int>;

    static constexpr int BASE_HP = 200;
    static constexpr int BASE_ATK = 4;
    /// A race bond's buff id is the prefix, the race's name in lower case and the suffix ("bond_elf").
    static constexpr const char* BOND_PREFIX = "bond_";
    static constexpr const char* BOND_SUFFIX = "";
    /// How many units of one race in the formation make a bond.
    static constexpr int BOND_COUNT = 3;

    /// Towers in the order of the tower page.
    static const std::vector<std::string>& TowerList();
    /// The unlock order of towers and card units (the card page's last tie-break).
    static const std::vector<std::string>& UnlockNames();
    /// The card units.
    static const std::vector<std::string>& CardNames();

    /// baseCost at level 1, otherwise ceil(g^(level - 1) × baseCost).
    static int GetCostByLevel(int baseCost, int level);
    /// 75 at level 1, otherwise ceil(g^(level - 1) × 75).
    static int GetTalentCostByLevel(int level);
    /// 20 at level 1, 0 at level 0 and below, otherwise min(20 × level, 100).
    static int GetExpByLevel(int level);
    /// 10 × rank + 10.
    static int MaxLevel(int rank);
    /// ((level - 1) × 0.3 × ((level / 10) × 0.3 + 1) + 1) × baseAtk.
    static float GetPawnAtkByLevel(int level, float baseAtk);
    static float GetPawnHpByLevel(int level, float baseHp);
    /// ((stage - 1) × 0.5 + 1) × baseAtk.
    static float GetAtkByStage(int stage, float baseAtk);
    /// ((stage - 1) × 0.8 + 1) × baseHp.
    static float GetHpByStage(int stage, float baseHp);
    /// trophy / 10 + 1.
    static int GetEnemyLevelByTrophy(int trophy);
    /// baseNum when addnum is 0, otherwise min(baseNum + (level - 1) / addnum, maxnum).
    static int GetBaseNum(int level, int baseNum, int addnum, int maxnum);

    // ---- the formation grid
    /// How many placed units each race has, in order of first appearance (row by row). A unit missing from
    /// the unit table is logged and skipped.
    static RaceCount GetRaceBuffDict(const FormationArray& array);
    static RaceCount GetRaceBuffDict(const FormationArray& array, const DataTable<UnitArgs>& units);
    /// The buffs that reach each cell: the placed units' own buffs by their targets, then the bonds of races
    /// with three or more units. Unknown units and bond ids are logged and skipped. `unitDatas` (the owned
    /// units) is not otherwise needed.
    static FormationBuffs GetBuffArgsData(const FormationArray& array, const UserUnitDict* unitDatas);
    static FormationBuffs GetBuffArgsData(const FormationArray& array, const UserUnitDict* unitDatas,
                                          const DataTable<UnitArgs>& units, const DataTable<BuffData>& buffs);
    /// The display text of a formation buff id; the common fallback text for any other id.
    static std::string GetBuffDisplayName(std::string_view buffName);
    /// The buff id of a race's bond.
    static std::string GetRaceBondId(Race race);

private:
    static float LevelGrowth(int level, float base);
};
