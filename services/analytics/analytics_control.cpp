/*
 * Turns game events into a name and a parameter dictionary and hands them to one shared observer
 * through Emit. The OnLog methods fill the dictionary with the small helpers below, and some also
 * update counters in the loaded save. The two effects are independent: without a save the event
 * still goes out, and without an observer the counters still change. Account deletion also arrives
 * through EventManager, between Awake and OnDestroy.
 */
#include "services/analytics/analytics_control.h"

#include "core/data/game_data.h"
#include "core/events/event_manager.h"
#include "engine/core/log.h"
#include "engine/time/reset_on_engine_reset.h"
#include "services/analytics/analytics_event_names.h"

namespace {
using N = AnalyticsEventNames;

// A function-local static, created on first use, so SetObserver works before an AnalyticsControl
// exists.
AnalyticsControl::Observer& TheObserver() {
    static engine::ResetOnEngineReset<AnalyticsControl::Observer> observer;
    return *observer;
}

void Emit(const char* eventName, const AnalyticsDict& parameters) {
    // With no observer set the event is dropped, not queued for later.
    if (auto& observer = TheObserver()) observer(eventName, parameters);
}

// Returns a pointer owned by the save, or null after a warning. Callers use it at once and do not
// keep it, since another save may be loaded later.
UserAnalyticsData* Counters() {
    const auto& save = GameData::userData;
    if (!save || !save->userAnalytics) {
        engine::Log::Warning("analytics: no save loaded; the counters are not updated");
        return nullptr;
    }
    return save->userAnalytics.get();
}

// 0 stands for no save or no account section.
int UserID() {
    const auto& save = GameData::userData;
    return save && save->userAccount ? save->userAccount->userID : 0;
}

// Enum values are sent as the text EnumName gives, so a change to that text changes the data the
// observer receives.
template <class E>
std::string Name(E value) {
    return std::string(EnumName(value));
}

// The level goes out as text, not as a number: level 12 is sent as "12".
AnalyticsDict TypeSet(LevelType levelType, int levelID) {
    AnalyticsDict set;
    set[N::P_TYPE] = Name(levelType);
    set[N::P_LEVEL_ID] = std::to_string(levelID);
    return set;
}

// Every key is present even without a save or tag, with 0 or an empty string as the value, so the
// observer gets the same set of keys each time. Unlike the other enums here, the acquisition and
// AEO types are sent as integers.
AnalyticsDict AttributionSet() {
    AnalyticsDict set;
    set[N::P_USER_ID] = UserID();
    const auto& save = GameData::userData;
    const UserTag* tag = save && save->userTag ? save->userTag.get() : nullptr;
    set[N::P_USER_ACQUISITION] = tag ? static_cast<int>(tag->userAcquisition) : 0;
    set[N::P_INSTALL_SOURCE] = tag && tag->installSource ? *tag->installSource : std::string();
    set[N::P_AEO_TYPE] = tag ? static_cast<int>(tag->aeoType) : 0;
    return set;
}

AnalyticsDict Single(const char* key, AnalyticsValue value) {
    AnalyticsDict set;
    set[key] = std::move(value);
    return set;
}
}  // namespace

// Replaces the previous observer; an empty function turns delivery off.
void AnalyticsControl::SetObserver(Observer observer) { TheObserver() = std::move(observer); }

AnalyticsControl::AnalyticsControl() {
    wantsFrameCalls_ = false;
    mapingLoginCount = {1, 2, 3, 4, 5, 6, 7, 15, 30};
    // The event lists take their length from the arrays in AnalyticsEventNames, while the number
    // lists are written out here. A change to an array there does not change the numbers.
    loginCountEventFirebase.assign(std::begin(N::kLoginDayEvents), std::end(N::kLoginDayEvents));
    loginCountEventAttribution.assign(std::begin(N::kAttrLoginDays), std::end(N::kAttrLoginDays));
    mapingAdDailyCount = {1, 3, 5, 7, 10, 20};
    adDailyCountEventFirebase.assign(std::begin(N::kRewardVideoEvents), std::end(N::kRewardVideoEvents));
    adDailyCountEventAttribution.assign(std::begin(N::kAttrRewardVideos), std::end(N::kAttrRewardVideos));
    mapingPlayTimeFirstDay = {600, 1200, 1800};
    playTimeFirstDayEventAttribution.assign(std::begin(N::kAttrPlayTimeFirstDay), std::end(N::kAttrPlayTimeFirstDay));
    mapingPlayTimeTotal = {12600, 25200, 48000};
    playTimeTotalEventAttribution.assign(std::begin(N::kAttrPlayTimeTotal), std::end(N::kAttrPlayTimeTotal));
}

