// The separators of reward texts. A chest's `rewardArgs` is "item_coin:100~200|item_gem:5~10"; a reward
// stream is "item_coin:150" (the name-amount separator is shared with the reward service).
#pragma once

#include <string_view>

struct RewardSeparators {
    static constexpr std::string_view LIST = "|";
    static constexpr std::string_view NAME_AMOUNT = ":";
    static constexpr std::string_view RANGE = "~";
};
