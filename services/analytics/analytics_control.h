// The game's own analytics: one operation per analytics event of the game (registration, login,
// attribution, advertisements, purchases, levels, account actions). Each builds the event's parameter set
// (AnalyticsEventNames) and updates the save's analytics counters where the event calls for it; a few write
// a log line. The sets go to no analytics service: they are handed only to an observer, when one is set (a
// test, the debug panel), and dropped otherwise. It also holds the milestone tables of login days, daily
// rewarded videos and play time, which no operation consults.
//   if (auto* analytics = AnalyticsControl::Instance()) analytics->OnLogAdShow(AdType::Patrol, "stub", "");
// It exists only once the SDK start-up (SDKControl) has run: callers must do without it. It hears the
// settings' account deletion itself (SettingEvents::EVENT_SETTING_DELETE_ACCOUNT).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/base/singleton.h"
#include "core/data/game_enums.h"
#include "meta/settings/setting_events.h"
#include "services/analytics/analytics_enums.h"
#include "services/sdk/utils/analytics_value.h"

class AnalyticsControl : public Singleton<AnalyticsControl> {
public:
    /// Configuration of the two outside accounts; this build has neither.
    static constexpr const char* kAttributionAppId = "";
    static constexpr const char* kAnalyticsApiKey = "";

    /// Hears each parameter set as it is built: the event name and the set, in insertion order.
    using Observer = std::function<void(const std::string& eventName, const AnalyticsDict& parameters)>;
    /// Sets (or, with an empty one, clears) the observer for the rest of the run.
    static void SetObserver(Observer observer);

    AnalyticsControl();

    // ---- milestone tables (thresholds paired with the names in the same position) ----
    std::vector<int> mapingLoginCount;
    std::vector<std::string> loginCountEventFirebase;
    std::vector<std::string> loginCountEventAttribution;
    std::vector<int> mapingAdDailyCount;
    std::vector<std::string> adDailyCountEventFirebase;
    std::vector<std::string> adDailyCountEventAttribution;
    std::vector<int> mapingPlayTimeFirstDay;
    std::vector<std::string> playTimeFirstDayEventAttribution;
    std::vector<int> mapingPlayTimeTotal;
    std::vector<std::string> playTimeTotalEventAttribution;

    /// On a save whose progress says first game: OnRegister().
    void Init();

    void OnRegister();
    /// Adds 1 to the logins in total and today.
    void OnLogin();
    void OnLogUserAttribution();
    void OnLogUserAttributionFail(const std::string& installSource);
    void OnLogUserAttributionStep(UserAttributionStep step);
    void OnRequestAds(AdType adType);
    /// Marks an advertisement shown today.
    void OnLogAdShow(AdType adType, const std::string& adProvider, const std::string& adUnit);
    /// Marks a rewarded advertisement completed today (the rewarded counts stay).
    void OnLogAdCompleted(AdType adType, const std::string& adProvider, float revenue);
    void OnLogInterstitialRevenue(const std::string& adProvider, float revenue);
    void OnLogAdNotReady(AdType adType);
    void OnLogAdFailed(AdType adType);
    void OnLogIAPSelect(const std::string& productID, float price);
    /// Marks a purchase today; the receipt and its signature are not used.
    void OnLogIAPSucceed(const std::string& productID, float revenue, const std::string& receipt,
                         const std::string& receiptSignature);
    void OnLogIAPFailed(const std::string& productID);
    void OnLogLevelStart(LevelType levelType, int levelID);
    void OnLogLevelFail(LevelType levelType, int levelID, int bestWave);
    void OnLogLevelWin(LevelType levelType, int levelID);
    void OnLogQuitLevel(LevelType levelType, int levelID);
    void OnLogAccountLogin(AccountType accountType);
    void OnLogAccountLogout(AccountType accountType);
    void OnLogAccountLink(AccountType accountType);
    void OnLogAccountUnLink(AccountType accountType);
    void OnLogAccountConnectError(AccountType accountType, const std::string& error);
    void OnLogAccountDelete(int userID);
    void OnLogAccountSyncDownload();
    void OnLogAccountSyncUpload();
    void OnLogAccountSyncApplyLocal();
    void OnLogAccountSyncApplyCloud(const std::string& cloudUserID);
    void OnLogAccountSyncError(const std::string& error);
    /// Build nothing.
    void InitAMP() {}
    void OnLaunch() {}
    void OnLoginFirstTime() {}
    void OnLogPlayTime(int /*second*/) {}
    void OnLogAdRevenue(float /*revenue*/) {}

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnAccountDeleted(DeleteAccountArgs* args);
};
