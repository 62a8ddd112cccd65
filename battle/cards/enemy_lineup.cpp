/*
 * Turns a room's power budget into a list of enemy pawns. GenerateEnemyPawns scales the power,
 * draws one lineup pattern and splits the power over the enemy kinds; each share is then divided
 * by the expected stage weight to get a pawn count, and each pawn draws its own stage. The static
 * rules read no run state, but the other methods take the room number, the room type and the kinds
 * from BattleContext, so those must be stored there first.
 */
#include "battle/cards/enemy_lineup.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "battle/context/battle_context.h"
#include "core/data/game_data.h"
#include "core/save/user_unit.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "ui/common/common_utility.h"

namespace {
using Random = engine::Random;

/// `count` distinct kind indexes out of `n`, in random order.
std::vector<int> RandomKinds(int n, int count) {
    std::vector<int> all(static_cast<size_t>(n));
    std::iota(all.begin(), all.end(), 0);
    return CommonUtility::ListRandomUtility::GetRandomElements(all, count, false);
}
}  // namespace

// ---------------------------------------------------------------- the rules

float EnemyLineup::RoomPower(float basePower, BattleRoomType roomType) {
    return roomType == BattleRoomType::Elite ? 1.2f * basePower : basePower;
}

// The lists keep each pattern to the sizes its weights fit. Pattern 11 adds up to 0.7 + 0.15 +
// 0.15 = 1 only with three kinds, and pattern 6 with two kinds would hand out just 0.6 of the
// power.
std::vector<int> EnemyLineup::OfferedPatterns(int n) {
    if (n >= 4) return {1, 2, 3, 4, 5, 6, 7, 8};
    if (n == 3) return {5, 6, 7, 8, 9, 10, 11};
    if (n == 2) return {7, 8};
    return {};
}

// For the sizes OfferedPatterns allows, the weights add up to 1 apart from float rounding. A kind
// that gets nothing is either missing from the result (patterns 5 to 8) or listed with weight 0 (9
// and 10), so callers must go by the index in each pair, not by its position.
EnemyLineup::Weights EnemyLineup::LineupWeights(int pattern, int n) {
    Weights out;
    if (n <= 0) return out;
    const float fn = static_cast<float>(n);
    // Every kind in index order, its weight given by `weightOf`.
    auto all = [&](auto weightOf) {
        for (int i = 0; i < n; ++i) out.push_back({i, weightOf(i)});
    };
    switch (pattern) {
        case 1: all([&](int) { return 1 / fn; }); break;
        case 2:
        case 3:
        case 11: {
            int chosen = Random::Range(0, n);
            // With four kinds, pattern 2 gives one kind 0.55 and the others 0.45 / 3 = 0.15 each;
            // pattern 3 turns this round, 0.05 for one and about 0.317 for each of the rest.
            float main = pattern == 2 ? 0.55f : pattern == 3 ? 0.05f : 0.7f;
            float rest = pattern == 11 ? 0.15f : (1 - main) / (fn - 1);
            all([&](int i) { return i == chosen ? main : rest; });
            break;
        }
        case 4: {
            // The n - 1 limit leaves at least one kind outside the low set, so n - k below is
            // never 0. With five kinds, two get 0.05 and the other three 0.9 / 3 = 0.3.
            int k = std::min(n - 1, 2);
            std::vector<int> low = RandomKinds(n, k);
            float rest = (1 - 0.05f * static_cast<float>(k)) / static_cast<float>(n - k);
            all([&](int i) { return std::count(low.begin(), low.end(), i) ? 0.05f : rest; });
            break;
        }
        case 5:
        case 6: {
            std::vector<int> kinds = RandomKinds(n, n - 1);
            // Only pattern 6 draws this extra random number; drawing it for pattern 5 too would
            // shift the later draws of a seeded run.
            int favoured = pattern == 6 ? kinds[static_cast<size_t>(Random::Range(0, static_cast<int>(kinds.size())))] : -1;
            for (int kind : kinds) {
                // One kind sits out. With five kinds, pattern 5 gives the four drawn 0.25 each,
                // while pattern 6 gives 0.6 to the favoured one and 0.4 / 3 to each of the other
                // three.
                float w = pattern == 5 ? 1 / (fn - 1) : kind == favoured ? 0.6f : 0.4f / (fn - 2);
                out.push_back({kind, w});
            }
            break;
        }
        case 7:
        case 8: {
            // Half the kinds, rounded down, but at least two where there are two: 5 kinds give 2,
            // 7 give 3.
            int k = std::min(std::max(n / 2, 2), n);
            std::vector<int> kinds = RandomKinds(n, k);
            for (size_t j = 0; j < kinds.size(); ++j) {
                // The kinds arrive in random order, so taking j == 0 as the main one is itself a
                // random choice. Seven kinds under pattern 7 give 0.9, 0.05 and 0.05.
                float w = pattern == 8 ? 1 / static_cast<float>(k) : j == 0 ? 0.9f : 0.1f / static_cast<float>(k - 1);
                out.push_back({kinds[j], w});
            }
            break;
        }
        case 9: {
            std::vector<int> two = RandomKinds(n, 2);
            int third = -1;
            // The third share goes to the lowest index not drawn, with no further random number.
            for (int i = 0; i < n && third < 0; ++i)
                if (!std::count(two.begin(), two.end(), i)) third = i;
            all([&](int i) { return std::count(two.begin(), two.end(), i) ? 0.4f : i == third ? 0.2f : 0.0f; });
            break;
        }
        case 10: {
            std::vector<int> order = RandomKinds(n, n);
            const float shares[] = {0.5f, 0.3f, 0.2f};
            all([&](int i) {
                // The position in the shuffled order picks the share, while the result stays in
                // index order, which is also the order the pawns are built in.
                size_t at = static_cast<size_t>(std::find(order.begin(), order.end(), i) - order.begin());
                return at < 3 ? shares[at] : 0.0f;
            });
            break;
        }
        default: break;
    }
    return out;
}

