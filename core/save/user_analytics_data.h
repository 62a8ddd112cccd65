// The save's analytics counters.
#pragma once

#include "core/data/record_schema_fwd.h"

struct UserAnalyticsData {
    int loginCount = 0;
    int loginCountDaily = 0;
    bool isPayDaily = false;
    int iapCount = 0;
    float iapValue = 0;
    bool isShowAdsDaily = false;
    bool isCompleteAdsDaily = false;
    int rewardAdCount = 0;
    int rewardAdCountDaily = 0;

    /// Purchases and logins back to none (the ad counters and daily flags other than the purchase stay).
    void InitData() {
        iapCount = 0;
        iapValue = 0;
        loginCount = 0;
        loginCountDaily = 0;
        isPayDaily = false;
    }
    /// A new day: the daily counters and flags back to none.
    void ResetDaily() {
        loginCountDaily = 0;
        rewardAdCountDaily = 0;
        isPayDaily = false;
        isShowAdsDaily = false;
        isCompleteAdsDaily = false;
    }

    static const RecordSchema<UserAnalyticsData>& Schema();
};
