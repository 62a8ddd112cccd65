/*
 * Turns calls from the game into event records and raises them to the subscribed handlers. The
 * in-memory state sits in one HubState reached through St(): the running-game flag, the stopwatch,
 * a copy of the settings, the events and the providers; counters, last level and best score go
 * through AnalyticsStorageHelper. The overloads for a game's start and finish each narrow down to
 * one that takes a parameter record, does the bookkeeping and then raises. A start belongs before
 * its finish, because the finish reads the stopwatch and the game count that the start set.
 */
#include "services/sdk/hub/analytics_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/time/reset_on_engine_reset.h"
#include "services/sdk/hub/brisk_quill_behaviour.h"
#include "services/sdk/metrics/performance_metrics_manager.h"
#include "services/sdk/providers/pellar_analytics_parameters.h"
#include "services/sdk/providers/pellar_analytics_provider.h"
#include "services/sdk/providers/service_analytics_provider.h"
#include "services/sdk/utils/analytics_log.h"
#include "services/sdk/utils/analytics_storage_helper.h"

namespace {
// The hub's whole in-memory state in one object, so that an engine reset replaces flag, stopwatch,
// settings, events and providers together and none of them outlives the others.
struct HubState {
    bool hasGameStarted = false;
    AnalyticsGameTimer gameTimer;
    // A copy, not the caller's object: the Declare functions append to it and Initialize
    // overwrites it.
    BriskQuillSettings settings;
    bool initialized = false;

    // Carries the game count, and whether the finished game set a new best score.
    SdkEvent<int, bool> onGamePlayed;
    SdkEvent<const GameStartedParameters&> onGameStarted;
    SdkEvent<const GameFinishedParameters&> onGameFinished;
    SdkEvent<const std::string&> onDeclareCurrency;
    SdkEvent<const std::string&> onDeclareItemType;
    SdkEvent<const ResourceEventParameters&> onResourceSink;
    SdkEvent<const ResourceEventParameters&> onResourceSource;
    SdkEvent<const BusinessEventParameters&> onBusiness;
    SdkEvent<const PerformanceMetricsAnalyticsInfo&> onPerformanceMetrics;
    SdkEvent<> onFirstLaunch;
    SdkEvent<> onLaunch;
    SdkEvent<const AdShownAnalyticsInfo&> onInterstitialShow;
    SdkEvent<const AdClickedAnalyticsInfo&> onInterstitialClicked;
    SdkEvent<const AdShownAnalyticsInfo&> onRewardedShow;
    SdkEvent<const AdClickedAnalyticsInfo&> onRewardedClicked;
    SdkEvent<const CustomEventParameters&> onCustom;
    SdkEvent<> onResume;
    SdkEvent<const ItemTransactionParameters&> onItemTransaction;

    // Last, so that on a reset the providers go after the events they were subscribed to.
    std::vector<std::unique_ptr<IAnalyticsProvider>> providers;
};
// References taken from this state should not be kept across an engine reset; call the accessor
// again instead.
HubState& St() {
    static engine::ResetOnEngineReset<HubState> s;
    return *s;
}

std::string Decimal(int n) { return std::to_string(n); }

bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Returns a reference to either the caller's list or the static default, so the result must not
// outlive the list passed in.
const std::vector<BriskQuill::AnalyticsProvider>& OrDefault(const std::vector<BriskQuill::AnalyticsProvider>& list) {
    return list.empty() ? AnalyticsManager::DefaultAnalyticsProvider() : list;
}

void StartSamplerUnlessRunning() {
    BriskQuillBehaviour* host = BriskQuillBehaviour::Instance();
    // Asks the host object itself rather than a flag: a repeated Initialize adds no second
    // sampler, while one that vanished with its host is noticed and started again. A null host
    // also leads to the start below.
    if (host && host->gameObject().GetComponent<PerformanceMetricsSampler>()) return;
    PerformanceMetricsManager::Initialize(AnalyticsManager::PerfMetricsPeriod);
}
}  // namespace

// ---------------------------------------------------------------- state and events

