// The generated leaderboard: a board repeats from its seed and rank, its order and ties, the window and
// walk plans of its page, and first place raising the rank.
#include <gtest/gtest.h>

#include <filesystem>

#include "competition/leaderboard/leaderboard_system.h"
#include "competition/leaderboard/ui_leaderboard.h"
#include "competition/names/name_generator.h"
#include "competition/rank/trophy_helper.h"
#include "core/save/user_data_storage.h"
#include "engine/core/random.h"
#include "tests/competition/competition_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using LeaderboardTest = competitiontest::ServicesTest;

LeaderboardEntry Bot(const char* name, int trophy) { return {name, "avatar_01", "flag_world", trophy, false}; }
LeaderboardEntry Player(int trophy) { return {"me", "avatar_01", "flag_world", trophy, true}; }

void ExpectBand(const LeaderboardRows& rows, int low, int high) {
    for (const auto& row : rows) {
        if (row.isPlayer) continue;
        EXPECT_GE(row.trophy, low) << row.nickname;
        EXPECT_LE(row.trophy, high) << row.nickname;
    }
}

TEST_F(LeaderboardTest, TheSameSeedAndRankGiveTheSameBoard) {
    board->GenerateLeaderboard();
    int seed = Trophy().leaderboardSeed;
    EXPECT_NE(seed, 0);
    LeaderboardRows first = *board->currentLeaderboard;
    ASSERT_EQ(first.size(), 100u);
    EXPECT_EQ(std::count_if(first.begin(), first.end(), [](const auto& r) { return r.isPlayer; }), 1);
    EXPECT_EQ(board->GetPlayerLeaderboardRank(), 99);  // no trophies yet: last
    ExpectBand(first, 10, 95);

    // As after a restart: a new service, the saved seed and rank.
    board->currentLeaderboard = std::make_shared<LeaderboardRows>();
    board->GenerateLeaderboard();
    EXPECT_EQ(Trophy().leaderboardSeed, seed);
    EXPECT_EQ(*board->currentLeaderboard, first);

    Trophy().rank = 5;
    board->GenerateLeaderboard();
    ExpectBand(*board->currentLeaderboard, 1110, 1595);
    for (size_t i = 0; i < 99; ++i) EXPECT_EQ((*board->currentLeaderboard)[i].avatar.empty(), false);
}

TEST_F(LeaderboardTest, ASeedDrawnAsZeroIsDrawnAgain) {
    // A state of the shared random source whose next board seed would be 0.
    uint64_t state = 0;
    bool found = false;
    for (uint64_t s = 0; s < 40000000 && !found; ++s) {
        engine::Random::InitState(s);
        if (engine::Random::Range(0, LeaderboardSystem::kSeedEnd) == 0) state = s, found = true;
    }
    ASSERT_TRUE(found);
    engine::Random::InitState(state);
    board->GenerateLeaderboard();
    int seed = Trophy().leaderboardSeed;
    EXPECT_NE(seed, 0);
    LeaderboardRows drawn = *board->currentLeaderboard;
    board->GenerateLeaderboard();
    EXPECT_EQ(Trophy().leaderboardSeed, seed);
    EXPECT_EQ(*board->currentLeaderboard, drawn);
}

TEST_F(LeaderboardTest, ARowWhoseNameSeedIsDrawnAsZeroGetsTheSameNameAgain) {
    // A board seed whose generator draws a name seed of 0 for one of its rows (every row draws four seeds,
    // the name's first).
    int boardSeed = 0, row = -1;
    for (int s = 1; s < 2000000 && row < 0; ++s) {
        engine::SeededRandom g(static_cast<uint64_t>(s));
        for (int i = 0; i < 99 && row < 0; ++i) {
            if (g.Next(0, LeaderboardSystem::kSeedEnd) == 0) boardSeed = s, row = i;
            for (int k = 0; k < 3; ++k) g.Next(0, LeaderboardSystem::kSeedEnd);
        }
    }
    ASSERT_GE(row, 0);
    Trophy().leaderboardSeed = boardSeed;
    board->GenerateLeaderboard();
    LeaderboardRows first = *board->currentLeaderboard;
    const std::string expected = NameGenerator::Generate(LeaderboardSystem::kZeroNameSeed);
    EXPECT_TRUE(std::any_of(first.begin(), first.end(), [&](const auto& r) { return !r.isPlayer && r.nickname == expected; }))
        << "row " << row << " is named from the fixed seed";
    board->GenerateLeaderboard();
    EXPECT_EQ(*board->currentLeaderboard, first) << "as after a restart";
}

