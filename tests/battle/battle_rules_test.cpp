// The battle's pure rules, without a scene: the stage odds of a room, the expected stage weight and the pawn
// count of a share, the stage a draw gives, the lineup patterns and their weights, the offer odds of a card
// and the chance of a Random door.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "battle/cards/battle_hand.h"
#include "battle/cards/enemy_lineup.h"
#include "battle/rooms/door_picker.h"
#include "engine/core/random.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::FloatNear;
using ::testing::Pointwise;

// Drops the stage numbers and keeps the order of the table, so a caller that cares which stage an
// entry belongs to has to check that separately.
std::vector<float> Odds(const EnemyLineup::StageTable& table) {
    std::vector<float> out;
    for (const auto& [stage, p] : table) out.push_back(p);
    return out;
}

TEST(EnemyLineupRules, StageOddsAtTheBranchEdgesAndOutsideTheRun) {
    struct Case {
        BattleRoomType type;
        int room, rooms;
        std::vector<float> odds;
        const char* why;
    };
    // Progress is (room - 1) / (rooms - 1), clamped to 0 and 1: room 4 of 11 gives 3 / 10 = 0.3
    // and room 8 gives 0.7. Room 0 would give a negative value and room 20 of 12 one above 1. A
    // one-room run would divide by zero, so it is treated as progress 1.
    const Case cases[] = {
        {BattleRoomType::Monster, 1, 12, {0.9f, 0.1f, 0, 0}, "the first room"},
        {BattleRoomType::Monster, 0, 12, {0.9f, 0.1f, 0, 0}, "before the run: progress clamps to 0"},
        {BattleRoomType::Monster, 4, 11, {0.6f, 0.4f, 0, 0}, "progress exactly 0.3 starts the middle branch"},
        {BattleRoomType::Monster, 8, 11, {0.3f, 0.5f, 0.2f, 0}, "progress exactly 0.7 starts the last branch"},
        {BattleRoomType::Monster, 12, 12, {0.1f, 0.4f, 0.3f, 0.2f}, "the last room"},
        {BattleRoomType::Monster, 20, 12, {0.1f, 0.4f, 0.3f, 0.2f}, "beyond the run: progress clamps to 1"},
        {BattleRoomType::Monster, 1, 1, {0.1f, 0.4f, 0.3f, 0.2f}, "a one-room run counts as its end"},
        {BattleRoomType::Campfire, 12, 12, {0.1f, 0.4f, 0.3f, 0.2f}, "every other type takes the monster odds"},
        {BattleRoomType::Special, 1, 12, {0.9f, 0.1f, 0, 0}, "every other type takes the monster odds"},
        {BattleRoomType::Elite, 1, 12, {0.3f, 0.4f, 0.2f, 0.1f}, "the elite's first room"},
        {BattleRoomType::Elite, 8, 8, {0, 0.2f, 0.3f, 0.5f}, "the elite's last room of the tutorial's run"},
    };
    for (const Case& c : cases) {
        EnemyLineup::StageTable table = EnemyLineup::StageOdds(c.type, c.room, c.rooms);
        // Stops the test when the size is wrong, because the loop below indexes four entries.
        ASSERT_EQ(table.size(), 4u) << c.why;
        // Stages with odds of 0 are still listed, so position and stage number stay in step.
        for (int s = 0; s < 4; ++s) EXPECT_EQ(table[static_cast<size_t>(s)].first, s + 1) << c.why;
        EXPECT_THAT(Odds(table), Pointwise(FloatNear(1e-6f), c.odds)) << c.why << " (room " << c.room << " of "
                                                                      << c.rooms << ")";
    }
    // The boss table is checked apart from the cases above because it has a single entry instead
    // of four.
    EXPECT_THAT(EnemyLineup::StageOdds(BattleRoomType::Boss, 3, 12), ElementsAre(std::pair{4, 1.0f}))
        << "the boss room holds stage 4 only, wherever it stands";
}

TEST(EnemyLineupRules, EveryRoomsOddsAreProbabilitiesThatAddUpToOne) {
    // Campfire represents the types that fall back to the monster odds.
    for (BattleRoomType type : {BattleRoomType::Monster, BattleRoomType::Elite, BattleRoomType::Campfire})
        for (int rooms : {8, 12})
            for (int room = 1; room <= rooms; ++room) {
                std::vector<float> odds = Odds(EnemyLineup::StageOdds(type, room, rooms));
                float sum = 0;
                for (float p : odds) {
                    // The bounds are checked entry by entry, since a negative value and one above
                    // 1 could cancel out in the sum.
                    EXPECT_GE(p, 0) << EnumName(type) << " room " << room << " of " << rooms;
                    EXPECT_LE(p, 1) << EnumName(type) << " room " << room << " of " << rooms;
                    sum += p;
                }
                EXPECT_NEAR(sum, 1, 1e-4f) << EnumName(type) << " room " << room << " of " << rooms;
            }
}

