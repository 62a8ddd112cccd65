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

    static const RecordSchema<UserAnalyticsData>& Schema();
};
