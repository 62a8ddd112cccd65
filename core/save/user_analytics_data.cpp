/*
 * Binds the analytics counters and flags to their JSON keys through one schema that is built on
 * first use and then shared.
 */
#include "core/save/user_analytics_data.h"

#include "core/data/record_schema.h"

// InitData and ResetDaily both clear loginCountDaily and isPayDaily, while rewardAdCount is
// cleared by neither and so carries on from the value read through this schema.
const RecordSchema<UserAnalyticsData>& UserAnalyticsData::Schema() {
    static const auto s = RecordSchema<UserAnalyticsData>()
                              .Field("loginCount", &UserAnalyticsData::loginCount)
                              .Field("loginCountDaily", &UserAnalyticsData::loginCountDaily)
                              .Field("isPayDaily", &UserAnalyticsData::isPayDaily)
                              .Field("iapCount", &UserAnalyticsData::iapCount)
                              .Field("iapValue", &UserAnalyticsData::iapValue)
                              .Field("isShowAdsDaily", &UserAnalyticsData::isShowAdsDaily)
                              .Field("isCompleteAdsDaily", &UserAnalyticsData::isCompleteAdsDaily)
                              .Field("rewardAdCount", &UserAnalyticsData::rewardAdCount)
                              .Field("rewardAdCountDaily", &UserAnalyticsData::rewardAdCountDaily);
    return s;
}