TEST(EnemyLineupRules, ExpectedStageWeightCountsMissingStagesAsNothing) {
    struct Case {
        EnemyLineup::StageTable table;
        float weight;
    };
    // The cases imply the stage weights 1, 1.8, 2.6 and 3.4. The second one reads 0.81 x 1 + 0.19
    // x 1.8 = 1.152. An empty table and an unknown stage both add nothing.
    const Case cases[] = {
        {{{4, 1.0f}}, 3.4f},
        {{{1, 0.81f}, {2, 0.19f}, {3, 0}, {4, 0}}, 1.152f},
        {{{1, 0.1f}, {2, 0.4f}, {3, 0.3f}, {4, 0.2f}}, 2.28f},
        {{{2, 1.0f}}, 1.8f},
        {{}, 0},
        {{{5, 1.0f}}, 0},  // not a stage
    };
    for (const Case& c : cases) EXPECT_NEAR(EnemyLineup::ExpectedStageWeight(c.table), c.weight, 1e-6f);
}

TEST(EnemyLineupRules, PawnCountsRoundHalvesToEvenAndKeepTheRemainder) {
    struct Case {
        float power, weight, carried;
        int count;
        float remainder;
    };
    // The remainder is kept in pawns, not in power: 4.75 / 1.152 = 4.1233 gives 4 pawns and
    // carries 0.1233. Rounding up makes it negative, as 3.5 gives 4 and -0.5, so the next share
    // pays the half pawn back.
    const Case cases[] = {
        {4.75f, 1.152f, 0, 4, 0.1232639f},  // the worked example: a quarter of 19 in room 2
        {2.5f, 1, 0, 2, 0.5f},              // halves go to the even neighbour
        {3.5f, 1, 0, 4, -0.5f},
        {0.49f, 1, 0, 0, 0.49f},            // less than half a pawn gives none
        {13.6f, 3.4f, 0, 4, 0},             // the boss room divides by 3.4
        {3, 0, 0, 2, 0},                    // no expected weight: divided by 1.5
        {3, -1, 0, 2, 0},
        {1.4f, 1, 0.2f, 2, -0.4f},          // a carried remainder joins the share
    };
    for (const Case& c : cases) {
        // PawnCount reads this value and writes the new remainder into it, so each case works on
        // its own copy.
        float remainder = c.carried;
        EXPECT_EQ(EnemyLineup::PawnCount(c.power, c.weight, remainder), c.count) << c.power << " / " << c.weight;
        EXPECT_NEAR(remainder, c.remainder, 1e-5f) << c.power << " / " << c.weight;
    }
}

TEST(EnemyLineupRules, ADrawTakesTheFirstStageWhoseRunningSumReachesIt) {
    // The running sums are 0.5, 0.75, 1 and 1. Stage 4 adds nothing, so a draw up to 1 is already
    // met by stage 3.
    const EnemyLineup::StageTable early = {{1, 0.5f}, {2, 0.25f}, {3, 0.25f}, {4, 0}};
    struct Case {
        const EnemyLineup::StageTable* table;
        float r;
        int stage;
    };
    // The cases hold pointers to these tables, so the tables have to be declared first and live as
    // long as the cases.
    const EnemyLineup::StageTable boss = {{4, 1.0f}}, none = {}, short_ = {{2, 0.5f}};
    // A draw equal to a running sum still belongs to that stage: 0.5 gives stage 1 and 0.51 stage
    // 2. An empty table falls back to stage 1.
    const Case cases[] = {
        {&early, 0, 1},     {&early, 0.5f, 1}, {&early, 0.51f, 2}, {&early, 0.75f, 2},
        {&early, 0.76f, 3}, {&boss, 0, 4},     {&boss, 1, 4},      {&none, 0.3f, 1},
        {&short_, 0.9f, 1},  // no running sum reaches the draw: stage 1
    };
    for (const Case& c : cases) EXPECT_EQ(EnemyLineup::DrawStage(*c.table, c.r), c.stage) << c.r;
}

