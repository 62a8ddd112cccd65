// The rank road: nodes of a fresh save, a rank-up, claims and their refusals, the top rank, and the
// formation-grid unlock.
#include <gtest/gtest.h>

#include <filesystem>

#include "competition/rank/rank_system.h"
#include "competition/rank/trophy_helper.h"
#include "core/save/user_data_storage.h"
#include "tests/competition/competition_fixture.h"

namespace {

using RankRoadTest = competitiontest::ServicesTest;

// This tells whether anything was saved only if a test starts without a save file, which the
// checks for a missing file below rely on.
bool SaveFileExists() { return std::filesystem::exists(UserDataStorage::SaveFilePath()); }

TEST_F(RankRoadTest, AFreshSaveHasOnlyRankZeroReachedAndClaimed) {
    EXPECT_EQ(Trophy().rank, 0);
    EXPECT_EQ(Trophy().leaderboardSeed, 0);
    // The list has one entry for each rank reached, indexed by rank: 1 for claimed, 0 for still to
    // be claimed.
    EXPECT_EQ(*Trophy().listRankNodeClaimed, std::vector<int>{1});
    const RankNodeList& nodes = *ranks->listRankNodeArgs;
    ASSERT_EQ(nodes.size(), 9u);
    EXPECT_TRUE(nodes[0].isUnlock);
    EXPECT_TRUE(nodes[0].isClaimed);
    EXPECT_TRUE(nodes[0].rewardList.empty());
    for (int rank = 1; rank <= 8; ++rank) {
        const RankNodeArgs& node = nodes[static_cast<size_t>(rank)];
        EXPECT_FALSE(node.isUnlock) << rank;
        EXPECT_FALSE(node.isClaimed) << rank;
        EXPECT_EQ(node.trophyNeed, TrophyHelper::GetTrophyRank(rank));
        EXPECT_EQ(node.rewardList, (std::vector<RewardArgs>{{ItemNames::COIN, 1000}}));
    }
}

TEST_F(RankRoadTest, ARankUpUnlocksItsNodeWhichPaysOnce) {
    // The event carries the base type, so the cast checks that a rank-up popup was sent. A failed
    // ASSERT inside the lambda leaves only the lambda, which is enough to keep the null pointer
    // from being read.
    auto& popups = Record<PopupArgs>(PopupEvents::EVENT_POPUP_UI, [](PopupArgs* a) {
        auto* rankUp = dynamic_cast<RankUpPopupArgs*>(a);
        ASSERT_NE(rankUp, nullptr);
        EXPECT_EQ(rankUp->target, RankSystem::kPopupName);
        EXPECT_EQ(rankUp->targetRank, 1);
    });
    auto& refreshes = Record<RankRefreshArgs>(RankEvents::EVENT_RANK_REFRESH_UI);
    std::vector<std::string>& shown = RecordTips();

    ranks->RankUp();
    EXPECT_EQ(Trophy().rank, 1);
    // Reaching a rank appends a 0, so the new node waits to be claimed.
    EXPECT_EQ(*Trophy().listRankNodeClaimed, (std::vector<int>{1, 0}));
    EXPECT_EQ(popups.count, 1);
    EXPECT_TRUE(SaveFileExists());  // a rank-up reaches the disk at once

    // The node list is a built view of the save, so it is refreshed before the new rank is looked
    // up in it.
    ranks->RefreshUI();
    EXPECT_TRUE((*ranks->listRankNodeArgs)[1].isUnlock);
    EXPECT_FALSE((*ranks->listRankNodeArgs)[1].isClaimed);
    int before = Coins();
    ranks->ClaimNode(1);
    EXPECT_EQ(Coins(), before + 1000);
    EXPECT_EQ(*Trophy().listRankNodeClaimed, (std::vector<int>{1, 1}));
    // No second RefreshUI call is made here: the claim itself has to bring the node list up to
    // date.
    EXPECT_TRUE((*ranks->listRankNodeArgs)[1].isClaimed);
    EXPECT_EQ(refreshes.count, 2);
    EXPECT_TRUE(shown.empty());

    // Claimed already, not reached, off the road: only a tip each.
    ranks->ClaimNode(1);
    // The tips are compared in call order. Rank -1 gets the same tip as a rank not yet reached,
    // and neither it nor 100 may touch the claim list.
    ranks->ClaimNode(2);
    ranks->ClaimNode(-1);
    ranks->ClaimNode(100);
    EXPECT_EQ(Coins(), before + 1000);
    EXPECT_EQ(*Trophy().listRankNodeClaimed, (std::vector<int>{1, 1}));
    EXPECT_EQ(shown, (std::vector<std::string>{RankSystem::TIP_RANK_CLAIMED, RankSystem::TIP_RANK_TOO_HIGH,
                                               RankSystem::TIP_RANK_TOO_HIGH, RankSystem::TIP_RANK_TOO_HIGH}));
}

TEST_F(RankRoadTest, TheTopRankStays) {
    auto& popups = Record<PopupArgs>(PopupEvents::EVENT_POPUP_UI);
    Trophy().rank = 8;
    // The list is made to fit rank 8 by hand: the leading 1 stays and eight zeros follow. A
    // wrongly appended node would then show as a tenth entry.
    Trophy().listRankNodeClaimed->resize(9, 0);
    ranks->RankUp();
    EXPECT_EQ(Trophy().rank, 8);
    EXPECT_EQ(Trophy().listRankNodeClaimed->size(), 9u);
    EXPECT_EQ(popups.count, 0);
    // A refused rank-up changes nothing, so it must not write the save either.
    EXPECT_FALSE(SaveFileExists());
}

TEST_F(RankRoadTest, UnlockGridOpensOneOfFourCellsAndAlwaysSaves) {
    const struct { int index, x, y; } cells[] = {{1, 0, 0}, {2, 0, 2}, {3, 2, 0}, {4, 2, 2}};
    // A reference to the live save data, so the cells opened by UnlockGrid show up here without
    // being fetched again.
    auto& lock = *GameData::userData->userArray->arrayLock;
    // Cells that a fresh save already has open would hide a call that does nothing, so the grid
    // starts fully closed.
    for (auto& row : lock) row.fill(false);
    // An index outside 1 to 4 opens no cell, yet the save is still written.
    ranks->UnlockGrid(5);
    EXPECT_TRUE(SaveFileExists());
    for (auto& row : lock)
        for (bool open : row) EXPECT_FALSE(open);
    for (const auto& c : cells) {
        ranks->UnlockGrid(c.index);
        EXPECT_TRUE(lock[static_cast<size_t>(c.x)][static_cast<size_t>(c.y)]) << c.index;
    }
    int open = 0;
    for (auto& row : lock)
        for (bool o : row) open += o;
    // The loop above checked one cell per call; the total of four shows that no call opened a
    // further cell or closed an earlier one.
    EXPECT_EQ(open, 4);
}

}  // namespace