TEST(LeaderboardOrder, HighestFirstAndTiesNeverPutThePlayerAhead) {
    LeaderboardRows rows = {Bot("a", 50), Player(80), Bot("b", 80), Bot("c", 90), Bot("d", 80)};
    LeaderboardSystem::SortLeaderboard(rows);
    std::vector<std::string> order;
    for (const auto& r : rows) order.push_back(r.nickname);
    EXPECT_EQ(order, (std::vector<std::string>{"c", "b", "d", "me", "a"}));

    rows = {Player(100), Bot("x", 100)};
    LeaderboardSystem::SortLeaderboard(rows);
    EXPECT_FALSE(rows.front().isPlayer);
}

TEST(LeaderboardWindow, CentresOnThePlayerWhereTheBoardAllows) {
    const struct {
        int player, size, start, count;
        float target;
    } cases[] = {
        {3, 100, 0, 20, 1 - 3.0f / 19},
        {50, 100, 40, 20, 1 - 10.0f / 19},
        {95, 100, 80, 20, 1 - 15.0f / 19},
        {0, 100, 0, 20, 1},
        {99, 100, 80, 20, 0},
        {10, 100, 0, 20, 1 - 10.0f / 19},
        {2, 5, 0, 5, 1 - 2.0f / 4},
        {0, 1, 0, 1, 1},
        {-1, 100, 0, 20, 1},
    };
    for (const auto& c : cases) {
        LeaderboardWindow w = LeaderboardViewMain::WindowFor(c.player, c.size);
        EXPECT_EQ(w.start, c.start) << c.player << "/" << c.size;
        EXPECT_EQ(w.count, c.count) << c.player << "/" << c.size;
        EXPECT_FLOAT_EQ(w.scrollTarget, c.target) << c.player << "/" << c.size;
    }
}

TEST(LeaderboardWalk, StepsAndScrollOfAMove) {
    // From 12 to 7: five steps past the rows 11 down to 7's old places, a 0.5 s glide after 0.3 s.
    LeaderboardWalk up = LeaderboardViewMain::PlanWalk(7, -5, 20);
    EXPECT_EQ(up.oldPlace, 12);
    EXPECT_EQ(up.newPlace, 7);
    EXPECT_EQ(up.steps, (std::vector<int>{12, 11, 10, 9, 8}));
    EXPECT_FLOAT_EQ(up.scrollFrom, 1 - 12.0f / 19);
    EXPECT_FLOAT_EQ(up.scrollTo, 1 - 7.0f / 19);
    EXPECT_FLOAT_EQ(up.scrollDelay, 0.3f);
    EXPECT_FLOAT_EQ(up.scrollDuration, 0.5f);

    LeaderboardWalk still = LeaderboardViewMain::PlanWalk(4, 0, 20);
    EXPECT_EQ(still.oldPlace, 4);
    EXPECT_TRUE(still.steps.empty());
    EXPECT_FLOAT_EQ(still.scrollDuration, 0);

    // Thirty places up inside a window of twenty: from the window's last row, a glide of 1 s.
    LeaderboardWalk far = LeaderboardViewMain::PlanWalk(0, -30, 20);
    EXPECT_EQ(far.oldPlace, 19);
    EXPECT_EQ(far.steps.size(), 19u);
    EXPECT_FLOAT_EQ(far.scrollDuration, 1);

    LeaderboardWalk down = LeaderboardViewMain::PlanWalk(10, 3, 20);
    EXPECT_EQ(down.oldPlace, 7);
    EXPECT_EQ(down.steps, (std::vector<int>{7, 8, 9}));
}

