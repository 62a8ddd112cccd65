// The reward page's request: its event and the rewards it lists.
#pragma once

#include <vector>

#include "core/data/reward_args.h"
#include "core/events/ui_args.h"

struct RewardEvents {
    static constexpr const char* EVENT_REWARD_OPEN_UI = "EVENT_REWARD_OPEN_UI";
};

/// The reward page's request: the rewards to list, and the callback its closing runs.
class RewardViewArgs : public UIArgs {
public:
    std::vector<RewardArgs> listRewardArgs;
};
