/*
 * Keeps the rank road's nodes in step with the saved claims list, pays claimed nodes and raises
 * the player's rank. Both lists are indexed by rank, and the length of the claims list decides
 * which ranks are reached. Init builds the nodes. After that InitUI and RefreshUI recompute them
 * in place and send the same shared list with their event, so a page sees the new state without a
 * copy.
 */
#include "competition/rank/rank_system.h"

#include "competition/rank/trophy_helper.h"
#include "core/data/game_data.h"
#include "core/data/item_data.h"
#include "core/events/event_manager.h"
#include "core/save/game_saver.h"
#include "engine/core/log.h"
#include "meta/popups/popup_manager.h"
#include "meta/rewards/reward_system.h"
#include "meta/tips/tip_manager.h"
#include "ui/common/common_utility.h"
#include "ui/shell/ui_main.h"

namespace {

void Save() {
    if (GameSaver* saver = GameSaver::Instance()) {
        saver->OnSave();
        return;
    }
    engine::Log::Warning("no save service: the game data writes the save itself");
    GameData::OnSave();
}

// Null when the save, its trophy section or the list is missing, which UpdateNodeState treats as
// no rank reached.
const std::vector<int>* Claims() {
    const UserTrophyData* data = TrophyHelper::GetUserData();
    return data && data->listRankNodeClaimed ? data->listRankNodeClaimed.get() : nullptr;
}

/// Fills a node's reached and claimed state from the claims list (the claim is known only when reached).
void UpdateNodeState(RankNodeArgs& node) {
    const std::vector<int>* claims = Claims();
    // A claims list of four entries means that ranks 0..3 are reached and rank 4 is not. An entry
    // of 1 means claimed.
    node.isUnlock = claims && node.rank < static_cast<int>(claims->size());
    if (node.isUnlock) node.isClaimed = (*claims)[static_cast<size_t>(node.rank)] == 1;
}

}  // namespace

void RankSystem::Init() {
    // The trophy section is put in order first, because building the nodes reads its claims list.
    if (UserTrophyData* data = TrophyHelper::GetUserData()) data->UpdateOrInitializeData();
    InitRankNode();
}

void RankSystem::InitRankNode() {
    auto nodes = std::make_shared<RankNodeList>();
    for (int rank = 0; rank <= TrophyHelper::MAX_RANK; ++rank) {
        RankNodeArgs node;
        node.rank = rank;
        UpdateNodeState(node);
        node.trophyNeed = TrophyHelper::GetTrophyRank(rank);
        SetNodeReward(node);
        nodes->push_back(std::move(node));
    }
    listRankNodeArgs = nodes;
}

void RankSystem::SetNodeReward(RankNodeArgs& args) {
    // Rank 0 keeps its empty reward list, so claiming it marks the node and pays nothing.
    if (args.rank == 0) return;
    args.nodeType = RankNodeType::Reward;
    args.rewardList = {RewardArgs{ItemNames::COIN, kNodeCoins}};
}

engine::Task<> RankSystem::Open() {
    // Opening the page suspends this coroutine, so a Ref is held across the wait and tested before
    // InitUI is called. The event is sent only after the wait, when the page has been opened and
    // can listen.
    engine::Ref<RankSystem> self = this;
    UIMain* ui = UIMain::Instance();
    if (!ui) {
        engine::Log::Error("no page manager: the rank page cannot open");
        co_return;
    }
    co_await ui->OpenUI(kPageName, UIPageType::Normal);
    if (self) self->InitUI();
}

void RankSystem::InitUI() {
    UpdateRankNode();
    // The payload is a local that ends with this call. A listener that needs the nodes later must
    // keep the shared pointer, not the payload.
    RankRefreshArgs args;
    args.listRankNodeArgs = listRankNodeArgs;
    EventManager::TriggerEvent(RankEvents::EVENT_RANK_INIT_UI, &args);
}

void RankSystem::RefreshUI() {
    UpdateRankNode();
    RankRefreshArgs args;
    args.listRankNodeArgs = listRankNodeArgs;
    EventManager::TriggerEvent(RankEvents::EVENT_RANK_REFRESH_UI, &args);
}

// Changes the existing nodes instead of building a new list, so pointers handed out by earlier
// events stay current.
void RankSystem::UpdateRankNode() {
    for (RankNodeArgs& node : *listRankNodeArgs) {
        UpdateNodeState(node);
        node.trophyNeed = TrophyHelper::GetTrophyRank(node.rank);
    }
}

void RankSystem::ClaimNode(int rank) {
    UserTrophyData* data = TrophyHelper::GetUserData();
    std::vector<int>* claims = data && data->listRankNodeClaimed ? data->listRankNodeClaimed.get() : nullptr;
    // A rank without a node (outside the road) is refused like one not reached yet.
    if (!claims || rank < 0 || rank >= static_cast<int>(claims->size()) ||
        rank >= static_cast<int>(listRankNodeArgs->size())) {
        // With four claims, rank 4 ends here. The check against the node list protects the
        // indexing below, and also refuses claims made before InitRankNode has filled the list.
        TipManager::Show(CommonUtility::LocalizedText(TIP_RANK_TOO_HIGH, ""));
        return;
    }
    int& entry = (*claims)[static_cast<size_t>(rank)];
    if (entry == 1) {
        TipManager::Show(CommonUtility::LocalizedText(TIP_RANK_CLAIMED, ""));
        return;
    }
    // Marked before the reward is granted, so a second claim of the same rank gets the claimed tip
    // instead of another payment.
    entry = 1;
    const RankNodeArgs& node = (*listRankNodeArgs)[static_cast<size_t>(rank)];
    if (node.nodeType == RankNodeType::Reward && !node.rewardList.empty()) {
        if (RewardSystem* rewards = RewardSystem::Instance())
            rewards->OnReward(node.rewardList, RewardViewType::Overlay);
        else
            engine::Log::Error("no reward service: the rank {} reward is lost", rank);
    }
    RefreshUI();
}

void RankSystem::RankUp() {
    UserTrophyData* data = TrophyHelper::GetUserData();
    if (!data) {
        engine::Log::Warning("no save: the rank stays");
        return;
    }
    // The top rank leaves without a popup and without a save.
    if (data->rank >= TrophyHelper::MAX_RANK) return;
    // The rank is raised before the popup is opened, because OnPopupRankUp reads the new rank back
    // from the save. The save comes last and does not depend on the popup service being there.
    data->RankUp();
    OnPopupRankUp();
    Save();
}

void RankSystem::OnPopupRankUp() {
    RankUpPopupArgs args;
    args.target = kPopupName;
    args.targetRank = TrophyHelper::GetPlayerRank();
    if (PopupManager* popups = PopupManager::Instance())
        popups->OnPopup(args);
    else
        engine::Log::Warning("no popup service: the rank-up popup is not shown");
}

void RankSystem::UnlockGrid(int index) {
    static constexpr int kCells[4][2] = {{0, 0}, {0, 2}, {2, 0}, {2, 2}};
    const auto& save = GameData::userData;
    // The range is tested before the index is used, since kCells is read at index - 1: index 2
    // picks entry 1, the cell [0,2].
    if (index >= 1 && index <= 4 && save && save->userArray && save->userArray->arrayLock) {
        const int* cell = kCells[index - 1];
        (*save->userArray->arrayLock)[static_cast<size_t>(cell[0])][static_cast<size_t>(cell[1])] = true;
    }
    Save();
}
