/*
 * Computes costs, experience, stat growth and formation buffs; the arithmetic depends on its
 * arguments alone. The grid functions without table parameters fetch the unit and buff tables from
 * GameData and hand them to the overloads that do the work. Buff collection runs in two passes:
 * the first walks the grid, counts races and hands out the units' own buffs, and the second adds
 * race bonds, which need the finished counts. The result shares BuffData objects with the buff
 * table instead of copying them, so changing one through a cell would change it everywhere.
 */
#include "core/rules/growth_formula.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <utility>

#include "core/data/game_data.h"
#include "core/data/text_parse.h"
#include "core/rules/formula_math.h"
#include "engine/core/log.h"

const std::vector<std::string>& GrowthFormula::TowerList() {
    static const std::vector<std::string> list{"tower_1", "tower_2", "tower_3", "tower_4", "tower_5",
                                               "tower_6", "tower_7", "tower_8", "tower_9", "tower_10"};
    return list;
}

const std::vector<std::string>& GrowthFormula::UnlockNames() {
    static const std::vector<std::string> list{
        "tower_1",     "tower_2",   "tower_3", "footman",       "elf_archer",    "goblin_bomber",
        "bowman",      "acolyte",   "tower_4", "spearman",      "tower_5",       "merfolk_guard",
        "tower_6",     "night_elf", "tower_7", "paladin",       "goblin_raider", "tower_8",
        "tide_caller", "elf_druid", "tower_9", "goblin_shaman", "rock_golem",    "tower_10",
    };
    return list;
}

const std::vector<std::string>& GrowthFormula::CardNames() {
    static const std::vector<std::string> list{
        "spearman",      "elf_archer",     "goblin_bomber", "night_elf",     "merfolk_guard", "paladin",
        "goblin_raider", "elf_druid",      "tide_caller",   "goblin_shaman", "rock_golem",    "crossbowman",
        "imp_thrower",   "merfolk_lancer", "elf_ranger",    "demon_brute",   "ice_mage",      "hellhound",
    };
    return list;
}

// For a base cost of 100 at level 3 this is 1.09^2 × 100 = 118.81, rounded up to 119. The level is
// widened before the subtraction so that even the smallest int does not overflow.
int GrowthFormula::GetCostByLevel(int baseCost, int level) {
    // Level 1 bypasses the float path, so a cost above 2^24, which a 32-bit float may not hold
    // exactly, comes back unchanged.
    if (level == 1) return baseCost;
    return formula::CeilToInt(formula::GrowthPow(static_cast<int64_t>(level) - 1) * static_cast<float>(baseCost));
}

int GrowthFormula::GetTalentCostByLevel(int level) {
    if (level == 1) return 75;
    return formula::CeilToInt(formula::GrowthPow(static_cast<int64_t>(level) - 1) * 75.0f);
}

int GrowthFormula::GetExpByLevel(int level) {
    if (level == 1) return 20;
    if (level <= 0) return 0;
    // The product is taken in 64 bits so that a huge level cannot overflow before the cap applies.
    // Level 4 gives 80; from level 5 on the result stays at 100.
    return static_cast<int>(std::min<int64_t>(20 * static_cast<int64_t>(level), 100));
}

int GrowthFormula::MaxLevel(int rank) { return formula::Saturate(10 * static_cast<int64_t>(rank) + 10); }

// Both pawn stats share this curve. At level 1 steps is 0 and the base comes back unchanged; at
// level 11 steps is 3 and tier is 1.33, so the factor is 3 × 1.33 + 1 = 4.99. The level is divided
// as a float, so growth does not jump every ten levels.
float GrowthFormula::LevelGrowth(int level, float base) {
    float steps = static_cast<float>(static_cast<int64_t>(level) - 1) * 0.3f;
    float tier = (static_cast<float>(level) / 10.0f) * 0.3f + 1.0f;
    return (steps * tier + 1.0f) * base;
}

