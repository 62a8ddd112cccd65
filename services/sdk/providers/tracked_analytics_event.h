// The base of every event record a provider's wrapper hands to an outside service: its name, a new id, its
// data. Track() makes the service call and records the event in the SDK's event recorder; a call that
// throws is recorded as failed and goes no further.
//   event->Track();
#pragma once

#include <string>

#include "services/sdk/utils/analytics_value.h"

class TrackedAnalyticsEvent {
public:
    TrackedAnalyticsEvent();
    explicit TrackedAnalyticsEvent(std::string eventName, AnalyticsDict eventData = {});
    virtual ~TrackedAnalyticsEvent() = default;

    std::string EventName;
    /// A new GUID, made with the record.
    std::string EventId;
    AnalyticsDict EventData;

    virtual std::string GetAnalyticsProviderName() const = 0;
    /// The call on the outside service.
    virtual void PerformTrackEvent() = 0;
    /// PerformTrackEvent, then the recorder's "sent" entry; on an exception the recorder's error entry instead.
    void Track();
};