bool AnalyticsManager::HasGameStarted() { return St().hasGameStarted; }
AnalyticsGameTimer& AnalyticsManager::GameTimer() { return St().gameTimer; }

const std::vector<BriskQuill::AnalyticsProvider>& AnalyticsManager::DefaultAnalyticsProvider() {
    static const std::vector<BriskQuill::AnalyticsProvider> list{BriskQuill::AnalyticsProvider::ServiceAnalytics};
    return list;
}

const std::vector<std::unique_ptr<IAnalyticsProvider>>& AnalyticsManager::AnalyticsProviders() {
    return St().providers;
}
bool AnalyticsManager::IsInitialized() { return St().initialized; }
const BriskQuillSettings& AnalyticsManager::Settings() { return St().settings; }

// This and the accessors below return the hub's own event object, so subscribing and raising both
// go through the same reference.
SdkEvent<int, bool>& AnalyticsManager::OnGamePlayed() { return St().onGamePlayed; }
SdkEvent<const GameStartedParameters&>& AnalyticsManager::OnGameStartedEvent() { return St().onGameStarted; }
SdkEvent<const GameFinishedParameters&>& AnalyticsManager::OnGameFinishedEvent() { return St().onGameFinished; }
SdkEvent<const std::string&>& AnalyticsManager::OnDeclareResourceCurrency() { return St().onDeclareCurrency; }
SdkEvent<const std::string&>& AnalyticsManager::OnDeclareResourceItemType() { return St().onDeclareItemType; }
SdkEvent<const ResourceEventParameters&>& AnalyticsManager::OnResourceSinkEvent() { return St().onResourceSink; }
SdkEvent<const ResourceEventParameters&>& AnalyticsManager::OnResourceSourceEvent() { return St().onResourceSource; }
SdkEvent<const BusinessEventParameters&>& AnalyticsManager::OnBusinessEvent() { return St().onBusiness; }
SdkEvent<const PerformanceMetricsAnalyticsInfo&>& AnalyticsManager::OnTrackPerformanceMetricsEvent() {
    return St().onPerformanceMetrics;
}
SdkEvent<>& AnalyticsManager::OnApplicationFirstLaunchEvent() { return St().onFirstLaunch; }
SdkEvent<>& AnalyticsManager::OnApplicationLaunchEvent() { return St().onLaunch; }
SdkEvent<const AdShownAnalyticsInfo&>& AnalyticsManager::OnInterstitialShowEvent() { return St().onInterstitialShow; }
SdkEvent<const AdClickedAnalyticsInfo&>& AnalyticsManager::OnInterstitialClickedEvent() {
    return St().onInterstitialClicked;
}
SdkEvent<const AdShownAnalyticsInfo&>& AnalyticsManager::OnRewardedShowEvent() { return St().onRewardedShow; }
SdkEvent<const AdClickedAnalyticsInfo&>& AnalyticsManager::OnRewardedClickedEvent() { return St().onRewardedClicked; }
SdkEvent<const CustomEventParameters&>& AnalyticsManager::OnTrackCustomEvent() { return St().onCustom; }
SdkEvent<>& AnalyticsManager::OnApplicationResumeEvent() { return St().onResume; }
SdkEvent<const ItemTransactionParameters&>& AnalyticsManager::OnTrackItemTransactionEvent() {
    return St().onItemTransaction;
}

// ---------------------------------------------------------------- start

void AnalyticsManager::Initialize(const BriskQuillSettings& settings, bool consent) {
    HubState& s = St();
    // Replaces the whole copy, including names added by DeclareCurrencyType or DeclareItemType, so
    // those calls belong after Initialize.
    s.settings = settings;
    // An empty list marks the first call. Later calls must not build providers again, or each
    // event would reach two sets of subscribers.
    if (s.providers.empty()) {
        // Filled locally and moved in at the end: if a constructor throws, the hub's list is still
        // empty and the next Initialize starts afresh.
        std::vector<std::unique_ptr<IAnalyticsProvider>> providers;
        providers.push_back(std::make_unique<ServiceAnalyticsProvider>());
        // The publisher analytics is always on here, whatever the settings' own switch says; consent still
        // decides whether it sends anything.
        PellarAnalyticsParameters parameters(/*usePellarTune=*/false, /*usePellarAnalytics=*/true,
                                             /*legacyABTestName=*/"", /*proxyServer=*/"");
        providers.push_back(std::make_unique<PellarAnalyticsProvider>(parameters));
        s.providers = std::move(providers);
    } else {
        AnalyticsLog::Log(TAG, consent ? "consent given: the providers start" : "no consent: the providers stop");
    }
    // Runs on both paths and also without consent, so each provider learns of a refusal or a
    // withdrawal too.
    for (auto& provider : s.providers) provider->Initialize(consent);
    // Means that the providers have been initialised, not that consent was given.
    s.initialized = true;
    StartSamplerUnlessRunning();
}