float GrowthFormula::GetPawnAtkByLevel(int level, float baseAtk) { return LevelGrowth(level, baseAtk); }

float GrowthFormula::GetPawnHpByLevel(int level, float baseHp) { return LevelGrowth(level, baseHp); }

float GrowthFormula::GetAtkByStage(int stage, float baseAtk) {
    return (static_cast<float>(static_cast<int64_t>(stage) - 1) * 0.5f + 1.0f) * baseAtk;
}

float GrowthFormula::GetHpByStage(int stage, float baseHp) {
    return (static_cast<float>(static_cast<int64_t>(stage) - 1) * 0.8f + 1.0f) * baseHp;
}

// Integer division drops the remainder: 0 to 9 trophies give level 1, 10 give level 2 and 25 give
// level 3.
int GrowthFormula::GetEnemyLevelByTrophy(int trophy) { return formula::Saturate(trophy / 10 + int64_t{1}); }

int GrowthFormula::GetBaseNum(int level, int baseNum, int addnum, int maxnum) {
    // Guards the division below; the base is returned as it is, without the maxnum cap.
    if (addnum == 0) return baseNum;
    // One more is added per addnum full levels above the first. With baseNum 2, addnum 3 and level
    // 7 this is 2 + 6 / 3 = 4, which a maxnum of 3 then cuts to 3.
    int64_t grown = baseNum + (static_cast<int64_t>(level) - 1) / addnum;
    return formula::Saturate(std::min<int64_t>(grown, maxnum));
}

namespace {

// An absent name and an empty one both mean a free cell.
bool Occupied(const std::optional<std::string>& cell) { return cell.has_value() && !cell->empty(); }

// The pointer is borrowed from the table and must not outlive its entry. An entry holding null is
// treated like a missing one.
const UnitArgs* FindUnit(const DataTable<UnitArgs>& units, const std::string& name, int row, int column) {
    auto it = units.find(name);
    if (it == units.end() || !it->second) {
        engine::Log::Error("formation cell ({}, {}) holds '{}', which is not in the unit table: skipped", row, column,
                           name);
        return nullptr;
    }
    return it->second.get();
}

void Count(GrowthFormula::RaceCount& count, Race race) {
    auto it = count.find(race);
    if (it == count.end()) {
        count.insert({race, 1});
    } else {
        // This map's iterator exposes its second member as const, so the count has to be changed
        // through value().
        it.value() += 1;
    }
}

}  // namespace

std::string GrowthFormula::GetRaceBondId(Race race) {
    std::string name(EnumName(race));
    // The cast to unsigned char is required because tolower is undefined for negative char values.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return BOND_PREFIX + name + BOND_SUFFIX;
}

GrowthFormula::RaceCount GrowthFormula::GetRaceBuffDict(const FormationArray& array) {
    return GetRaceBuffDict(array, GameData::AllUnit());
}

GrowthFormula::RaceCount GrowthFormula::GetRaceBuffDict(const FormationArray& array, const DataTable<UnitArgs>& units) {
    RaceCount count;
    for (int r = 0; r < kFormationRows; ++r)
        for (int c = 0; c < kFormationColumns; ++c) {
            const auto& cell = array[r][c];
            if (!Occupied(cell)) continue;
            if (const UnitArgs* unit = FindUnit(units, *cell, r, c)) Count(count, unit->race);
        }
    return count;
}

GrowthFormula::FormationBuffs GrowthFormula::GetBuffArgsData(const FormationArray& array,
                                                             const UserUnitDict* unitDatas) {
    return GetBuffArgsData(array, unitDatas, GameData::AllUnit(), GameData::AllBuff());
}

