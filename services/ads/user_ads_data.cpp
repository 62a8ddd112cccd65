/*
 * Keeps a count of remaining views per placement in a map that stays absent until it is first
 * initialized.
 */
#include "services/ads/user_ads_data.h"

#include "core/data/enum_info.h"
#include "services/ads/ads_manager.h"

const std::map<AdType, int>& UserAdsData::AdsRemainDict() const {
    static const std::map<AdType, int> empty;
    return adsRemainDict ? *adsRemainDict : empty;
}

void UserAdsData::ResetDaily() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads || !adsRemainDict) return;
    for (const auto& [adType, limit] : ads->adLimitDict) (*adsRemainDict)[adType] = limit;
}

void UserAdsData::UpdateOrInitializeData() {
    if (!adsRemainDict) adsRemainDict.emplace();
    // try_emplace leaves existing counts alone: 5 stays 5, a missing placement gets 1.
    for (const auto& entry : EnumInfo<AdType>::entries) adsRemainDict->try_emplace(entry.value, 1);
}
