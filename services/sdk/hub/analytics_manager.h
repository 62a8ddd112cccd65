// The analytics hub behind BriskQuill: it does its own bookkeeping (the game stopwatch; game, win and
// launch counters, the last level and the best score in the stored settings), builds the event records and
// raises its typed events, to which the providers subscribe. It is apart from the game's event bus.
//   AnalyticsManager::Initialize(settings, consent);   // makes and starts the providers, starts the sampler
//   AnalyticsManager::TrackApplicationLaunch();
//   int id = AnalyticsManager::OnGameStartedEvent().Add([](const GameStartedParameters& p) { ... });
// Before Initialize nothing is subscribed: the bookkeeping goes on, the events reach nobody. A handler that
// throws ends the raise and reaches the caller (the battle's hooks catch it).
// The game stopwatch and counters are process-wide and survive a restart of the game scene; the providers
// are made once per process, and a later Initialize tells them the new consent instead.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/sdk/hub/analytics_game_timer.h"
#include "services/sdk/hub/analytics_parameters.h"
#include "services/sdk/hub/analytics_provider.h"
#include "services/sdk/hub/brisk_quill.h"
#include "services/sdk/hub/brisk_quill_settings.h"
#include "services/sdk/hub/sdk_event.h"
#include "services/sdk/metrics/performance_metrics_analytics_info.h"

class AnalyticsManager {
public:
    static constexpr const char* TAG = "AnalyticsManager";
    /// The level text of a start or finish without a first level part.
    static constexpr const char* NO_GAME_LEVEL = "game";
    static constexpr float PerfMetricsPeriod = 30.0f;
    /// Joins the level parts into one level text, and the parts of custom event names.
    static constexpr const char* kLevelSeparator = ":";
    static constexpr const char* kGameFinishedPrefix = "GameFinished";
    static constexpr const char* kUpgradePrefix = "Upgrade:";
    static constexpr const char* kMovesLeftPrefix = "MovesLeft:";
    static constexpr const char* kPowerUpPrefix = "PowerUp:";

    // ---- state ----
    /// True between a game's start and the next finish.
    static bool HasGameStarted();
    static AnalyticsGameTimer& GameTimer();
    /// The providers a custom event without a provider list goes to: the analytics service.
    static const std::vector<BriskQuill::AnalyticsProvider>& DefaultAnalyticsProvider();
    static const std::vector<std::unique_ptr<IAnalyticsProvider>>& AnalyticsProviders();
    static bool IsInitialized();
    static const BriskQuillSettings& Settings();

    // ---- events, in declaration order ----
    static SdkEvent<int, bool>& OnGamePlayed();
    static SdkEvent<const GameStartedParameters&>& OnGameStartedEvent();
    static SdkEvent<const GameFinishedParameters&>& OnGameFinishedEvent();
    static SdkEvent<const std::string&>& OnDeclareResourceCurrency();
    static SdkEvent<const std::string&>& OnDeclareResourceItemType();
    static SdkEvent<const ResourceEventParameters&>& OnResourceSinkEvent();
    static SdkEvent<const ResourceEventParameters&>& OnResourceSourceEvent();
    static SdkEvent<const BusinessEventParameters&>& OnBusinessEvent();
    static SdkEvent<const PerformanceMetricsAnalyticsInfo&>& OnTrackPerformanceMetricsEvent();
    static SdkEvent<>& OnApplicationFirstLaunchEvent();
    static SdkEvent<>& OnApplicationLaunchEvent();
    static SdkEvent<const AdShownAnalyticsInfo&>& OnInterstitialShowEvent();
    static SdkEvent<const AdClickedAnalyticsInfo&>& OnInterstitialClickedEvent();
    static SdkEvent<const AdShownAnalyticsInfo&>& OnRewardedShowEvent();
    static SdkEvent<const AdClickedAnalyticsInfo&>& OnRewardedClickedEvent();
    static SdkEvent<const CustomEventParameters&>& OnTrackCustomEvent();
    static SdkEvent<>& OnApplicationResumeEvent();
    static SdkEvent<const ItemTransactionParameters&>& OnTrackItemTransactionEvent();

    // ---- entry points ----
    /// First call: makes the analytics-service provider and the publisher provider (which subscribe),
    /// initialises both with `consent` in that order and starts the performance sampler. Later calls
    /// initialise the existing providers with the new `consent` and start a sampler when its host is gone.
    static void Initialize(const BriskQuillSettings& settings, bool consent);
    /// Adds a launch; raises the first-launch event on the first one, then the launch event.
    static void TrackApplicationLaunch();
    static void OnApplicationResume();

    static void TrackGameStarted(const std::optional<std::string>& level, const AnalyticsDict& eventProperties);
    static void TrackGameStarted(const std::optional<std::string>& d1, const std::optional<std::string>& d2,
                                 const std::optional<std::string>& d3, const AnalyticsDict& eventProperties);
    static void TrackGameStarted(GameStartedParameters parameters);
    static void TrackGameFinished(bool levelComplete, float score, const std::optional<std::string>& level,
                                  const AnalyticsDict& eventProperties);
    static void TrackGameFinished(bool levelComplete, float score, const std::optional<std::string>& d1,
                                  const std::optional<std::string>& d2, const std::optional<std::string>& d3,
                                  const AnalyticsDict& eventProperties);
    static void TrackGameFinished(GameFinishedParameters parameters);

    /// A custom event; an empty provider list means DefaultAnalyticsProvider.
    static void TrackCustomEvent(const std::string& eventName, std::optional<float> score,
                                 const AnalyticsDict& eventProperties, const std::string& eventType,
                                 const std::vector<BriskQuill::AnalyticsProvider>& providers);
    static void TrackUpgradeEvent(const std::optional<std::string>& upgradeCategory, const std::string& upgradeName,
                                  int upgradeLevel, const std::vector<BriskQuill::AnalyticsProvider>& providers);
    static void TrackMoveLeftEvent(const std::string& level, int movesLeft,
                                   const std::vector<BriskQuill::AnalyticsProvider>& providers);

    /// Checks the currency and item type against the settings' lists (an unknown one is logged) and raises.
    static void TrackResourceSourceEvent(const std::string& currency, int amount, const std::string& itemType,
                                         const std::string& itemName);
    static void TrackResourceSinkEvent(const std::string& currency, int amount, const std::string& itemType,
                                       const std::string& itemName);
    static void TrackIAPEvent(const BusinessEventParameters& parameters);
    static void TrackItemTransaction(const ItemTransactionParameters& parameters);
    /// Add the name to the settings' currency or item-type list.
    static void DeclareCurrencyType(const std::string& currency);
    static void DeclareItemType(const std::string& itemType);

    /// Set the info's game count to the current one and raise.
    static void TrackInterstitialShow(AdShownAnalyticsInfo info);
    static void TrackInterstitialClick(AdClickedAnalyticsInfo info);
    static void TrackRewardedShow(AdShownAnalyticsInfo info);
    static void TrackRewardedClick(AdClickedAnalyticsInfo info);

    static void TrackPerformanceMetrics(PerformanceMetricsAnalyticsInfo info);

    /// Part 1, then the separator and part 2 when it is not empty, then the separator and part 3 likewise.
    static std::string LevelText(const std::optional<std::string>& d1, const std::optional<std::string>& d2,
                                 const std::optional<std::string>& d3);
};