void AnalyticsManager::TrackApplicationLaunch() {
    // Counted before the events go out, so a handler that reads the launch count finds this launch
    // included.
    AnalyticsStorageHelper::IncrementAppLaunchCount();
    if (AnalyticsStorageHelper::IsFirstAppLaunch()) OnApplicationFirstLaunchEvent().Raise();
    OnApplicationLaunchEvent().Raise();
}

void AnalyticsManager::OnApplicationResume() { OnApplicationResumeEvent().Raise(); }

// ---------------------------------------------------------------- games

std::string AnalyticsManager::LevelText(const std::optional<std::string>& d1, const std::optional<std::string>& d2,
                                        const std::optional<std::string>& d3) {
    // Parts "1", "2", "3" give "1:2:3". An empty or absent part after the first is skipped with
    // its separator, so "1", "", "3" gives "1:3"; an absent first part with a second part "2"
    // gives ":2".
    std::string text = d1.value_or("");
    if (d2 && !d2->empty()) text += kLevelSeparator + *d2;
    if (d3 && !d3->empty()) text += kLevelSeparator + *d3;
    return text;
}

void AnalyticsManager::TrackGameStarted(const std::optional<std::string>& level, const AnalyticsDict& eventProperties) {
    TrackGameStarted(level, std::nullopt, std::nullopt, eventProperties);
}

void AnalyticsManager::TrackGameStarted(const std::optional<std::string>& d1, const std::optional<std::string>& d2,
                                        const std::optional<std::string>& d3, const AnalyticsDict& eventProperties) {
    GameStartedParameters parameters;
    // Only an absent first part becomes "game"; a present but empty one is kept as it is.
    parameters.levelDimension1 = d1 ? d1 : std::optional<std::string>(NO_GAME_LEVEL);
    parameters.levelDimension2 = d2;
    parameters.levelDimension3 = d3;
    parameters.eventContextProperties = eventProperties;
    TrackGameStarted(std::move(parameters));
}

// The other two overloads end here, and callers with a ready record can enter directly. A start
// while a game is still running is not refused: it restarts the stopwatch and counts another game.
void AnalyticsManager::TrackGameStarted(GameStartedParameters parameters) {
    HubState& s = St();
    s.hasGameStarted = true;
    s.gameTimer.Start();
    AnalyticsStorageHelper::UpdateLevel(
        LevelText(parameters.levelDimension1, parameters.levelDimension2, parameters.levelDimension3));
    // The count goes up at the start of a game, not at its finish, so an abandoned game is counted
    // as well. It precedes the raise so that handlers see the new number.
    AnalyticsStorageHelper::IncrementGameCount();
    // An ID set by the caller wins; otherwise the first level part stands in for it, and if that
    // is absent or empty too the ID stays empty.
    if (parameters.levelDefinitionID.empty() && parameters.levelDimension1 && !parameters.levelDimension1->empty())
        parameters.levelDefinitionID = *parameters.levelDimension1;
    OnGameStartedEvent().Raise(parameters);
}

void AnalyticsManager::TrackGameFinished(bool levelComplete, float score, const std::optional<std::string>& level,
                                         const AnalyticsDict& eventProperties) {
    TrackGameFinished(levelComplete, score, level, std::nullopt, std::nullopt, eventProperties);
}