class LeaderboardUpdateTest : public LeaderboardTest {
protected:
    /// Runs the after-battle update and, as the page's walk would when it ends, its done callback.
    int UpdateAndFinish() {
        int change = 0;
        std::function<void()> done;
        auto& r =
            Record<LeaderboardMainArgs>(LeaderboardEvents::EVENT_LEADERBOARD_UPDATE_UI, [&](LeaderboardMainArgs* a) {
                change = a->rankChange;
                done = a->doneCallback;
            });
        board->OpenAndUpdateLeaderboard();
        EXPECT_EQ(r.count, 1);
        if (done) done();
        return change;
    }
};

TEST_F(LeaderboardUpdateTest, TheUpdateReranksThePlayerOnly) {
    board->currentLeaderboard =
        std::make_shared<LeaderboardRows>(LeaderboardRows{Bot("a", 90), Bot("b", 70), Bot("c", 50), Player(20)});
    auto& refreshes = Record<LeaderboardRefreshArgs>(LeaderboardEvents::EVENT_LEADERBOARD_REFRESH_UI);
    SetTrophies(70);  // passes c, ties with b: stays behind it
    EXPECT_EQ(UpdateAndFinish(), -1);
    EXPECT_EQ(board->GetPlayerLeaderboardRank(), 2);
    EXPECT_EQ((*board->currentLeaderboard)[2], Player(70));
    EXPECT_EQ(refreshes.count, 1);
    EXPECT_EQ(Trophy().rank, 0);

    SetTrophies(90);  // ties with the first: still no first place
    EXPECT_EQ(UpdateAndFinish(), -1);
    EXPECT_EQ(board->GetPlayerLeaderboardRank(), 1);
    EXPECT_EQ(Trophy().rank, 0);
    EXPECT_EQ(board->GetTop3().size(), 3u);
}

TEST_F(LeaderboardUpdateTest, FirstPlaceRaisesTheRankThenDrawsABoardOfTheNewBand) {
    Trophy().rank = 3;
    Trophy().listRankNodeClaimed->assign({1, 1, 1, 1});
    board->GenerateLeaderboard();
    const int oldSeed = Trophy().leaderboardSeed;
    std::vector<int> popupRanks;
    Record<PopupArgs>(PopupEvents::EVENT_POPUP_UI, [&](PopupArgs* a) {
        if (auto* r = dynamic_cast<RankUpPopupArgs*>(a)) popupRanks.push_back(r->targetRank);
    });
    SetTrophies(5000);
    EXPECT_EQ(UpdateAndFinish(), -99);
    EXPECT_EQ(Trophy().rank, 4);
    EXPECT_EQ(*Trophy().listRankNodeClaimed, (std::vector<int>{1, 1, 1, 1, 0}));
    EXPECT_EQ(popupRanks, std::vector<int>{4});
    // The rank reached the disk before the seed was dropped: a restart draws the old seed in the new band.
    std::string error;
    auto saved = UserDataStorage::TryRead(UserDataStorage::SaveFilePath(), error);
    ASSERT_TRUE(saved.has_value()) << error;
    auto parsed = UserDataStorage::FromJsonText(*saved);
    ASSERT_TRUE(parsed.data);
    EXPECT_EQ(parsed.data->userTrophy->rank, 4);
    EXPECT_EQ(parsed.data->userTrophy->leaderboardSeed, oldSeed);
    EXPECT_NE(Trophy().leaderboardSeed, 0);
    ExpectBand(*board->currentLeaderboard, 760, 1095);
    EXPECT_EQ(board->GetPlayerLeaderboardRank(), 0);  // far above the new band too
}

TEST_F(LeaderboardUpdateTest, FirstPlaceAtTheTopRankOnlyDrawsANewBoard) {
    Trophy().rank = 8;
    Trophy().listRankNodeClaimed->resize(9, 1);
    board->GenerateLeaderboard();
    int popups = 0;
    Record<PopupArgs>(PopupEvents::EVENT_POPUP_UI, [&](PopupArgs*) { ++popups; });
    SetTrophies(4000);
    UpdateAndFinish();
    EXPECT_EQ(Trophy().rank, 8);
    EXPECT_EQ(popups, 0);
    EXPECT_FALSE(std::filesystem::exists(UserDataStorage::SaveFilePath()));
    EXPECT_NE(Trophy().leaderboardSeed, 0);
    ExpectBand(*board->currentLeaderboard, 3010, 3795);
}

}  // namespace