// For the odds (0.81, 0.19, 0, 0) this gives 0.81 * 1 + 0.19 * 1.8 = 1.152. An empty table gives
// 0, which PawnCount replaces by its fallback.
float EnemyLineup::ExpectedStageWeight(const StageTable& table) {
    float e = 0;
    for (int stage = 1; stage <= 4; ++stage)
        for (const auto& [s, p] : table)
            if (s == stage) e += p * (1 + 0.8f * static_cast<float>(stage - 1));
    return e;
}

EnemyLineup::StageTable EnemyLineup::StageOdds(BattleRoomType roomType, int battleRoom, int battleRoomMax) {
    if (roomType == BattleRoomType::Boss) return {{4, 1.0f}};
    int max = battleRoomMax;
    // Progress through the run, from 0 in room 1 to 1 in the last room. A run of one room counts
    // as complete, which avoids dividing by zero. Room 2 of 12 gives 1 / 11, so t below is about
    // 0.3 and the odds are 0.81 and 0.19.
    float p = max > 1 ? static_cast<float>(battleRoom - 1) / static_cast<float>(max - 1) : 1.0f;
    p = std::clamp(p, 0.0f, 1.0f);
    float p1, p2, p3, p4;
    bool elite = roomType == BattleRoomType::Elite;
    if (elite) {
        p1 = 0.3f - 0.3f * p;
        p2 = 0.4f - 0.2f * p;
        p3 = 0.2f + 0.1f * p;
        p4 = 0.1f + 0.4f * p;
    } else if (p < 0.3f) {
        float t = std::min(1.0f, 3.3f * p);
        p1 = 0.9f - 0.3f * t;
        p2 = 0.1f + 0.3f * t;
        p3 = p4 = 0;
    } else if (p < 0.7f) {
        // Each segment starts about where the one before ends, so the odds shift gradually. At p =
        // 0.5, t is 0.5 and the odds are 0.45, 0.45, 0.1 and 0.
        float t = (p - 0.3f) / 0.4f;
        p1 = 0.6f - 0.3f * t;
        p2 = 0.4f + 0.1f * t;
        p3 = 0.2f * t;
        p4 = 0;
    } else {
        float t = (p - 0.7f) / 0.3f;
        p1 = 0.3f - 0.2f * t;
        p2 = 0.5f - 0.1f * t;
        p3 = 0.2f + 0.1f * t;
        p4 = 0.2f * t;
    }
    // The terms of each branch already add up to 1, so this matters only if changed constants make
    // them drift; elite rooms then adjust stage 1, the others stage 2.
    float sum = p1 + p2 + p3 + p4;
    if (std::fabs(sum - 1) > 0.0001f) {
        if (elite)
            p1 += 1 - sum;
        else
            p2 += 1 - sum;
    }
    p1 = std::clamp(p1, 0.0f, 1.0f);
    if (!elite) p2 = std::clamp(p2, 0.0f, 1.0f);
    return {{1, p1}, {2, p2}, {3, p3}, {4, p4}};
}

int EnemyLineup::PawnCount(float targetPower, float expectedWeight, float& errorAccumulator) {
    // Power 10 at weight 1.152 gives 8.68, so 9 pawns and a remainder of -0.32, which lowers the
    // next count if the caller passes the same accumulator again.
    float c = (expectedWeight <= 0 ? targetPower / 1.5f : targetPower / expectedWeight) + errorAccumulator;
    int count = static_cast<int>(std::nearbyint(c));
    errorAccumulator = c - static_cast<float>(count);
    return count;
}

