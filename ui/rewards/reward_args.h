// Rewards as the game hands them around: one item id with a count, how a granted list is shown, and the
// reward page's request.
#pragma once

#include <string>
#include <vector>

#include "core/events/ui_args.h"

/// One reward: the item id `reward` and its count `num`.
struct RewardArgs {
    std::string reward;
    int num = 0;

    /// Does nothing.
    void OnConvertDrawItem() {}
    bool operator==(const RewardArgs&) const = default;
};

/// How granted rewards are shown: not at all, on the reward page, or flying to their counters.
enum class RewardViewType { None = 0, Overlay = 1, Flyer = 2 };

struct RewardEvents {
    static constexpr const char* EVENT_REWARD_OPEN_UI = "EVENT_REWARD_OPEN_UI";
};

/// The reward page's request: the rewards to list, and the callback its closing runs.
class RewardViewArgs : public UIArgs {
public:
    std::vector<RewardArgs> listRewardArgs;
};
