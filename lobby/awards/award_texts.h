// The localization keys of the award page's texts (data/localization/<language>/Text.csv).
#pragma once

struct AwardTexts {
    static constexpr const char* TITLE = "award/title";
    static constexpr const char* CLAIM = "award/claim";
    static constexpr const char* CLAIMED = "award/claimed";
    static constexpr const char* REWARDS = "award/rewards";
    static constexpr const char* CHEST = "award/chest";
    static constexpr const char* CLOSE = "award/close";
    /// "Reach {0} to claim this award": the tip of a claim above the player's rank, with the rank's name.
    static constexpr const char* TIP_RANK_REQUIRED = "tip/award_rank_required";
    static constexpr const char* kAll[] = {TITLE, CLAIM, CLAIMED, REWARDS, CHEST, CLOSE, TIP_RANK_REQUIRED};
};