void AnalyticsManager::TrackGameFinished(bool levelComplete, float score, const std::optional<std::string>& d1,
                                         const std::optional<std::string>& d2, const std::optional<std::string>& d3,
                                         const AnalyticsDict& eventProperties) {
    GameFinishedParameters parameters;
    parameters.levelDimension1 = d1 ? d1 : std::optional<std::string>(NO_GAME_LEVEL);
    parameters.levelDimension2 = d2;
    parameters.levelDimension3 = d3;
    parameters.status = levelComplete;
    parameters.score = score;
    parameters.eventContextProperties = eventProperties;
    St().hasGameStarted = false;
    TrackGameFinished(std::move(parameters));
}

void AnalyticsManager::TrackGameFinished(GameFinishedParameters parameters) {
    HubState& s = St();
    // Must precede GetDuration below, which returns the value that Stop computes.
    s.gameTimer.Stop();
    // Repeated from the overload above because this one can also be called directly with a record.
    s.hasGameStarted = false;
    AnalyticsStorageHelper::UpdateLevel(
        LevelText(parameters.levelDimension1, parameters.levelDimension2, parameters.levelDimension3));
    if (parameters.status) AnalyticsStorageHelper::IncrementSuccessfulGameCount();
    // Kept outside the raise below because the call also updates the stored best score, which has
    // to happen when nobody listens to OnGamePlayed.
    bool newBest = AnalyticsStorageHelper::UpdateGameHighestScore(parameters.score);
    // The finish adds nothing to the count; the start already did, so the number includes this
    // game.
    if (OnGamePlayed().HasHandlers()) OnGamePlayed().Raise(AnalyticsStorageHelper::GetGameCount(), newBest);
    parameters.gameDuration = s.gameTimer.GetDuration();
    // A record passed in directly may lack the first part, and the next condition dereferences it
    // without a test.
    if (!parameters.levelDimension1) parameters.levelDimension1 = NO_GAME_LEVEL;
    if (parameters.levelDefinitionID.empty() && !parameters.levelDimension1->empty())
        parameters.levelDefinitionID = *parameters.levelDimension1;

    // Builds the custom event's name: level "12" without further parts, won, gives
    // "GameFinished:12:True". Unlike LevelText, a part that is present but empty still adds its
    // separator, so "12" and "" on a loss give "GameFinished:12::False".
    std::string name = kGameFinishedPrefix;
    for (const auto* part : {&parameters.levelDimension1, &parameters.levelDimension2, &parameters.levelDimension3})
        if (*part) name += kLevelSeparator + **part;
    name += kLevelSeparator;
    name += parameters.status ? "True" : "False";
    // The event's score field carries the duration in milliseconds, not the game's score. A float
    // holds whole numbers exactly up to 16,777,216, about 4.6 hours; longer durations are rounded.
    // The empty provider list selects the default one.
    TrackCustomEvent(name, static_cast<float>(parameters.gameDuration), parameters.eventContextProperties, {}, {});

    // Raised last, with duration, level and ID filled in. An exception from a custom-event handler
    // above leaves the function before this point.
    OnGameFinishedEvent().Raise(parameters);
}

// ---------------------------------------------------------------- custom events

void AnalyticsManager::TrackCustomEvent(const std::string& eventName, std::optional<float> score,
                                        const AnalyticsDict& eventProperties, const std::string& eventType,
                                        const std::vector<BriskQuill::AnalyticsProvider>& providers) {
    // Spares copying the properties and the provider list when nobody is subscribed.
    if (!OnTrackCustomEvent().HasHandlers()) return;
    CustomEventParameters parameters;
    parameters.eventName = eventName;
    parameters.score = score;
    parameters.eventProperties = eventProperties;
    parameters.eventType = eventType;
    // Handlers get the resolved list, so they need not know that an empty one stood for the
    // default.
    parameters.analyticsProviders = OrDefault(providers);
    OnTrackCustomEvent().Raise(parameters);
}

