/*
 * Holds the fixed name lists and the curves that turn a level, rank, stage or trophy count into
 * costs, experience and stats. The functions keep no state. Integer steps are widened to 64 bits
 * before subtracting, so extreme levels don't overflow.
 */
#include "core/growth_formula.h"

#include <algorithm>
#include <cstdint>

#include "core/formula_math.h"

const std::vector<std::string>& GrowthFormula::TowerList() {
    static const std::vector<std::string> list{"tower_1", "tower_2", "tower_3", "tower_4", "tower_5",
                                               "tower_6", "tower_7", "tower_8", "tower_9", "tower_10"};
    return list;
}

// The ten towers interleaved with fourteen pawns; the order is part of the data, so keep it when
// editing.
const std::vector<std::string>& GrowthFormula::UnlockNames() {
    static const std::vector<std::string> list{
        "tower_1",     "tower_2",   "tower_3", "footman",       "elf_archer",    "goblin_bomber",
        "bowman",      "acolyte",   "tower_4", "spearman",      "tower_5",       "merfolk_guard",
        "tower_6",     "night_elf", "tower_7", "paladin",       "goblin_raider", "tower_8",
        "tide_caller", "elf_druid", "tower_9", "goblin_shaman", "rock_golem",    "tower_10",
    };
    return list;
}

// Starts with the fourteen pawns of UnlockNames in another order, then adds four that are not in
// that list: crossbowman, imp_thrower, merfolk_lancer and elf_ranger.
const std::vector<std::string>& GrowthFormula::CardNames() {
    static const std::vector<std::string> list{
        "footman",       "bowman",        "acolyte",     "spearman",      "elf_archer",     "goblin_bomber",
        "night_elf",     "merfolk_guard", "paladin",     "goblin_raider", "elf_druid",      "tide_caller",
        "goblin_shaman", "rock_golem",    "crossbowman", "imp_thrower",   "merfolk_lancer", "elf_ranger",
    };
    return list;
}

int GrowthFormula::GetCostByLevel(int baseCost, int level) {
    // Level 1 returns the integer itself, without a float conversion that would round large costs.
    if (level == 1) return baseCost;
    return formula::CeilToInt(formula::GrowthPow(static_cast<int64_t>(level) - 1) * static_cast<float>(baseCost));
}

// The same curve as GetCostByLevel with a base of 75.
int GrowthFormula::GetTalentCostByLevel(int level) {
    if (level == 1) return 75;
    return formula::CeilToInt(formula::GrowthPow(static_cast<int64_t>(level) - 1) * 75.0f);
}

int GrowthFormula::GetExpByLevel(int level) {
    if (level == 1) return 20;
    if (level <= 0) return 0;
    // Grows by 20 a level up to 100: level 3 gives 60, level 5 and above give 100.
    return static_cast<int>(std::min<int64_t>(20 * static_cast<int64_t>(level), 100));
}

int GrowthFormula::MaxLevel(int rank) { return formula::Saturate(10 * static_cast<int64_t>(rank) + 10); }

// Grows faster than linearly, because the tier factor rises with level too. Level 1 returns the
// base, as steps is 0. Level 11 with base 100: steps 3, tier 1.33, so about 499.
float GrowthFormula::LevelGrowth(int level, float base) {
    float steps = static_cast<float>(static_cast<int64_t>(level) - 1) * 0.3f;
    float tier = (static_cast<float>(level) / 10.0f) * 0.3f + 1.0f;
    return (steps * tier + 1.0f) * base;
}

float GrowthFormula::GetPawnAtkByLevel(int level, float baseAtk) { return LevelGrowth(level, baseAtk); }

float GrowthFormula::GetPawnHpByLevel(int level, float baseHp) { return LevelGrowth(level, baseHp); }

// Adds half the base per stage after the first: stage 3 doubles it. GetHpByStage adds 0.8 instead,
// so stage 3 gives 2.6 times the base.
float GrowthFormula::GetAtkByStage(int stage, float baseAtk) {
    return (static_cast<float>(static_cast<int64_t>(stage) - 1) * 0.5f + 1.0f) * baseAtk;
}

float GrowthFormula::GetHpByStage(int stage, float baseHp) {
    return (static_cast<float>(static_cast<int64_t>(stage) - 1) * 0.8f + 1.0f) * baseHp;
}

// One level per ten full trophies, starting at 1: 9 trophies give 1, 25 give 3.
int GrowthFormula::GetEnemyLevelByTrophy(int trophy) { return formula::Saturate(trophy / 10 + int64_t{1}); }

int GrowthFormula::GetBaseNum(int level, int baseNum, int addnum, int maxnum) {
    // Avoids dividing by zero; maxnum is not applied on this path.
    if (addnum == 0) return baseNum;
    // Adds one for every addnum levels gained: base 2, addnum 3, level 7 gives 2 + 6 / 3 = 4.
    int64_t grown = baseNum + (static_cast<int64_t>(level) - 1) / addnum;
    return formula::Saturate(std::min<int64_t>(grown, maxnum));
}
