// The enemy army of a fight room: a lineup pattern spreads the room's power over the level's enemy kinds,
// and the room's stage odds turn each kind's share into pawns of drawn stages. The run controller holds one
// and forwards its operations to it; the pure rules (the stage odds, the patterns and their weights, the
// pawn count of a share) are static and need no scene.
//   lineup.GenerateEnemyPawns(BattleFormula::GetEnmeyPower(room, specials), BattleRoomType::Monster);
//   EnemyLineup::StageOdds(BattleRoomType::Monster, /*battleRoom=*/2, /*battleRoomMax=*/12);  // (0.81, 0.19, 0, 0)
// The drawing operations take their numbers from the engine's random source, in a fixed order, so a seeded
// run builds the same armies.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/context/battle_pawn_data.h"
#include "battle/context/battle_types.h"
#include "core/data/unit_args.h"

struct UserUnit;

class EnemyLineup {
public:
    /// The stage odds of a room: (stage, probability) in the order 1, 2, 3, 4 (the boss room: stage 4 only).
    using StageTable = std::vector<std::pair<int, float>>;
    /// Lineup weights: (index into the enemy kinds, share of the power), in listing order.
    using Weights = std::vector<std::pair<int, float>>;

    /// Builds the room's enemy army and stores it as the run's enemy array.
    void GenerateEnemyPawns(float basePower, BattleRoomType roomType);
    /// Pawns of one kind for a share of the power under the current room's odds; `errorAccumulator` takes
    /// the rounding remainder. Logs the kind, the share and the count.
    int CalculatePawnCount(float targetPower, const UserUnit& unitData, float& errorAccumulator);
    /// The stage odds of the current room for a room of `roomType`.
    StageTable GetStageProbabilities(BattleRoomType roomType);
    /// One enemy pawn of a kind, its stage drawn from the current room's odds.
    std::shared_ptr<BattlePawnData> CreatePawnData(const std::string& cardname,
                                                   std::shared_ptr<const UnitArgs> unitArgs,
                                                   const UserUnit& unitData);

    // ---- the rules, without a scene ----
    /// The power an army of `roomType` is built from: 1.2 times the base in an elite room.
    static float RoomPower(float basePower, BattleRoomType roomType);
    /// The stage odds of room `battleRoom` of a run of `battleRoomMax` rooms for a room of `roomType`.
    static StageTable StageOdds(BattleRoomType roomType, int battleRoom, int battleRoomMax);
    /// The expected stage weight of a stage table (1 + 0.8 (s - 1) per stage).
    static float ExpectedStageWeight(const StageTable& table);
    /// Pawns for `targetPower` at expected stage weight `expectedWeight` (1.5 when it is not above 0) plus
    /// `errorAccumulator`, halves to even; `errorAccumulator` becomes the rounding remainder.
    static int PawnCount(float targetPower, float expectedWeight, float& errorAccumulator);
    /// The stage drawn by `r` (0 to 1): the first whose running sum of odds reaches `r`, else 1.
    static int DrawStage(const StageTable& table, float r);
    /// The lineup patterns offered with `n` enemy kinds (none below 2).
    static std::vector<int> OfferedPatterns(int n);
    /// The kinds and weights of lineup pattern `pattern` over `n` kinds, drawing its random kinds from the
    /// engine's random source.
    static Weights LineupWeights(int pattern, int n);
};