void AnalyticsManager::TrackUpgradeEvent(const std::optional<std::string>& upgradeCategory,
                                         const std::string& upgradeName, int upgradeLevel,
                                         const std::vector<BriskQuill::AnalyticsProvider>& providers) {
    // The prefix brings its own separator. Category "Hero", name "Sword" and level 3 give
    // "Upgrade:Hero:Sword:3"; without a category the name is "Upgrade:Sword:3".
    std::string name = kUpgradePrefix;
    if (upgradeCategory && !upgradeCategory->empty()) name += *upgradeCategory + kLevelSeparator;
    name += upgradeName + kLevelSeparator + Decimal(upgradeLevel);
    TrackCustomEvent(name, std::nullopt, {}, {}, providers);
}

void AnalyticsManager::TrackMoveLeftEvent(const std::string& level, int movesLeft,
                                          const std::vector<BriskQuill::AnalyticsProvider>& providers) {
    // Level "12" with 5 moves left gives "MovesLeft:12:5".
    TrackCustomEvent(kMovesLeftPrefix + level + kLevelSeparator + Decimal(movesLeft), std::nullopt, {}, {}, providers);
}

// ---------------------------------------------------------------- resources, purchases, items, ads

void AnalyticsManager::TrackResourceSourceEvent(const std::string& currency, int amount, const std::string& itemType,
                                                const std::string& itemName) {
    // An unknown name is only logged and the event is still raised. The comparison is exact, so a
    // difference in case counts as unknown.
    if (!Contains(St().settings.currencies, currency))
        AnalyticsLog::LogE(TAG, "the currency '" + currency + "' is not in the SDK settings");
    if (!Contains(St().settings.itemTypes, itemType))
        AnalyticsLog::LogE(TAG, "the item type '" + itemType + "' is not in the SDK settings");
    OnResourceSourceEvent().Raise(ResourceEventParameters{currency, amount, itemType, itemName});
}

void AnalyticsManager::TrackResourceSinkEvent(const std::string& currency, int amount, const std::string& itemType,
                                              const std::string& itemName) {
    // Raised without the list checks that the source event makes.
    OnResourceSinkEvent().Raise(ResourceEventParameters{currency, amount, itemType, itemName});
}

void AnalyticsManager::TrackIAPEvent(const BusinessEventParameters& parameters) { OnBusinessEvent().Raise(parameters); }

void AnalyticsManager::TrackItemTransaction(const ItemTransactionParameters& parameters) {
    OnTrackItemTransactionEvent().Raise(parameters);
}

void AnalyticsManager::DeclareCurrencyType(const std::string& currency) {
    // Appended without a search for duplicates; a name declared twice stands in the list twice,
    // which does not change what Contains answers.
    St().settings.currencies.push_back(currency);
}
void AnalyticsManager::DeclareItemType(const std::string& itemType) { St().settings.itemTypes.push_back(itemType); }

void AnalyticsManager::TrackInterstitialShow(AdShownAnalyticsInfo info) {
    // The record was taken by value, so the caller's copy keeps its own count, and whatever count
    // it brought is overwritten here.
    info.GameCount = AnalyticsStorageHelper::GetGameCount();
    OnInterstitialShowEvent().Raise(info);
}

void AnalyticsManager::TrackInterstitialClick(AdClickedAnalyticsInfo info) {
    // Read at the click, so the number can be higher than the one sent with the show if a game was
    // started in between.
    info.GameCount = AnalyticsStorageHelper::GetGameCount();
    OnInterstitialClickedEvent().Raise(info);
}

void AnalyticsManager::TrackRewardedShow(AdShownAnalyticsInfo info) {
    // The same stored counter as for interstitials; the ad kinds differ in the event they raise.
    info.GameCount = AnalyticsStorageHelper::GetGameCount();
    OnRewardedShowEvent().Raise(info);
}

void AnalyticsManager::TrackRewardedClick(AdClickedAnalyticsInfo info) {
    info.GameCount = AnalyticsStorageHelper::GetGameCount();
    OnRewardedClickedEvent().Raise(info);
}

void AnalyticsManager::TrackPerformanceMetrics(PerformanceMetricsAnalyticsInfo info) {
    // Passed on unchanged, whereas the ad records above have their game count filled in here.
    OnTrackPerformanceMetricsEvent().Raise(info);
}