void AnalyticsControl::Awake() {
    EventManager::StartListening<DeleteAccountArgs>(SettingEvents::EVENT_SETTING_DELETE_ACCOUNT, this,
                                                    &AnalyticsControl::OnAccountDeleted);
}

void AnalyticsControl::OnDestroy() {
    // Must name the same event, object and method as Awake, so that no call reaches this object
    // after it is destroyed.
    EventManager::StopListening<DeleteAccountArgs>(SettingEvents::EVENT_SETTING_DELETE_ACCOUNT, this,
                                                   &AnalyticsControl::OnAccountDeleted);
}

void AnalyticsControl::OnAccountDeleted(DeleteAccountArgs* args) {
    if (args) OnLogAccountDelete(args->userID);
}

// Needs the save to be loaded already; without one nothing is sent. The first-game flag is only
// read here, so another call while it is still set sends REGISTER again.
void AnalyticsControl::Init() {
    const auto& save = GameData::userData;
    if (save && save->userProgress && save->userProgress->isFirstGame) OnRegister();
}

void AnalyticsControl::OnRegister() { Emit(N::REGISTER, Single(N::P_USER_ID, UserID())); }

void AnalyticsControl::OnLogin() {
    AnalyticsDict set = AttributionSet();
    const auto& save = GameData::userData;
    // False also when the save or its tag is missing.
    set[N::P_IS_PAY_USER] = save && save->userTag && save->userTag->isPayUser;
    // Both counters rise together, and only the log shows them: with 11 logins in total and 2
    // today, this one logs "login 12 (3 today)". The event itself carries no counts.
    if (UserAnalyticsData* counters = Counters()) {
        counters->loginCount += 1;
        counters->loginCountDaily += 1;
        engine::Log::Info("analytics: login {} ({} today)", counters->loginCount, counters->loginCountDaily);
    }
    Emit(N::LOGIN, set);
}

void AnalyticsControl::OnLogUserAttribution() {
    AnalyticsDict set = AttributionSet();
    Emit(N::USER_ATTRIBUTION, set);
}

void AnalyticsControl::OnLogUserAttributionFail(const std::string& installSource) {
    Emit(N::USER_ATTRIBUTION_FAIL, Single(N::P_INSTALL_SOURCE, installSource));
}

void AnalyticsControl::OnLogUserAttributionStep(UserAttributionStep step) {
    Emit(N::USER_ATTRIBUTION_STEP, Single(N::P_VALUE, Name(step)));
}

void AnalyticsControl::OnRequestAds(AdType adType) { Emit(N::AD_REQUEST, Single(N::P_TYPE, Name(adType))); }

// The ad unit is accepted but not sent; the event holds only placement and provider.
void AnalyticsControl::OnLogAdShow(AdType adType, const std::string& adProvider, const std::string& /*adUnit*/) {
    AnalyticsDict set;
    set[N::P_TYPE] = Name(adType);
    set[N::P_AD_PROVIDER] = adProvider;
    // Set for interstitials too, because AdsManager::OnAdOpen calls this for both kinds, with type
    // None for an interstitial.
    if (UserAnalyticsData* counters = Counters()) counters->isShowAdsDaily = true;
    engine::Log::Info("analytics: ad shown ({}, {})", Name(adType), adProvider);
    Emit(N::AD_SHOW, set);
}

void AnalyticsControl::OnLogAdCompleted(AdType adType, const std::string& adProvider, float revenue) {
    AnalyticsDict set;
    set[N::P_TYPE] = Name(adType);
    set[N::P_AD_PROVIDER] = adProvider;
    set[N::P_REVENUE] = revenue;
    // Marks a completed rewarded view. OnLogInterstitialRevenue leaves this flag alone.
    if (UserAnalyticsData* counters = Counters()) counters->isCompleteAdsDaily = true;
    engine::Log::Info("analytics: ad completed by {} with revenue {}", adProvider, revenue);
    Emit(N::AD_COMPLETE, set);
}

// Sends no placement, only the provider and its revenue. AdsManager reports here just the revenue,
// while the interstitial's callback is answered separately.
void AnalyticsControl::OnLogInterstitialRevenue(const std::string& adProvider, float revenue) {
    AnalyticsDict set;
    set[N::P_AD_PROVIDER] = adProvider;
    set[N::P_REVENUE] = revenue;
    engine::Log::Info("analytics: interstitial by {} with revenue {}", adProvider, revenue);
    Emit(N::AD_INTER_COMPLETE, set);
}

// The type is None when no rewarded request was pending, as AdsManager passes its current
// placement.
void AnalyticsControl::OnLogAdNotReady(AdType adType) { Emit(N::AD_NOT_LOADED, Single(N::P_TYPE, Name(adType))); }

