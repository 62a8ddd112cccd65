// The battle's balance arithmetic as pure functions: pawn stats with percentage bonuses, the enemy power of
// a room, coin drops, the victory reward and trophies, rarity odds and the clamp to the battle area.
// Every float step is 32-bit and evaluated in the order written; results that outgrow 32 bits saturate.
//   float atk = BattleFormula::GetPawnAttack(unit.attack, pawnBuffPercent, itemBuffPercent);
//   int coins = BattleFormula::VictoryReward(levelID, isWin, fill);
#pragma once

#include <vector>

#include "engine/core/math.h"

class BattleFormula {
public:
    static constexpr int MINER_COST = 4;
    static constexpr int TOWER_COST = 5;
    static constexpr int ADD_LUCKY_COST = 20;
    static constexpr int MAX_LUCKY_LEVEL = 6;
    static constexpr int ADD_UNIT_COST = 8;
    static constexpr int GETCOIN = 8;
    static constexpr int SKILL1_COST = 5;
    static constexpr int SKILL2_COST = 12;
    static constexpr int MAX_TOWER_LEVEL = 3;
    static constexpr int SLOT_MACHINE_COST = 30;

    /// The battle area in world units.
    struct UnitBounds {
        float xRangeLeft = -3.6f;
        float xRangeRight = 3.6f;
        float yRangeUp = 7.0f;
        float yRangeDown = -7.0f;
    };
    static constexpr UnitBounds kUnitBounds{-3.6f, 3.6f, 7.0f, -7.0f};

    // ---- pawn stats; the bonuses are whole percents
    /// baseAttack × ((1 + globalBuff / 100) + otherArgs / 100).
    static float GetPawnAttack(float baseAttack, float otherArgs, float globalBuff);
    static float GetPawnHp(float baseHp, float otherArgs, float globalBuff);
    static float GetPawnMoveSpeed(float baseMoveSpeed, float otherArgs, float globalBuff);
    static float GetPawnAttackRange(float baseAttackRange, float otherArgs, float globalBuff);
    /// The attack interval, shrinking as the bonuses grow: 1 / ((1 / base) × bonus factor). A zero base
    /// gives 0; a bonus factor of zero or less (-100% and beyond) gives the largest float (never attacks).
    static float GetPawnAttackSpeed(float baseAttackSpeed, float otherArgs, float globalBuff);
    /// x clamped to [-3.6, 3.6] and y to [-7, 7]; z unchanged.
    static engine::Vec3 GetUnitLimitedPosition(engine::Vec3 position);

    // ---- coins, rewards, trophies
    /// g^(levelID - 1) times a uniform draw from [0.9, 1.1] of the engine's random source.
    static float DropCoin(int levelID);
    /// floor(g^level × 100), scaled on a loss by 0.2 (fill < 0) or min(fill, 1) × 0.6 + 0.2.
    static int VictoryReward(int currentLevelID, bool isWin, float fill);
    /// 10 to 14 by how the coins gained compare with the cost of the player's level (10 for a zero cost).
    static int GetTrophy(int rank, int addCoin);
    /// (battleRoom - specialRoomCount) × 7 + 5, from the battle-wide state's room and special-room count.
    static float GetEnmeyPower(int battleRoom, int specialRoomCount);
    /// 5 × battleSlotMachine + 30, from the battle-wide state's slot-machine count.
    static int GetSlotMachineCost(int battleSlotMachine);

    // ---- rarity odds
    /// A new list of the chances of Common, Rare and Epic at a level.
    static std::vector<float> GetRarityListByLevel(int level);
    /// A weighted draw: the position of the first entry whose running sum reaches a uniform draw from
    /// [0, 1]; the last position when none does (-1 for an empty list).
    static int GetRandomRarity(const std::vector<float>& probabilities);
    /// The same with the draw `r` given.
    static int GetRandomRarity(const std::vector<float>& probabilities, float r);

    // ---- counts and small costs
    static int GetTowerLevel(int level);
    static int PawnCount(int level, int baseCount);
    static int GetMinUnitCost(int num);
    static int GetNumCost() { return 3; }
    static int GetStageCost() { return 20; }
    static int GetGem(int rank, bool isWin, int round);

private:
    static constexpr int BASE_COIN = 100;
    static constexpr float LEVEL_BONUS = 0.1f;
    static float BonusFactor(float otherArgs, float globalBuff);
};
