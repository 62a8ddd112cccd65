/*
 * Translates the hub's events into the publisher's named events: each handler fills a dictionary
 * under the shared keys and passes it to the wrapper. The handlers are free functions and lambdas
 * without captures, so they use no provider state; the provider only adds and removes them and
 * starts or disables the client. The ids kept in handlerIds_ tie Subscribe to Unsubscribe and also
 * serve as the "subscribed" flag.
 */
#include "services/sdk/providers/pellar_analytics_provider.h"

#include "engine/platform/device_info.h"
#include "services/sdk/hub/analytics_manager.h"
#include "services/sdk/metrics/convert_utils.h"
#include "services/sdk/providers/pellar_analytics_config.h"
#include "services/sdk/providers/pellar_analytics_constants.h"
#include "services/sdk/providers/pellar_analytics_wrapper.h"
#include "services/sdk/utils/analytics_event_logger.h"
#include "services/sdk/utils/analytics_storage_helper.h"
#include "services/sdk/utils/string_extension.h"

namespace {
using K = PellarAnalyticsConstants;

// Turns an absent number into an empty value, so the key stays in the dictionary instead of being
// left out.
AnalyticsValue Optional(const std::optional<int>& v) { return v ? AnalyticsValue(*v) : AnalyticsValue(); }

void OnFirstLaunch() {
    AnalyticsDict data;
    data[K::TOTAL_MEMORY_MBYTE] = engine::DeviceInfo::systemMemorySize();
    PellarAnalyticsWrapper::TrackEvent(PanEventName::app_install, data);
}

// Sends the event with no data, through an empty optional text instead of a dictionary.
void OnLaunch() { PellarAnalyticsWrapper::TrackEvent(PanEventName::app_open, std::optional<std::string>()); }

void OnGameStarted(const GameStartedParameters& p) {
    AnalyticsDict data;
    data[K::LEVEL] = AnalyticsManager::LevelText(p.levelDimension1, p.levelDimension2, p.levelDimension3);
    data[K::GAME_COUNT] = AnalyticsStorageHelper::GetGameCount();
    data[K::BEST_SCORE] = AnalyticsStorageHelper::GetGameHighestScore();
    // Creates a new round id on each call, so call it once per game start.
    data[K::GAME_ROUND_ID] = AnalyticsStorageHelper::CreateRoundId();
    data[K::ORDINAL] = p.ordinal;
    data[K::LOOP] = p.loop;
    data[K::LEVEL_MOVES] = p.levelMoves;
    data[K::ADDITIONAL_MOVES_GRANTED] = p.additionalMovesGranted;
    PellarAnalyticsWrapper::TrackEvent(PanEventName::game_start, data, {}, p.eventProperties, p.eventContextProperties);
}

void OnGameFinished(const GameFinishedParameters& p) {
    AnalyticsDict data;
    data[K::LEVEL] = p.levelDimension1.value_or("");
    data[K::GAME_COUNT] = AnalyticsStorageHelper::GetGameCount();
    data[K::GAME_LENGTH] = p.gameDuration;
    data[K::STATUS] = p.status;
    data[K::SCORE] = p.score;
    data[K::SOFT_CURRENCY_USED] = p.softCurrencyUsed;
    data[K::HARD_CURRENCY_USED] = p.hardCurrencyUsed;
    data[K::EGPS_USED] = p.egpsUsed;
    data[K::EGPS_RV_USED] = p.egpsRvUsed;
    // A finish without a reason still carries the key, with the text "none".
    data[K::GAME_END_REASON] = p.gameEndReason.value_or(K::DEFAULT_GAME_END_REASON);
    // From here on, a key is added only when the game supplied the value, so a real zero, such as
    // no moves left, can be told from an unknown one.
    if (!p.levelDefinitionID.empty()) data[K::LEVEL_DEFINITION_ID] = p.levelDefinitionID;
    if (p.nbStars) data[K::NB_STARS] = *p.nbStars;
    if (p.movesUsed) data[K::MOVES_USED] = *p.movesUsed;
    if (p.movesLeft) data[K::MOVES_LEFT] = *p.movesLeft;
    if (p.objectivesLeft) data[K::OBJECTIVES_LEFT] = *p.objectivesLeft;
    PellarAnalyticsWrapper::TrackEvent(PanEventName::game_finish, data, {}, p.eventProperties,
                                       p.eventContextProperties);
}

void OnPerformanceMetrics(const PerformanceMetricsAnalyticsInfo& info) {
    AnalyticsDict data;
    data[K::BATTERY_LEVEL] = info.GetBatteryLevelAsString();
    // Frame rates are sent as whole numbers, cut and not rounded: 59.9 becomes 59.
    data[K::FPS_MIN] = ConvertUtils::TruncateToInt(info.Fps.Min);
    data[K::FPS_MAX] = ConvertUtils::TruncateToInt(info.Fps.Max);
    data[K::FPS_AVERAGE] = ConvertUtils::TruncateToInt(info.Fps.Average);
    data[K::MEMORY_USAGE_MIN] = ConvertUtils::ByteToMegaByte(info.MemoryUsage.Min);
    data[K::MEMORY_USAGE_MAX] = ConvertUtils::ByteToMegaByte(info.MemoryUsage.Max);
    data[K::MEMORY_USAGE_AVERAGE] = ConvertUtils::ByteToMegaByte(info.MemoryUsage.Average);
    data[K::MEMORY_USAGE_PERCENTAGE] = info.AverageMemoryUsagePercentage;
    data[K::BAD_FRAMES] = info.BadFrames;
    data[K::TERRIBLE_FRAMES] = info.TerribleFrames;
    PellarAnalyticsWrapper::TrackEvent(PanEventName::performance_metrics, data);
}

// Shared by the four ad events. `typeKey` decides whether the ad's tag goes under fs_type or
// rv_type; the count comes separately because the shown and clicked types each supply their own
// AdCount.
void OnAd(PanEventName name, const char* typeKey, const AdAnalyticsInfo& info, int adCount) {
    AnalyticsDict data;
    data[typeKey] = info.AdTag;
    data[K::GAME_COUNT] = Optional(info.GameCount);
    data[K::AD_COUNT] = adCount;
    data[K::NETWORK_NAME] = info.AdNetworkName;
    data[K::AD_LOADING_TIME] = Optional(info.AdLoadingTime);
    PellarAnalyticsWrapper::TrackEvent(name, data);
}

void OnItemTransaction(const ItemTransactionParameters& p) {
    AnalyticsDict data;
    data[K::ITEM] = StringExtension::FormatKeyName(p.item.name);
    data[K::ITEM_TYPE] = ItemTransactionParameters::ItemTypeName(p.item.type);
    // Any type other than In is reported as "out".
    data[K::TRANSACTION_TYPE] = p.transactionType == ItemTransactionParameters::TransactionType::In ? "in" : "out";
    data[K::NB_UNITS] = p.nbUnits;
    // The total needs a known cost and a product above zero. A cost of 5 for 3 units sends 15; a
    // cost of 0 sends no total, though the next step still sends the unit cost of 0.
    if (p.unitCost && *p.unitCost * p.nbUnits > 0) data[K::TOTAL_PRICE] = *p.unitCost * p.nbUnits;
    if (p.unitCost) data[K::UNIT_COST] = *p.unitCost;
    if (p.balance) data[K::BALANCE] = *p.balance;
    // Adds a text entry only when it is not empty; absent optionals are turned into empty text
    // first, so they are skipped as well.
    auto text = [&](const char* key, const std::string& value) {
        if (!value.empty()) data[key] = value;
    };
    text(K::LEVEL, p.level);
    text(K::CURRENCY_USED, p.currencyUsed.value_or(""));
    text(K::IAP_LOCAL_CURRENCY, p.iapLocalCurrency);
    text(K::PLACEMENT, p.placement.value_or(""));
    text(K::SUB_PLACEMENT, p.subPlacement);
    text(K::PLACEMENT_ID, p.placementId);
    // Only context properties go along here; the custom variables are left empty.
    PellarAnalyticsWrapper::TrackEvent(PanEventName::item_transaction, data, {}, {}, p.eventContextProperties);
}
}  // namespace

