// The rank road: one node per rank, each (above rank 0) paying 1000 coins once it is reached and tapped;
// the rank-up that the leaderboard's first place asks for, with its popup and an immediate save; and a
// formation-grid unlock that nothing calls yet.
//   RankSystem::Instance()->RankUp();        // rank + 1 (up to 8), popup, save
//   RankSystem::Instance()->ClaimNode(3);    // 1000 coins on the reward page, or a tip
// The node list is built once at start-up and updated in place; the rank page redraws from it. Claims are
// not saved here: they reach the disk with the game's next save, together with their coins.
#pragma once

#include <memory>

#include "competition/rank/rank_events.h"
#include "core/base/singleton.h"
#include "engine/task/task.h"

class RankSystem : public Singleton<RankSystem> {
public:
    /// Name of the rank page.
    static constexpr const char* kPageName = "Rank";
    /// Name of the rank-up popup.
    static constexpr const char* kPopupName = "RankUp";
    /// Coins on the node of every rank above 0.
    static constexpr int kNodeCoins = 1000;
    // Tips of a refused claim (data/localization/<language>/Text.csv).
    static constexpr const char* TIP_RANK_TOO_HIGH = "tip/rank_too_high";
    static constexpr const char* TIP_RANK_CLAIMED = "tip/rank_claimed";

    RankSystem() { wantsFrameCalls_ = false; }

    /// The nine nodes in rank order.
    std::shared_ptr<RankNodeList> listRankNodeArgs = std::make_shared<RankNodeList>();

    /// Makes the save's trophy section usable (a saved rank outside 0..8 is clamped), then InitRankNode.
    void Init();
    /// Builds the nine nodes from the save.
    void InitRankNode();
    /// Rank 0: nothing; other ranks: a reward node of kNodeCoins coins.
    static void SetNodeReward(RankNodeArgs& args);
    /// Opens the rank page, waits for it, then InitUI; the leaderboard's rank banner calls it.
    engine::Task<> Open();
    /// UpdateRankNode, then the page's init event.
    void InitUI();
    /// UpdateRankNode, then the page's refresh event.
    void RefreshUI();
    /// Recomputes every node's reached and claimed state and its threshold from the save.
    void UpdateRankNode();
    /// Claims a reached, unclaimed node: marks it, grants and shows its reward, redraws. Otherwise a tip.
    void ClaimNode(int rank);
    /// Below the top rank: rank + 1 with a new unclaimed node, the popup, then a save. At the top: nothing.
    void RankUp();
    /// Opens the rank-up popup for the player's rank.
    void OnPopupRankUp();
    /// Index 1..4 opens the formation cell [0,0], [0,2], [2,0] or [2,2]; then saves, whatever the index.
    void UnlockGrid(int index);
};