GrowthFormula::FormationBuffs GrowthFormula::GetBuffArgsData(const FormationArray& array,
                                                             const UserUnitDict* /*unitDatas*/,
                                                             const DataTable<UnitArgs>& units,
                                                             const DataTable<BuffData>& buffs) {
    FormationBuffs result;
    RaceCount count;
    // The race of each placed unit that was found, for the bonds.
    std::optional<Race> races[kFormationRows][kFormationColumns];

    for (int r = 0; r < kFormationRows; ++r)
        for (int c = 0; c < kFormationColumns; ++c) {
            const auto& cell = array[r][c];
            if (!Occupied(cell)) continue;
            const UnitArgs* unit = FindUnit(units, *cell, r, c);
            if (!unit) continue;
            // Counting comes before the buff list check, so a unit without buffs of its own still
            // counts towards its race's bond.
            Count(count, unit->race);
            races[r][c] = unit->race;
            if (unit->buffList.empty()) continue;
            for (std::string_view id : SplitText(unit->buffList, "&")) {
                auto found = buffs.find(std::string(id));
                // An id with no usable table entry is passed over; the unit's remaining ids are
                // still handled.
                if (found == buffs.end() || !found->second) continue;
                const std::shared_ptr<BuffData>& buff = found->second;
                switch (buff->buffTarget) {
                    case BuffTarget::Self:
                        result[r][c].push_back(buff);
                        break;
                    case BuffTarget::All:
                        // Reaches all cells, free ones included. Two units carrying the same buff
                        // add it twice, as nothing here merges duplicates.
                        for (auto& row : result)
                            for (auto& target : row) target.push_back(buff);
                        break;
                    case BuffTarget::Select:
                        for (const Vector2Int& offset : buff->buffTargetList) {
                            // Offsets are relative to the carrier, x along rows and y along
                            // columns. From row 0, column 1, the offset (1, -1) reaches row 1,
                            // column 0, while (-1, 0) leaves the grid and is dropped.
                            int tr = r + offset.x;
                            int tc = c + offset.y;
                            if (tr < 0 || tr >= kFormationRows || tc < 0 || tc >= kFormationColumns) continue;
                            result[tr][tc].push_back(buff);
                        }
                        break;
                }
            }
        }

    for (const auto& [race, n] : count) {
        // The threshold is a minimum, not a step: three, four or six units of a race all yield the
        // bond once.
        if (n < BOND_COUNT) continue;
        std::string bondId = GetRaceBondId(race);
        auto found = buffs.find(bondId);
        if (found == buffs.end() || !found->second) {
            engine::Log::Error("the bond buff '{}' is not in the buff table: skipped", bondId);
            continue;
        }
        const std::shared_ptr<BuffData>& bond = found->second;
        // Select offsets need a carrier's cell to start from, and a bond belongs to a race, not to
        // a cell.
        if (bond->buffTarget == BuffTarget::Select) continue;
        for (int r = 0; r < kFormationRows; ++r)
            for (int c = 0; c < kFormationColumns; ++c) {
                // Bonds go only to cells whose unit was found in the table. A Self bond is
                // narrowed further to units of its own race; an All bond reaches the other races
                // too.
                if (!races[r][c]) continue;
                if (bond->buffTarget == BuffTarget::Self && *races[r][c] != race) continue;
                result[r][c].push_back(bond);
            }
    }
    return result;
}

std::string GrowthFormula::GetBuffDisplayName(std::string_view buffName) {
    static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
        {"form_shield_wall", "Shield Wall"},
        {"form_volley", "Volley"},
        {"form_blessing", "Blessing"},
        {"form_war_cry", "War Cry"},
        {"form_focus", "Focus"},
        {"form_haste", "Haste"},
        {"form_guard", "Guard"},
        {"form_inspire", "Inspire"},
        {"form_frost", "Frost Aura"},
        {"form_giant", "Giant"},
        {"form_fury", "Fury"},
        {"form_tide", "Tide"},
    };
    for (const auto& [id, text] : kNames)
        if (id == buffName) return std::string(text);
    return kCommonFallbackText;
}