int EnemyLineup::DrawStage(const StageTable& table, float r) {
    float sum = 0;
    for (const auto& [stage, p] : table) {
        sum += p;
        if (r <= sum) return stage;
    }
    // Reached when r lies above the final sum, which float rounding can leave just under 1.
    return 1;
}

// ---------------------------------------------------------------- the army of the current room

EnemyLineup::StageTable EnemyLineup::GetStageProbabilities(BattleRoomType roomType) {
    return StageOdds(roomType, BattleContext::battleRoom, BattleContext::BattleRoomMax);
}

int EnemyLineup::CalculatePawnCount(float targetPower, const UserUnit& unitData, float& errorAccumulator) {
    // CreatePawnData draws from these same odds. If the two used different tables, the army's real
    // strength would no longer match the power it was counted from.
    float e = ExpectedStageWeight(GetStageProbabilities(BattleContext::RoomType()));
    int count = PawnCount(targetPower, e, errorAccumulator);
    engine::Log::Info("enemy kind {}: power {:.2f} gives {} pawns", unitData.unitName, targetPower, count);
    return count;
}

std::shared_ptr<BattlePawnData> EnemyLineup::CreatePawnData(const std::string& cardname,
                                                            std::shared_ptr<const UnitArgs> unitArgs,
                                                            const UserUnit& unitData) {
    auto pawn = std::make_shared<BattlePawnData>();
    // Must come before the next line, which moves unitArgs away. The pawn gets a BuffList object
    // of its own, default-built when there is no unit row.
    pawn->buffList = std::make_shared<BuffList>(unitArgs ? unitArgs->GetBuffList() : BuffList{});
    pawn->unitArgs = std::move(unitArgs);
    pawn->unitName = cardname;
    pawn->lv = unitData.level;
    float r = Random::Range(0.0f, 1.0f);
    pawn->stage = DrawStage(GetStageProbabilities(BattleContext::RoomType()), r);
    return pawn;
}

void EnemyLineup::GenerateEnemyPawns(float basePower, BattleRoomType roomType) {
    float power = RoomPower(basePower, roomType);
    engine::Log::Info("enemy power {:.1f} for a {} room", power, EnumName(roomType));
    auto army = std::make_shared<PawnArmy>();
    // The selection list must not be null here, and its order is what the weight indexes refer to.
    const auto& kinds = *BattleContext::EnemySelectList();
    int n = static_cast<int>(kinds.size());
    // With no kinds at all this stays empty, and an empty army still replaces the stored one at
    // the end.
    Weights weights;
    std::vector<int> patterns = OfferedPatterns(n);
    if (!patterns.empty()) {
        int pattern = patterns[static_cast<size_t>(Random::Range(0, static_cast<int>(patterns.size())))];
        weights = LineupWeights(pattern, n);
        engine::Log::Info("lineup pattern {} over {} enemy kinds", pattern, n);
    } else if (n == 1) {
        // A level should list two kinds at least; a single one takes the whole power rather than none.
        engine::Log::Warning("the level lists one enemy kind only: it takes the whole power");
        weights = {{0, 1.0f}};
    }
    const auto& dict = BattleContext::EnemyDataDict();
    for (const auto& [index, weight] : weights) {
        const std::string& name = kinds[static_cast<size_t>(index)];
        auto rowIt = GameData::AllUnit().find(name);
        if (rowIt == GameData::AllUnit().end() || !rowIt->second) {
            engine::Log::Error("the enemy kind '{}' has no unit row", name);
            // The share of a skipped kind is not spread over the others, so the army comes out
            // weaker.
            continue;
        }
        std::shared_ptr<UserUnit> unitData;
        if (dict)
            if (auto u = dict->find(name); u != dict->end()) unitData = u->second;
        if (!unitData) unitData = std::make_shared<UserUnit>(name, 0);
        float remainder = 0;  // each kind rounds on its own: no remainder carries to the next
        // A small share can round to no pawns: 0.5 at weight 1.152 gives 0.43, so 0.
        int count = CalculatePawnCount(weight * power, *unitData, remainder);
        for (int i = 0; i < count; ++i) army->push_back(CreatePawnData(name, rowIt->second, *unitData));
    }
    // The record wrapper is required: a bare army pointer would not match the type the store
    // expects and would be ignored.
    BattleContext::UpdateBattleData(BattleDataUpdateType::EnemyArray, EnemyArrayData(army));
}
