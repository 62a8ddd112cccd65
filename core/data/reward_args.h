// Rewards as the game hands them around: one item id with a count, and how a granted list is shown.
#pragma once

#include <string>
#include <vector>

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