PellarAnalyticsProvider::PellarAnalyticsProvider(PellarAnalyticsParameters parameters)
    : _parameters(std::move(parameters)) {
    // Handlers are added at construction, before Initialize has been called, so hub events can
    // reach the wrapper from this point on.
    if (_parameters.UsePellarAnalytics) Subscribe();
}

// The hub's events would otherwise keep calling the handlers after the provider is gone.
PellarAnalyticsProvider::~PellarAnalyticsProvider() { Unsubscribe(); }

void PellarAnalyticsProvider::Initialize(bool consent) {
    if (!consent) {
        // Handlers go first, so none of them passes on another event once the client is disabled.
        Unsubscribe();
        PellarAnalyticsWrapper::Disable();
        return;
    }
    // The check matters after consent was withdrawn and given again, when the handlers must be
    // added anew. On the first call the constructor has already added them, and a second Subscribe
    // would report each event twice.
    if (_parameters.UsePellarAnalytics && !isSubscribed()) Subscribe();
    Instantiate("");
}

void PellarAnalyticsProvider::Instantiate(const std::string& mediation) {
    if (!_parameters.UsePellarAnalytics) return;
    AnalyticsEventLogger::GetInstance().Init();
    std::shared_ptr<AnalyticsConfig> config = PellarAnalyticsConfig::Config();
    // `config` is a local copy of the shared pointer, so the default made here is used for this
    // start only and is not stored as the set configuration.
    if (!config) config = std::make_shared<AnalyticsConfig>();
    PellarAnalyticsWrapper::Instantiate(*config, false, _parameters.LegacyABTestName, mediation,
                                        _parameters.ProxyServer, "");
}

