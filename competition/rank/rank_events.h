// The rank road's nodes and the events and payloads of the rank page and the rank-up popup.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/data/reward_args.h"
#include "core/events/ui_args.h"
#include "meta/popups/popup_events.h"

enum class RankNodeType { Reward = 0 };

/// One node of the rank road.
struct RankNodeArgs {
    int rank = 0;
    /// The rank has been reached.
    bool isUnlock = false;
    /// Its reward has been claimed (only known for a reached rank).
    bool isClaimed = false;
    /// The rank's threshold.
    int trophyNeed = 0;
    RankNodeType nodeType = RankNodeType::Reward;
    /// Empty for rank 0.
    std::vector<RewardArgs> rewardList;
};

using RankNodeList = std::vector<RankNodeArgs>;

struct RankEvents {
    static constexpr const char* EVENT_RANK_INIT_UI = "EVENT_RANK_INIT_UI";
    static constexpr const char* EVENT_RANK_REFRESH_UI = "EVENT_RANK_REFRESH_UI";
};

class RankRefreshArgs : public UIArgs {
public:
    /// The service's own nodes (shared, not copied).
    std::shared_ptr<RankNodeList> listRankNodeArgs;
};

class RankUpPopupArgs : public PopupArgs {
public:
    int targetRank = 0;
    /// Left empty.
    std::function<void()> closeCallback;

    std::shared_ptr<PopupArgs> Clone() const override { return std::make_shared<RankUpPopupArgs>(*this); }
};
