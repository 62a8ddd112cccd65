// Trophy rules: thresholds and ranks, the generated players' trophies, avatars and flags, and the sums
// near the 32-bit limits.
#include "competition/rank/trophy_helper.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "competition/profile/profile_system.h"
#include "tests/competition/competition_fixture.h"

namespace {

using competitiontest::ServicesTest;

TEST(TrophyRules, RankByTrophy) {
    const struct {
        int trophies, rank;
    } cases[] = {{INT_MIN, 0}, {-5, 0},   {0, 0},    {99, 0},      {100, 1},
                 {299, 1},     {2999, 7}, {3000, 8}, {1000000, 8}, {INT_MAX, 8}};
    // A threshold belongs to the rank it opens: 99 is still rank 0 and 100 is rank 1. Negative
    // amounts count as rank 0, and anything from 3000 up stays at rank 8.
    for (const auto& c : cases) EXPECT_EQ(TrophyHelper::GetRankByTrophy(c.trophies), c.rank) << c.trophies;
}

TEST(TrophyRules, ThresholdsAndIconsOutsideTheRanks) {
    EXPECT_EQ(TrophyHelper::GetTrophyRank(4), 750);
    // A rank outside 0 to 8 has INT_MAX as its threshold.
    EXPECT_EQ(TrophyHelper::GetTrophyRank(9), INT_MAX);
    EXPECT_EQ(TrophyHelper::GetTrophyRank(-1), INT_MAX);
    // The next rank after -1 is 0, whose threshold is 0, so this one value below the road still
    // gets a real answer.
    EXPECT_EQ(TrophyHelper::GetTrophyNextRank(-1), 0);
    EXPECT_EQ(TrophyHelper::GetTrophyNextRank(7), 3000);
    EXPECT_EQ(TrophyHelper::GetTrophyNextRank(8), INT_MAX);
    // One more than INT_MAX does not fit an int, so the step to the next rank has to cope with
    // this input without wrapping to a negative rank.
    EXPECT_EQ(TrophyHelper::GetTrophyNextRank(INT_MAX), INT_MAX);
    EXPECT_EQ(TrophyHelper::GetTrophyNextRank(INT_MIN), INT_MAX);
    EXPECT_EQ(TrophyHelper::GetRankIcon(0), "rank_1_Wood");
    EXPECT_EQ(TrophyHelper::GetRankIcon(8), "rank_9_Legend");
    // The icon number is the rank plus one, and here it is 2^31, which shows that the sum is made
    // in a type wider than 32 bits.
    EXPECT_EQ(TrophyHelper::GetRankIcon(INT_MAX), "rank_2147483648_Unranked");
    EXPECT_EQ(TrophyHelper::GetRankName(-3), TrophyHelper::DEFAULT_RANK_NAME);
}

TEST(TrophyRules, GeneratedTrophiesStayInTheirBandAndRepeat) {
    const struct {
        int rank, low, high;
    } bands[] = {{0, 10, 95},     {1, 110, 295},   {2, 310, 495},   {3, 510, 745},  {4, 760, 1095},
                 {5, 1110, 1595}, {6, 1610, 2195}, {7, 2210, 2995}, {8, 3010, 3795}};
    // Up to rank 7 a band runs from 10 above its own threshold to 5 below the next one: rank 4
    // starts at 750 and rank 5 at 1100, giving 760 to 1095. A generated player's trophies
    // therefore map back to the rank asked for.
    for (const auto& band : bands) {
        // The extremes start at the opposite ends of int, so the first value replaces both.
        int lowest = INT_MAX, highest = INT_MIN;
        for (int seed = 0; seed < 4000; ++seed) {
            int t = TrophyHelper::GenerateTrophyViaRank(band.rank, seed);
            lowest = std::min(lowest, t);
            highest = std::max(highest, t);
        }
        // Every band reaches both of its ends, and nothing outside them.
        EXPECT_EQ(lowest, band.low) << "rank " << band.rank;
        EXPECT_EQ(highest, band.high) << "rank " << band.rank;
        EXPECT_EQ(TrophyHelper::GenerateTrophyViaRank(band.rank, 4711),
                  TrophyHelper::GenerateTrophyViaRank(band.rank, 4711));
    }
    // A rank outside the road is taken as the nearest rank on it (its threshold would overflow).
    EXPECT_EQ(TrophyHelper::GenerateTrophyViaRank(-3, 99), TrophyHelper::GenerateTrophyViaRank(0, 99));
    // The same seed is used on both sides, so equal results show that the rank was clamped: 12
    // gives what 8 gives.
    EXPECT_EQ(TrophyHelper::GenerateTrophyViaRank(12, 99), TrophyHelper::GenerateTrophyViaRank(8, 99));
}

TEST(TrophyRules, GeneratedAvatarsAndFlagsComeFromThePools) {
    std::set<std::string> avatars;
    int defaults = 0;
    const int n = 20000;
    for (int seed = 0; seed < n; ++seed) {
        avatars.insert(TrophyHelper::GenerateAvatar(seed));
        std::string flag = TrophyHelper::GenerateFlag(seed);
        EXPECT_NE(std::find(ProfileSystem::listFlagPool.begin(), ProfileSystem::listFlagPool.end(), flag),
                  ProfileSystem::listFlagPool.end());
        // The comparison adds 0 or 1. The share expected below is about 0.617, or some 12348 of
        // the 20000 seeds, and the tolerance allows 300 either way.
        defaults += flag == ProfileSystem::DefaultFlag();
    }
    // Comparing whole sets checks both directions: no avatar comes from outside the pool, and each
    // one in the pool turns up at least once.
    EXPECT_EQ(avatars,
              std::set<std::string>(ProfileSystem::listAvatarPool.begin(), ProfileSystem::listAvatarPool.end()));
    // The default flag: 60 % directly, and its share of the other 40 %.
    EXPECT_NEAR(static_cast<double>(defaults) / n, 0.6 + 0.4 / 23, 0.015);
    EXPECT_EQ(TrophyHelper::GenerateFlag(321), TrophyHelper::GenerateFlag(321));
    EXPECT_EQ(TrophyHelper::GenerateAvatar(321), TrophyHelper::GenerateAvatar(321));
}

TEST_F(ServicesTest, TrophyResultByRank) {
    const struct {
        int rank;
        bool win;
        int delta, result;
    } cases[] = {{0, true, 0, 40},
                 {1, false, 0, 0},
                 {8, false, 0, -40},
                 {2, false, 95, -1},
                 {2, false, 150, 0},
                 {3, true, -25, 38},
                 {0, true, INT_MAX, 214748404},
                 {8, false, INT_MIN, -214748404}};
    // The rows fit a base amount plus a tenth of the difference, cut toward zero: a win at rank 0
    // with INT_MAX gives 40 + 214748364 = 214748404. A loss is capped at 0, as rank 2 shows: -1 at
    // a difference of 95, and 0 instead of a gain at 150.
    for (const auto& c : cases) {
        // GetTrophyResult has no rank parameter and reads the rank from the save, so it is set
        // before each call.
        Trophy().rank = c.rank;
        EXPECT_EQ(TrophyHelper::GetTrophyResult(c.win, c.delta), c.result) << c.rank << " " << c.win << " " << c.delta;
    }
    // Rank 9 is off the road and has no amounts; even a win with a difference of 100 gives 0.
    Trophy().rank = 9;
    EXPECT_EQ(TrophyHelper::GetTrophyResult(true, 100), 0);
}

TEST_F(ServicesTest, OpponentTrophiesNearThePlayersNeverBelowZeroNorWrapping) {
    // 0 and 5 lie closer to zero than the spread of 50, so they test the floor: 5 allows 0 to 55.
    // INT_MAX tests the other end, where adding 50 would overflow.
    for (int trophies : {0, 5, 1000, INT_MAX}) {
        SetTrophies(trophies);
        // The call takes no seed, so its result varies; many repeats are needed to get near the
        // edges of the range.
        for (int i = 0; i < 200; ++i) {
            int t = TrophyHelper::GetEnemyTrophy();
            EXPECT_GE(t, 0);
            // The bounds are worked out in 64 bits, or the test's own sum would overflow at
            // INT_MAX.
            EXPECT_GE(static_cast<int64_t>(t), static_cast<int64_t>(trophies) - 50);
            EXPECT_LE(static_cast<int64_t>(t), std::min<int64_t>(static_cast<int64_t>(trophies) + 50, INT_MAX));
        }
    }
}

TEST_F(ServicesTest, ASavedRankOutsideTheRoadIsClampedAtStartUp) {
    const struct {
        int saved, rank;
        size_t claims;
    } cases[] = {{-4, 0, 1}, {3, 3, 4}, {12, 8, 9}, {INT_MIN, 0, 1}, {INT_MAX, 8, 9}};
    for (const auto& c : cases) {
        Trophy().rank = c.saved;
        // Each case gets a new list with only rank 0 claimed, so what Init added for an earlier
        // case cannot carry over.
        Trophy().listRankNodeClaimed = std::make_shared<std::vector<int>>(std::vector<int>{1});
        ranks->Init();
        EXPECT_EQ(Trophy().rank, c.rank) << c.saved;
        // Every rank reached has its node, unclaimed unless it was claimed before.
        EXPECT_EQ(Trophy().listRankNodeClaimed->size(), c.claims) << c.saved;
        EXPECT_EQ(Trophy().listRankNodeClaimed->front(), 1);
    }
}

}  // namespace