TEST(EnemyLineupRules, EachPatternGivesItsKindsTheirShares) {
    // Some patterns pick their kinds at random. The fixed seed makes a failing draw repeatable.
    engine::Random::InitState(11);
    struct Case {
        int pattern, n;
        std::vector<float> shares;  // sorted, largest first
        bool allInOrder;            // every kind listed, in index order
    };
    // The shares of each case add up to 1. Patterns marked false may leave kinds out: pattern 5
    // shares the lineup among three of four kinds. Patterns marked true list even a kind with
    // share 0, as pattern 9 does for five kinds.
    const Case cases[] = {
        {1, 4, {0.25f, 0.25f, 0.25f, 0.25f}, true},
        {2, 4, {0.55f, 0.15f, 0.15f, 0.15f}, true},
        {3, 4, {0.95f / 3, 0.95f / 3, 0.95f / 3, 0.05f}, true},
        {4, 4, {0.45f, 0.45f, 0.05f, 0.05f}, true},
        {4, 2, {0.95f, 0.05f}, true},
        {5, 4, {1 / 3.0f, 1 / 3.0f, 1 / 3.0f}, false},
        {6, 4, {0.6f, 0.2f, 0.2f}, false},
        {6, 3, {0.6f, 0.4f}, false},
        {7, 4, {0.9f, 0.1f}, false},
        {7, 6, {0.9f, 0.05f, 0.05f}, false},
        {8, 6, {1 / 3.0f, 1 / 3.0f, 1 / 3.0f}, false},
        {8, 3, {0.5f, 0.5f}, false},
        {9, 3, {0.4f, 0.4f, 0.2f}, true},
        {9, 5, {0.4f, 0.4f, 0.2f, 0, 0}, true},
        {10, 3, {0.5f, 0.3f, 0.2f}, true},
        {10, 4, {0.5f, 0.3f, 0.2f, 0}, true},
        {11, 3, {0.7f, 0.15f, 0.15f}, true},
    };
    for (const Case& c : cases)
        for (int draw = 0; draw < 8; ++draw) {
            // Eight draws per case, because one draw of a random pattern could miss a repeated or
            // out-of-range kind.
            EnemyLineup::Weights weights = EnemyLineup::LineupWeights(c.pattern, c.n);
            std::vector<float> shares;
            std::vector<int> kinds;
            for (const auto& [kind, w] : weights) {
                shares.push_back(w);
                kinds.push_back(kind);
            }
            // Sorting through reverse iterators puts the largest share first, so the comparison
            // does not depend on which kind received it.
            std::sort(shares.rbegin(), shares.rend());
            EXPECT_THAT(shares, Pointwise(FloatNear(1e-6f), c.shares)) << "pattern " << c.pattern << ", n " << c.n;
            EXPECT_EQ(std::set<int>(kinds.begin(), kinds.end()).size(), kinds.size()) << "a kind listed twice";
            for (int kind : kinds) EXPECT_TRUE(kind >= 0 && kind < c.n);
            // The order of the kinds is checked only where the whole list is fixed; for the other
            // patterns the choice of kinds varies from draw to draw.
            if (c.allInOrder) {
                std::vector<int> order(static_cast<size_t>(c.n));
                for (int i = 0; i < c.n; ++i) order[static_cast<size_t>(i)] = i;
                EXPECT_THAT(kinds, ElementsAreArray(order)) << "pattern " << c.pattern;
            }
        }
    EXPECT_TRUE(EnemyLineup::LineupWeights(12, 4).empty()) << "no such pattern";
    EXPECT_TRUE(EnemyLineup::LineupWeights(1, 0).empty());
    // An elite room gets 1.2 times the power: 19 x 1.2 = 22.8. A monster room keeps the 19
    // unchanged.
    EXPECT_FLOAT_EQ(EnemyLineup::RoomPower(19, BattleRoomType::Elite), 22.8f);
    EXPECT_FLOAT_EQ(EnemyLineup::RoomPower(19, BattleRoomType::Monster), 19);
}

TEST(BattleHandRules, TheOfferOddsSplitTheDrawInThirds) {
    struct Case {
        float r;
        Rarity rarity;
    };
    // An edge value belongs to the higher rarity, so 0.34 is already Rare. That is the opposite of
    // DrawStage, where a draw equal to the sum stays with the lower stage. A draw of exactly 1
    // must still give Epic.
    const Case cases[] = {{0, Rarity::Common},     {0.3399f, Rarity::Common}, {0.34f, Rarity::Rare},
                          {0.6699f, Rarity::Rare}, {0.67f, Rarity::Epic},     {1, Rarity::Epic}};
    for (const Case& c : cases) EXPECT_EQ(BattleHand::RarityOf(c.r), c.rarity) << c.r;
}

TEST(DoorPickerRules, RandomDoorsGetRarerWithEverySpecialRoomSeen) {
    struct Case {
        int seen;
        float chance;
    };
    // The chance starts at 0.5, loses 0.1 per special room seen and stops at 0.2 from the third
    // one on. A negative count is treated like 0 and does not raise the chance above 0.5.
    const Case cases[] = {{-1, 0.5f}, {0, 0.5f}, {1, 0.4f}, {2, 0.3f}, {3, 0.2f}, {10, 0.2f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(DoorPicker::RandomRoomChance(c.seen), c.chance) << c.seen;
}

}  // namespace
