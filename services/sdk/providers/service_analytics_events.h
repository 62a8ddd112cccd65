// The event records of the analytics service: progression, design, ad, resource and business events. Each
// hands itself to the analytics service kit when tracked.
#pragma once

#include <optional>
#include <string>

#include "services/sdk/outside/analytics_service_kit.h"
#include "services/sdk/providers/tracked_analytics_event.h"

// Gives the service's events a common provider name, which the base class's Track() passes to the
// recorder. It stays abstract: each kind of event supplies its own PerformTrackEvent.
class ServiceAnalyticsEvent : public TrackedAnalyticsEvent {
public:
    static constexpr const char* kProviderName = "ServiceAnalytics";
    using TrackedAnalyticsEvent::TrackedAnalyticsEvent;
    std::string GetAnalyticsProviderName() const override { return kProviderName; }
};

// The public members feed the kit call, while EventData was filled from them in the constructor.
// Changing a member afterwards alters the call but not what the recorder gets.
class ServiceProgressionEvent : public ServiceAnalyticsEvent {
public:
    ServiceProgressionEvent(ProgressionStatus status, std::string progression, std::string progression2,
                            std::string progression3, std::optional<int> score,
                            std::optional<AnalyticsDict> customFields = std::nullopt);
    ProgressionStatus status;
    // An empty second or third part is left out of EventData, yet still reaches the kit as an
    // empty string.
    std::string progression, progression2, progression3;
    std::optional<int> score;
    // Goes to the kit only; it is not copied into EventData.
    std::optional<AnalyticsDict> customFields;
    void PerformTrackEvent() override;
};

class ServiceDesignEvent : public ServiceAnalyticsEvent {
public:
    ServiceDesignEvent(std::string eventName, std::optional<float> eventValue,
                       std::optional<AnalyticsDict> customFields = std::nullopt);
    // The same text as the base's EventName. The wrapper reads this member for its length check.
    std::string eventName;
    std::optional<float> eventValue;
    std::optional<AnalyticsDict> customFields;
    void PerformTrackEvent() override;
};

// One class serves both shows and clicks, for each kind of ad; adAction and adType tell them
// apart.
class ServiceAdEvent : public ServiceAnalyticsEvent {
public:
    ServiceAdEvent(AdAction adAction, AdKind adType, std::string adSdkName, std::string adPlacement);
    AdAction adAction;
    AdKind adType;
    std::string adSdkName, adPlacement;
    void PerformTrackEvent() override;
};

class ServiceResourceEvent : public ServiceAnalyticsEvent {
public:
    ServiceResourceEvent(ResourceFlow flowType, std::string currency, int amount, std::string itemType,
                         std::string itemName);
    // Tells a sink from a source, for the kit call and for the event name.
    ResourceFlow flowType;
    std::string currency;
    int amount;
    std::string itemType, itemName;
    void PerformTrackEvent() override;
};

// The event name is the same for each purchase, so the details are found in the data alone.
class ServiceBusinessEvent : public ServiceAnalyticsEvent {
public:
    ServiceBusinessEvent(std::string currency, int amount, std::string itemType, std::string itemId,
                         std::string cartType);
    std::string currency;
    int amount;
    std::string itemType, itemId, cartType;
    void PerformTrackEvent() override;
};
