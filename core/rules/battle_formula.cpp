/*
 * Stateless battle arithmetic: pawn stats, rewards, costs and rarity rolls. The pawn stats share
 * BonusFactor, which turns percentages into one multiplier. Several integer formulas work in 64
 * bits and go through Saturate, so that large inputs don't overflow int midway.
 */
#include "core/rules/battle_formula.h"

#include <algorithm>
#include <cfloat>
#include <cstdint>

#include "core/rules/formula_math.h"
#include "core/rules/growth_formula.h"
#include "engine/core/random.h"

// The two percentages add up rather than compound: 20 and 30 give 1.5, not 1.56. A sum of -100
// gives 0, and anything lower turns negative.
float BattleFormula::BonusFactor(float otherArgs, float globalBuff) {
    return (1.0f + globalBuff / 100.0f) + otherArgs / 100.0f;
}

float BattleFormula::GetPawnAttack(float baseAttack, float otherArgs, float globalBuff) {
    return baseAttack * BonusFactor(otherArgs, globalBuff);
}

float BattleFormula::GetPawnHp(float baseHp, float otherArgs, float globalBuff) {
    return baseHp * BonusFactor(otherArgs, globalBuff);
}

float BattleFormula::GetPawnMoveSpeed(float baseMoveSpeed, float otherArgs, float globalBuff) {
    return baseMoveSpeed * BonusFactor(otherArgs, globalBuff);
}

float BattleFormula::GetPawnAttackRange(float baseAttackRange, float otherArgs, float globalBuff) {
    return baseAttackRange * BonusFactor(otherArgs, globalBuff);
}

float BattleFormula::GetPawnAttackSpeed(float baseAttackSpeed, float otherArgs, float globalBuff) {
    if (baseAttackSpeed == 0.0f) return 0.0f;
    float factor = BonusFactor(otherArgs, globalBuff);
    // Written as a negation so that NaN is caught along with zero and negative factors.
    if (!(factor > 0.0f)) return FLT_MAX;
    return 1.0f / ((1.0f / baseAttackSpeed) * factor);
}

engine::Vec3 BattleFormula::GetUnitLimitedPosition(engine::Vec3 position) {
    return {std::clamp(position.x, kUnitBounds.xRangeLeft, kUnitBounds.xRangeRight),
            std::clamp(position.y, kUnitBounds.yRangeDown, kUnitBounds.yRangeUp), position.z};
}

// Level 1 has growth exponent 0. Widening before the subtraction keeps the smallest int from
// overflowing.
float BattleFormula::DropCoin(int levelID) {
    return formula::GrowthPow(static_cast<int64_t>(levelID) - 1) * engine::Random::Range(0.9f, 1.1f);
}

int BattleFormula::VictoryReward(int currentLevelID, bool isWin, float fill) {
    float a = formula::GrowthPow(currentLevelID) * static_cast<float>(BASE_COIN);
    if (isWin) return formula::FloorToInt(a);
    // A loss pays between 0.2 and 0.8 of the winning amount: fill 0 gives 0.2, 0.5 gives 0.5, and
    // 1 or more gives 0.8. A negative fill gets the flat 0.2.
    float f = fill < 0.0f ? 0.2f : std::min(fill, 1.0f) * 0.6f + 0.2f;
    return formula::FloorToInt(a * f);
}

int BattleFormula::GetTrophy(int rank, int addCoin) {
    int c = GrowthFormula::GetCostByLevel(200, rank);
    // Guards the division below; a zero cost earns the lowest trophy count.
    if (c == 0) return 10;
    float q = static_cast<float>(addCoin) / static_cast<float>(c);
    // Tested from the highest threshold down, so the first match wins: 350 coins against a cost of
    // 500 is 0.7 and gives 12.
    if (q >= 1.0f) return 14;
    if (q >= 0.9f) return 13;
    if (q >= 0.6f) return 12;
    if (q >= 0.3f) return 11;
    return 10;
}

float BattleFormula::GetEnmeyPower(int battleRoom, int specialRoomCount) {
    // Special rooms don't raise the power: room 5 with 2 special rooms gives 3 * 7 + 5 = 26.
    int64_t power = (static_cast<int64_t>(battleRoom) - specialRoomCount) * 7 + 5;
    return static_cast<float>(power);
}

int BattleFormula::GetSlotMachineCost(int battleSlotMachine) {
    return formula::Saturate(5 * static_cast<int64_t>(battleSlotMachine) + SLOT_MACHINE_COST);
}

// Each row sums to 1 and shifts weight from the first entry to the later ones as the level rises;
// levels from 6 up share the default row.
std::vector<float> BattleFormula::GetRarityListByLevel(int level) {
    switch (level) {
        case 0:
        case 1:
            return {1.0f, 0.0f, 0.0f};
        case 2:
            return {0.8f, 0.2f, 0.0f};
        case 3:
            return {0.7f, 0.3f, 0.0f};
        case 4:
            return {0.6f, 0.3f, 0.1f};
        case 5:
            return {0.5f, 0.3f, 0.2f};
        default:
            return {0.4f, 0.35f, 0.25f};
    }
}

int BattleFormula::GetRandomRarity(const std::vector<float>& probabilities) {
    return GetRandomRarity(probabilities, engine::Random::Range(0.0f, 1.0f));
}

// Walks the running sum: with {0.6, 0.3, 0.1} and r = 0.75 the sums 0.6 and 0.9 give index 1.
int BattleFormula::GetRandomRarity(const std::vector<float>& probabilities, float r) {
    float sum = 0.0f;
    for (size_t i = 0; i < probabilities.size(); ++i) {
        sum += probabilities[i];
        if (r <= sum) return static_cast<int>(i);
    }
    // Reached when rounding leaves the sum just below r, so the last index is used; an empty list
    // gives -1.
    return static_cast<int>(probabilities.size()) - 1;
}

int BattleFormula::GetTowerLevel(int level) { return formula::Saturate(8 * static_cast<int64_t>(level) + 8); }

// Base count 5 at level 2 gives 10 + 8 = 18.
int BattleFormula::PawnCount(int level, int baseCount) {
    return formula::Saturate(2 * static_cast<int64_t>(baseCount) + 4 * static_cast<int64_t>(level));
}

int BattleFormula::GetMinUnitCost(int num) { return formula::Saturate(static_cast<int64_t>(num) + 1); }

int BattleFormula::GetGem(int /*rank*/, bool /*isWin*/, int /*round*/) { return 0; }