void AnalyticsControl::OnLogAdFailed(AdType adType) {
    engine::Log::Info("analytics: ad failed ({})", Name(adType));
    Emit(N::AD_FAILED, Single(N::P_TYPE, Name(adType)));
}

void AnalyticsControl::OnLogIAPSelect(const std::string& productID, float price) {
    AnalyticsDict set;
    set[N::P_PRODUCT_ID] = productID;
    set[N::P_PRICE] = price;
    Emit(N::IAP_SELECT, set);
}

// The receipt and its signature are deliberately left unnamed and go neither into the event nor
// into the log.
void AnalyticsControl::OnLogIAPSucceed(const std::string& productID, float revenue, const std::string& /*receipt*/,
                                       const std::string& /*receiptSignature*/) {
    AnalyticsDict set;
    set[N::P_PRODUCT_ID] = productID;
    set[N::P_REVENUE] = revenue;
    // Changes only the daily flag; the isPayUser value sent by OnLogin comes from the user tag,
    // which is not touched here.
    if (UserAnalyticsData* counters = Counters()) counters->isPayDaily = true;
    Emit(N::IAP_SUCCEED, set);
}

void AnalyticsControl::OnLogIAPFailed(const std::string& productID) {
    Emit(N::IAP_FAILED, Single(N::P_PRODUCT_ID, productID));
}

void AnalyticsControl::OnLogLevelStart(LevelType levelType, int levelID) {
    Emit(N::LEVEL_START, TypeSet(levelType, levelID));
}

void AnalyticsControl::OnLogLevelFail(LevelType levelType, int levelID, int bestWave) {
    AnalyticsDict set = TypeSet(levelType, levelID);
    // The wave shares the general value key and is sent as text, like the level: wave 7 becomes
    // "7".
    set[N::P_VALUE] = std::to_string(bestWave);
    Emit(N::LEVEL_FAIL, set);
}

void AnalyticsControl::OnLogLevelWin(LevelType levelType, int levelID) {
    Emit(N::LEVEL_WIN, TypeSet(levelType, levelID));
}

void AnalyticsControl::OnLogQuitLevel(LevelType levelType, int levelID) {
    Emit(N::LEVEL_QUIT, TypeSet(levelType, levelID));
}

// The four account events from here to OnLogAccountUnLink have the same shape, so the event name
// alone tells them apart.
void AnalyticsControl::OnLogAccountLogin(AccountType accountType) {
    Emit(N::ACCOUNT_LOGIN, Single(N::P_TYPE, Name(accountType)));
}
void AnalyticsControl::OnLogAccountLogout(AccountType accountType) {
    Emit(N::ACCOUNT_LOGOUT, Single(N::P_TYPE, Name(accountType)));
}
void AnalyticsControl::OnLogAccountLink(AccountType accountType) {
    Emit(N::ACCOUNT_LINK, Single(N::P_TYPE, Name(accountType)));
}
void AnalyticsControl::OnLogAccountUnLink(AccountType accountType) {
    Emit(N::ACCOUNT_UNLINK, Single(N::P_TYPE, Name(accountType)));
}

void AnalyticsControl::OnLogAccountConnectError(AccountType accountType, const std::string& error) {
    AnalyticsDict set;
    set[N::P_TYPE] = Name(accountType);
    // The error text is passed on exactly as the caller gave it.
    set[N::P_VALUE] = error;
    Emit(N::ACCOUNT_CONNECT_ERROR, set);
}

// The ID comes from the caller, not from UserID(), so the event does not depend on the deleted
// account still being in the loaded save.
void AnalyticsControl::OnLogAccountDelete(int userID) { Emit(N::ACCOUNT_DELETE, Single(N::P_USER_ID, userID)); }

// The sync steps carry no parameters; the observer receives an empty dictionary.
void AnalyticsControl::OnLogAccountSyncDownload() { Emit(N::ACCOUNT_SYNC_DOWNLOAD, {}); }
void AnalyticsControl::OnLogAccountSyncUpload() { Emit(N::ACCOUNT_SYNC_UPLOAD, {}); }
void AnalyticsControl::OnLogAccountSyncApplyLocal() { Emit(N::ACCOUNT_SYNC_APPLY_LOCAL, {}); }

void AnalyticsControl::OnLogAccountSyncApplyCloud(const std::string& cloudUserID) {
    // This ID is a string, while the other events send a number under the same key, so an observer
    // has to accept both.
    Emit(N::ACCOUNT_SYNC_APPLY_CLOUD, Single(N::P_USER_ID, cloudUserID));
}

void AnalyticsControl::OnLogAccountSyncError(const std::string& error) {
    Emit(N::ACCOUNT_SYNC_ERROR, Single(N::P_VALUE, error));
}
