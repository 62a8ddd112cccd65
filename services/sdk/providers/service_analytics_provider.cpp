/*
 * Connects the hub's events to ServiceAnalyticsWrapper. The handlers are added on construction,
 * before consent is known, so that early events can reach the wrapper and wait in its queue.
 * Initialize then keeps, removes or restores them, depending on whether the service runs. The ids
 * in handlerIds_ are the provider's only state: an empty list means not subscribed, and their
 * order ties Subscribe to Unsubscribe. The handlers capture nothing and call static wrapper
 * methods.
 */
#include "services/sdk/providers/service_analytics_provider.h"

#include <algorithm>

#include "services/sdk/hub/analytics_manager.h"
#include "services/sdk/metrics/convert_utils.h"
#include "services/sdk/providers/service_analytics_wrapper.h"

namespace {
// An absent level part becomes an empty string, the form in which the progression event recognises
// an unused second or third part.
std::string Part(const std::optional<std::string>& part) { return part.value_or(""); }

// Searches the list as it grows, so repeats within the new names are caught too: {"gold"} with
// {"gem", "gold", "gem"} added becomes {"gold", "gem"}. Existing entries keep their places.
void AddMissing(std::vector<std::string>& list, const std::vector<std::string>& names) {
    for (const auto& name : names)
        if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}
}  // namespace

ServiceAnalyticsProvider::ServiceAnalyticsProvider() { Subscribe(); }

// Without this the handlers would stay in the hub's events after the provider is gone. It does
// nothing if Initialize has already removed them.
ServiceAnalyticsProvider::~ServiceAnalyticsProvider() { Unsubscribe(); }

void ServiceAnalyticsProvider::Initialize(bool consent) {
    // False means the service is not running and the wrapper drops what it gets, so listening has
    // no use.
    if (!ServiceAnalyticsWrapper::Initialize(consent)) {
        Unsubscribe();
        return;
    }
    // On the first agreement the handlers from the constructor are still in place; they are gone
    // only after an earlier refusal. Without the test a second set would report each event twice
    // and overwrite the ids needed to remove the first.
    if (!isSubscribed()) Subscribe();
}

void ServiceAnalyticsProvider::Subscribe() {
    using M = AnalyticsManager;
    // A braced list is evaluated from left to right, so the ids are stored in the order written
    // here. Unsubscribe depends on that order: a new handler needs its Remove at the same position
    // there.
    handlerIds_ = {
        M::OnGameStartedEvent().Add([](const GameStartedParameters& p) {
            // A start has no score. Passing nullopt instead of 0 keeps "score" out of the recorded
            // data.
            ServiceAnalyticsWrapper::TrackProgressEvent(ProgressionStatus::Start, Part(p.levelDimension1),
                                                        Part(p.levelDimension2), Part(p.levelDimension3), std::nullopt);
        }),
        M::OnGameFinishedEvent().Add([](const GameFinishedParameters& p) {
            ServiceAnalyticsWrapper::TrackProgressEvent(
                p.status ? ProgressionStatus::Complete : ProgressionStatus::Fail, Part(p.levelDimension1),
                Part(p.levelDimension2), Part(p.levelDimension3), ConvertUtils::TruncateToInt(p.score));
        }),
        M::OnTrackCustomEvent().Add([](const CustomEventParameters& p) {
            // The hub's custom events name the providers they are for, so those not meant for this
            // service are skipped.
            if (p.IsFor(BriskQuill::AnalyticsProvider::ServiceAnalytics))
                ServiceAnalyticsWrapper::TrackDesignEvent(p.eventName, p.score);
        }),
        M::OnInterstitialShowEvent().Add([](const AdShownAnalyticsInfo& i) {
            ServiceAnalyticsWrapper::TrackAdEvent(AdAction::Show, AdKind::Interstitial, i.AdNetworkName, i.adPlacement);
        }),
        M::OnInterstitialClickedEvent().Add([](const AdClickedAnalyticsInfo& i) {
            ServiceAnalyticsWrapper::TrackAdEvent(AdAction::Clicked, AdKind::Interstitial, i.AdNetworkName,
                                                  i.adPlacement);
        }),
        M::OnRewardedShowEvent().Add([](const AdShownAnalyticsInfo& i) {
            ServiceAnalyticsWrapper::TrackAdEvent(AdAction::Show, AdKind::RewardedVideo, i.AdNetworkName,
                                                  i.adPlacement);
        }),
        M::OnRewardedClickedEvent().Add([](const AdClickedAnalyticsInfo& i) {
            ServiceAnalyticsWrapper::TrackAdEvent(AdAction::Clicked, AdKind::RewardedVideo, i.AdNetworkName,
                                                  i.adPlacement);
        }),
        M::OnDeclareResourceCurrency().Add([](const std::string& c) { ServiceAnalyticsWrapper::DeclareCurrency(c); }),
        M::OnDeclareResourceItemType().Add([](const std::string& t) { ServiceAnalyticsWrapper::DeclareItemType(t); }),
        M::OnResourceSinkEvent().Add([](const ResourceEventParameters& p) {
            ServiceAnalyticsWrapper::TrackResourceEvent(ResourceFlow::Sink, p.currency, p.amount, p.itemType,
                                                        p.itemName);
        }),
        M::OnResourceSourceEvent().Add([](const ResourceEventParameters& p) {
            ServiceAnalyticsWrapper::TrackResourceEvent(ResourceFlow::Source, p.currency, p.amount, p.itemType,
                                                        p.itemName);
        }),
        M::OnBusinessEvent().Add([](const BusinessEventParameters& p) {
            ServiceAnalyticsWrapper::TrackBusinessEvent(p.currency, p.amount, p.itemType, p.itemId, p.cartType);
        }),
    };
}

void ServiceAnalyticsProvider::Unsubscribe() {
    // The ids are read by index below, which must not happen on an empty list.
    if (handlerIds_.empty()) return;
    using M = AnalyticsManager;
    size_t i = 0;
    M::OnGameStartedEvent().Remove(handlerIds_[i++]);
    M::OnGameFinishedEvent().Remove(handlerIds_[i++]);
    M::OnTrackCustomEvent().Remove(handlerIds_[i++]);
    M::OnInterstitialShowEvent().Remove(handlerIds_[i++]);
    M::OnInterstitialClickedEvent().Remove(handlerIds_[i++]);
    M::OnRewardedShowEvent().Remove(handlerIds_[i++]);
    M::OnRewardedClickedEvent().Remove(handlerIds_[i++]);
    M::OnDeclareResourceCurrency().Remove(handlerIds_[i++]);
    M::OnDeclareResourceItemType().Remove(handlerIds_[i++]);
    M::OnResourceSinkEvent().Remove(handlerIds_[i++]);
    M::OnResourceSourceEvent().Remove(handlerIds_[i++]);
    M::OnBusinessEvent().Remove(handlerIds_[i++]);
    // Makes isSubscribed() false, so that a later agreement can subscribe again.
    handlerIds_.clear();
}

void ServiceAnalyticsProvider::SetCurrencies(const std::vector<std::string>& currencies) {
    // Bound by reference so that the changes land in the kit's own settings. No provider object or
    // subscription is needed for this.
    auto& settings = AnalyticsServiceKit::settings();
    settings.basic = true;
    // Only adds: currencies already in the settings stay there even if the new list lacks them.
    AddMissing(settings.currencies, currencies);
}

void ServiceAnalyticsProvider::SetItemTypes(const std::vector<std::string>& itemTypes) {
    auto& settings = AnalyticsServiceKit::settings();
    settings.basic = true;
    AddMissing(settings.itemTypes, itemTypes);
}
