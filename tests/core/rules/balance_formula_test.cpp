/*
 * Pins the numbers behind battles and growth: costs, rewards, rarity odds, pawn stats and their
 * limits. Most expectations are exact, for floats too, so a change in rounding, in a constant or
 * in the order of evaluation shows up here. Functions that draw at random are tested by seeding
 * the engine's source, drawing once by hand, and seeding it again before the call. Results that
 * outgrow 32 bits are expected to stop at INT_MAX.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "core/rules/battle_formula.h"
#include "core/rules/growth_formula.h"
#include "engine/core/random.h"

namespace {

using ::testing::ElementsAre;

// One row of the table. A double holds each int and each float exactly, so both kinds of result
// fit the same row and can be compared with plain equality.
struct Example {
    const char* what;
    double got;
    double want;
};

// The worked examples of the balance rules; the float ones must come out exactly as the 32-bit float of
// the value (so a formula evaluated in double or in another order fails here).
TEST(BalanceFormula, WorkedExamples) {
    // Outside both limits: x is cut from 5 to 3.6 and y is raised from -9 to -7, while z comes
    // back as given.
    const engine::Vec3 clamped = BattleFormula::GetUnitLimitedPosition({5, -9, 1});
    const std::vector<float> odds6 = BattleFormula::GetRarityListByLevel(6);
    // A negative level gets the odds of level 6, not those of level 0.
    const std::vector<float> oddsNeg = BattleFormula::GetRarityListByLevel(-1);
    // The cost rows fit a growth of 9 percent for each level above 1: 200 at level 3 is 200 * 1.09
    // * 1.09 = 237.6, listed as 238. The loss rows fit a share of the winning 109, held between
    // 0.2 and 0.8, with the fraction dropped: 109 * 0.8 = 87.2 gives 87 and 109 * 0.2 = 21.8 gives
    // 21. Experience rises by 20 a level and stays at 100 from level 5 on.
    const Example examples[] = {
        {"GetCostByLevel(100, 2)", double(GrowthFormula::GetCostByLevel(100, 2)), 109},
        {"GetCostByLevel(200, 2)", double(GrowthFormula::GetCostByLevel(200, 2)), 218},
        {"GetCostByLevel(200, 3)", double(GrowthFormula::GetCostByLevel(200, 3)), 238},
        {"GetCostByLevel(75, 2)", double(GrowthFormula::GetCostByLevel(75, 2)), 82},
        {"GetCostByLevel(37, 1)", double(GrowthFormula::GetCostByLevel(37, 1)), 37},
        {"GetTalentCostByLevel(1)", double(GrowthFormula::GetTalentCostByLevel(1)), 75},
        {"GetTalentCostByLevel(3)", double(GrowthFormula::GetTalentCostByLevel(3)), 90},
        {"VictoryReward(1, win, 0.3)", double(BattleFormula::VictoryReward(1, true, 0.3f)), 109},
        {"VictoryReward(1, win, -5)", double(BattleFormula::VictoryReward(1, true, -5.0f)), 109},
        {"VictoryReward(1, loss, 0.5)", double(BattleFormula::VictoryReward(1, false, 0.5f)), 54},
        {"VictoryReward(1, loss, -1)", double(BattleFormula::VictoryReward(1, false, -1.0f)), 21},
        {"VictoryReward(1, loss, 2)", double(BattleFormula::VictoryReward(1, false, 2.0f)), 87},
        {"VictoryReward(10, win, 0)", double(BattleFormula::VictoryReward(10, true, 0.0f)), 236},
        {"GetTrophy(1, 200)", double(BattleFormula::GetTrophy(1, 200)), 14},
        {"GetTrophy(1, 190)", double(BattleFormula::GetTrophy(1, 190)), 13},
        {"GetTrophy(1, 59)", double(BattleFormula::GetTrophy(1, 59)), 10},
        {"GetExpByLevel(0)", double(GrowthFormula::GetExpByLevel(0)), 0},
        {"GetExpByLevel(1)", double(GrowthFormula::GetExpByLevel(1)), 20},
        {"GetExpByLevel(2)", double(GrowthFormula::GetExpByLevel(2)), 40},
        {"GetExpByLevel(4)", double(GrowthFormula::GetExpByLevel(4)), 80},
        {"GetExpByLevel(5)", double(GrowthFormula::GetExpByLevel(5)), 100},
        {"GetExpByLevel(9)", double(GrowthFormula::GetExpByLevel(9)), 100},
        {"GetPawnAtkByLevel(1, 7.5)", double(GrowthFormula::GetPawnAtkByLevel(1, 7.5f)), 7.5f},
        {"GetPawnAtkByLevel(10, 1)", double(GrowthFormula::GetPawnAtkByLevel(10, 1.0f)), 4.51f},
        {"GetPawnHpByLevel(10, 1)", double(GrowthFormula::GetPawnHpByLevel(10, 1.0f)), 4.51f},
        {"GetHpByStage(3, 1)", double(GrowthFormula::GetHpByStage(3, 1.0f)), 2.6f},
        {"GetAtkByStage(3, 1)", double(GrowthFormula::GetAtkByStage(3, 1.0f)), 2.0f},
        {"GetRarityListByLevel(6)[0]", double(odds6[0]), 0.4f},
        {"GetRarityListByLevel(6)[1]", double(odds6[1]), 0.35f},
        {"GetRarityListByLevel(6)[2]", double(odds6[2]), 0.25f},
        {"GetRarityListByLevel(-1)[0]", double(oddsNeg[0]), 0.4f},
        {"GetRarityListByLevel(-1)[1]", double(oddsNeg[1]), 0.35f},
        {"GetRarityListByLevel(-1)[2]", double(oddsNeg[2]), 0.25f},
        {"GetEnemyLevelByTrophy(9)", double(GrowthFormula::GetEnemyLevelByTrophy(9)), 1},
        {"GetEnemyLevelByTrophy(10)", double(GrowthFormula::GetEnemyLevelByTrophy(10)), 2},
        {"GetBaseNum(1, 2, 0, 9)", double(GrowthFormula::GetBaseNum(1, 2, 0, 9)), 2},
        {"GetBaseNum(7, 2, 3, 3)", double(GrowthFormula::GetBaseNum(7, 2, 3, 3)), 3},
        {"GetUnitLimitedPosition(5, -9, 1).x", double(clamped.x), 3.6f},
        {"GetUnitLimitedPosition(5, -9, 1).y", double(clamped.y), -7},
        {"GetUnitLimitedPosition(5, -9, 1).z", double(clamped.z), 1},
    };
    // Uses EXPECT_EQ, not EXPECT_FLOAT_EQ, which would let a result a few float steps away pass.
    for (const auto& e : examples) EXPECT_EQ(e.got, e.want) << e.what;
}

TEST(BalanceFormula, RarityOddsByLevel) {
    EXPECT_THAT(BattleFormula::GetRarityListByLevel(0), ElementsAre(1.0f, 0.0f, 0.0f));
    EXPECT_THAT(BattleFormula::GetRarityListByLevel(1), ElementsAre(1.0f, 0.0f, 0.0f));
    EXPECT_THAT(BattleFormula::GetRarityListByLevel(2), ElementsAre(0.8f, 0.2f, 0.0f));
    EXPECT_THAT(BattleFormula::GetRarityListByLevel(3), ElementsAre(0.7f, 0.3f, 0.0f));
    EXPECT_THAT(BattleFormula::GetRarityListByLevel(4), ElementsAre(0.6f, 0.3f, 0.1f));
    EXPECT_THAT(BattleFormula::GetRarityListByLevel(5), ElementsAre(0.5f, 0.3f, 0.2f));
    // Levels past the table share its last row, the same odds as level 6 in the worked examples.
    EXPECT_THAT(BattleFormula::GetRarityListByLevel(100), ElementsAre(0.4f, 0.35f, 0.25f));
}

TEST(BalanceFormula, RandomRarityAtTheBoundsOfTheDraw) {
    const std::vector<float> odds{0.4f, 0.35f, 0.25f};
    const float firstSum = 0.4f;
    // Summed in float as a running total would be, because a literal 0.75f may differ from it in
    // the last bit and miss the boundary.
    const float secondSum = 0.4f + 0.35f;
    struct Draw {
        float r;
        int position;
    };
    // A draw equal to a running sum still belongs to that position, and the next float above it
    // moves on: 0.4 gives 0, the float just after it gives 1.
    const Draw draws[] = {
        {0.0f, 0},
        {firstSum, 0},
        {std::nextafter(firstSum, 1.0f), 1},
        {secondSum, 1},
        {std::nextafter(secondSum, 1.0f), 2},
        {1.0f, 2},
    };
    for (const auto& d : draws) EXPECT_EQ(BattleFormula::GetRandomRarity(odds, d.r), d.position) << d.r;

    // A list that never reaches the draw gives its last position; an empty one gives -1.
    EXPECT_EQ(BattleFormula::GetRandomRarity({0.1f, 0.1f}, 1.0f), 1);
    // The first sum already reaches the highest draw, so the positions with zero odds are not
    // picked.
    EXPECT_EQ(BattleFormula::GetRandomRarity({1.0f, 0.0f, 0.0f}, 1.0f), 0);
    EXPECT_EQ(BattleFormula::GetRandomRarity({}, 0.5f), -1);
}

TEST(BalanceFormula, RandomRarityDrawsFromTheEngineRandomSource) {
    const std::vector<float> odds{0.5f, 0.3f, 0.2f};
    for (uint64_t seed : {1u, 2u, 3u, 40u, 500u}) {
        engine::Random::InitState(seed);
        float r = engine::Random::Range(0.0f, 1.0f);
        // Seeding again replays the same number, so the overload without a draw must take exactly
        // one float from 0 to 1 and then choose as the other overload does.
        engine::Random::InitState(seed);
        EXPECT_EQ(BattleFormula::GetRandomRarity(odds), BattleFormula::GetRandomRarity(odds, r)) << seed;
    }
}

TEST(BalanceFormula, DropCoinScalesADrawBetweenNinetyAndHundredTenPercent) {
    engine::Random::InitState(11);
    float r = engine::Random::Range(0.9f, 1.1f);
    engine::Random::InitState(11);
    // Argument 3 means two steps of growth, 1.09 * 1.09 = 1.1881, times the draw. Argument 1 means
    // none, which leaves the bare draw and gives the loop below its bounds of 0.9 and 1.1.
    EXPECT_EQ(BattleFormula::DropCoin(3), std::pow(1.09f, 2.0f) * r);
    for (int i = 0; i < 200; ++i) {
        float coin = BattleFormula::DropCoin(1);
        EXPECT_GE(coin, 0.9f);
        EXPECT_LE(coin, 1.1f);
    }
}

TEST(BalanceFormula, PawnStatsAddBothPercentages) {
    // The percentages are added before they multiply: 10 * (1 + 0.3 + 0.2) = 15, not 10 * 1.3 *
    // 1.2 = 15.6. The expectation adds the terms in a fixed order because float sums can depend on
    // it.
    EXPECT_EQ(BattleFormula::GetPawnAttack(10, 20, 30), 10 * ((1 + 30 / 100.0f) + 20 / 100.0f));
    EXPECT_EQ(BattleFormula::GetPawnHp(100, -50, 0), 50.0f);
    EXPECT_EQ(BattleFormula::GetPawnMoveSpeed(2, 0, 100), 4.0f);
    EXPECT_EQ(BattleFormula::GetPawnAttackRange(3, 0, 0), 3.0f);
}

TEST(BalanceFormula, AttackSpeedShrinksWithBonusesAndNeverDividesByZero) {
    // The base is inverted, scaled by the bonuses and inverted back, so 2.0 with 100 percent gives
    // 1 / (0.5 * 2) = 1. The steps are written out here because inverting twice need not give back
    // exactly 1.2f.
    EXPECT_EQ(BattleFormula::GetPawnAttackSpeed(1.2f, 0, 0), 1.0f / ((1.0f / 1.2f) * 1.0f));
    EXPECT_EQ(BattleFormula::GetPawnAttackSpeed(2.0f, 100, 0), 1.0f);
    // A base of zero cannot be inverted and is answered with zero, whatever the bonuses.
    EXPECT_EQ(BattleFormula::GetPawnAttackSpeed(0.0f, 50, 10), 0.0f);
    EXPECT_EQ(BattleFormula::GetPawnAttackSpeed(1.0f, -100, 0), FLT_MAX);
    // The factor is 1 - 0.8 - 0.8 = -0.6. At zero or below, the result is the largest float rather
    // than infinity or a negative number.
    EXPECT_EQ(BattleFormula::GetPawnAttackSpeed(1.0f, -80, -80), FLT_MAX);
}

TEST(BalanceFormula, ValuesBeyondThirtyTwoBitsSaturate) {
    // 1000 * 1.09^299 is above 10^14. Converting a float that does not fit into an int is
    // undefined in C++, so the limit has to be applied before the conversion.
    EXPECT_EQ(GrowthFormula::GetCostByLevel(1000, 300), INT_MAX);
    EXPECT_EQ(GrowthFormula::GetCostByLevel(1000, 2000), INT_MAX);  // g^1999 is infinite in float
    EXPECT_EQ(GrowthFormula::GetTalentCostByLevel(400), INT_MAX);
    EXPECT_EQ(BattleFormula::VictoryReward(300, true, 0), INT_MAX);
    EXPECT_EQ(BattleFormula::VictoryReward(300, false, 1), INT_MAX);
    EXPECT_EQ(GrowthFormula::MaxLevel(INT_MAX), INT_MAX);
    EXPECT_EQ(BattleFormula::GetSlotMachineCost(INT_MAX), INT_MAX);
    EXPECT_EQ(BattleFormula::GetTowerLevel(INT_MAX), INT_MAX);
    // Signed overflow is undefined as well, so whole-number formulas also need a wider type or a
    // check before they add or multiply.
    EXPECT_EQ(BattleFormula::PawnCount(INT_MAX, INT_MAX), INT_MAX);
    EXPECT_EQ(BattleFormula::GetMinUnitCost(INT_MAX), INT_MAX);
    EXPECT_EQ(GrowthFormula::GetBaseNum(INT_MIN, 0, -1, INT_MAX), INT_MAX);
}

TEST(BalanceFormula, TrophyForAZeroCostIsTheLowest) {
    // 1.09^-2001 is below the smallest float, so the cost becomes 0. GetTrophy at such a level
    // must still give its lowest value, 10, whatever the second argument.
    EXPECT_EQ(GrowthFormula::GetCostByLevel(200, -2000), 0);
    EXPECT_EQ(BattleFormula::GetTrophy(-2000, 1000), 10);
    EXPECT_EQ(BattleFormula::GetTrophy(1, 120), 12);
    // 60 is the first value of its step: 59 still gives 10 in the worked examples.
    EXPECT_EQ(BattleFormula::GetTrophy(1, 60), 11);
}

TEST(BalanceFormula, RoomPowerSlotMachineAndSmallCounts) {
    EXPECT_EQ(BattleFormula::GetEnmeyPower(1, 0), 12.0f);
    EXPECT_EQ(BattleFormula::GetEnmeyPower(5, 2), 26.0f);
    EXPECT_EQ(BattleFormula::GetSlotMachineCost(0), 30);
    // Three steps add 15 to the starting 30, which is 5 each.
    EXPECT_EQ(BattleFormula::GetSlotMachineCost(3), 45);
    EXPECT_EQ(BattleFormula::GetTowerLevel(2), 24);
    EXPECT_EQ(BattleFormula::PawnCount(3, 2), 16);
    EXPECT_EQ(BattleFormula::GetMinUnitCost(4), 5);
    EXPECT_EQ(BattleFormula::GetNumCost(), 3);
    EXPECT_EQ(BattleFormula::GetStageCost(), 20);
    EXPECT_EQ(BattleFormula::GetGem(5, true, 3), 0);
    EXPECT_EQ(GrowthFormula::MaxLevel(2), 30);
}

TEST(BalanceFormula, NameLists) {
    EXPECT_EQ(GrowthFormula::TowerList().size(), 10u);
    EXPECT_EQ(GrowthFormula::CardNames().size(), 18u);
    const auto& unlock = GrowthFormula::UnlockNames();
    // ASSERT, because the loop below indexes up to place 23 and must not run on a shorter list.
    ASSERT_EQ(unlock.size(), 24u);
    // Towers T1..T10 sit at their places in the unlock order.
    const int towerAt[] = {0, 1, 2, 8, 10, 12, 14, 17, 20, 23};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(unlock[towerAt[i]], GrowthFormula::TowerList()[i]);
}

}  // namespace