void PellarAnalyticsProvider::Subscribe() {
    using M = AnalyticsManager;
    // Ids are stored in the order written, as a braced list is evaluated from left to right.
    // Unsubscribe relies on that order, so a handler added, removed or moved here needs the same
    // change there. The assignment overwrites earlier ids, so call this only when handlerIds_ is
    // empty, or the old handlers can no longer be removed.
    handlerIds_ = {
        M::OnApplicationFirstLaunchEvent().Add(OnFirstLaunch),
        M::OnApplicationLaunchEvent().Add(OnLaunch),
        M::OnGameStartedEvent().Add(OnGameStarted),
        M::OnGameFinishedEvent().Add(OnGameFinished),
        M::OnTrackPerformanceMetricsEvent().Add(OnPerformanceMetrics),
        M::OnInterstitialShowEvent().Add(
            [](const AdShownAnalyticsInfo& i) { OnAd(PanEventName::fs_shown, K::FS_TYPE, i, i.AdCount); }),
        M::OnInterstitialClickedEvent().Add(
            [](const AdClickedAnalyticsInfo& i) { OnAd(PanEventName::fs_click, K::FS_TYPE, i, i.AdCount); }),
        M::OnRewardedShowEvent().Add(
            [](const AdShownAnalyticsInfo& i) { OnAd(PanEventName::rv_shown, K::RV_TYPE, i, i.AdCount); }),
        M::OnRewardedClickedEvent().Add(
            [](const AdClickedAnalyticsInfo& i) { OnAd(PanEventName::rv_click, K::RV_TYPE, i, i.AdCount); }),
        M::OnTrackItemTransactionEvent().Add(OnItemTransaction),
        M::OnTrackCustomEvent().Add([](const CustomEventParameters& p) {
            // The hub offers custom events to every listener, so those not meant for this provider
            // are skipped.
            if (p.IsFor(BriskQuill::AnalyticsProvider::PellarAnalytics))
                PellarAnalyticsWrapper::TrackCustomEvent(p.eventName, {}, p.eventType, p.eventProperties);
        }),
    };
}

void PellarAnalyticsProvider::Unsubscribe() {
    // Makes repeated calls harmless, for instance the destructor running after consent was
    // withdrawn, and keeps the indexing below within the list.
    if (handlerIds_.empty()) return;
    using M = AnalyticsManager;
    // Walks the ids in the order Subscribe stored them: index 0 belongs to the first launch, index
    // 4 to the performance metrics, index 10 to custom events. A line out of place would hand an
    // event the id of another one's handler.
    size_t i = 0;
    M::OnApplicationFirstLaunchEvent().Remove(handlerIds_[i++]);
    M::OnApplicationLaunchEvent().Remove(handlerIds_[i++]);
    M::OnGameStartedEvent().Remove(handlerIds_[i++]);
    M::OnGameFinishedEvent().Remove(handlerIds_[i++]);
    M::OnTrackPerformanceMetricsEvent().Remove(handlerIds_[i++]);
    M::OnInterstitialShowEvent().Remove(handlerIds_[i++]);
    M::OnInterstitialClickedEvent().Remove(handlerIds_[i++]);
    M::OnRewardedShowEvent().Remove(handlerIds_[i++]);
    M::OnRewardedClickedEvent().Remove(handlerIds_[i++]);
    M::OnTrackItemTransactionEvent().Remove(handlerIds_[i++]);
    M::OnTrackCustomEvent().Remove(handlerIds_[i++]);
    // Empties the list so that isSubscribed() turns false and a later Initialize with consent can
    // subscribe again.
    handlerIds_.clear();
}
