/*
 * Gives each record its id and wraps the provider's service call so that its outcome, sent or
 * failed, is recorded under that id.
 */
#include "services/sdk/providers/tracked_analytics_event.h"

#include <exception>

#include "services/sdk/utils/analytics_event_logger.h"
#include "services/sdk/utils/analytics_log.h"
#include "services/sdk/utils/sdk_guid.h"

TrackedAnalyticsEvent::TrackedAnalyticsEvent() : EventId(SdkGuid::NewGuid()) {}

TrackedAnalyticsEvent::TrackedAnalyticsEvent(std::string eventName, AnalyticsDict eventData)
    : EventName(std::move(eventName)), EventId(SdkGuid::NewGuid()), EventData(std::move(eventData)) {}

void TrackedAnalyticsEvent::Track() {
    try {
        // Only exceptions derived from std::exception are handled; others pass on to the caller.
        PerformTrackEvent();
    } catch (const std::exception& ex) {
        AnalyticsLog::LogE("TrackedAnalyticsEvent", GetAnalyticsProviderName() + " " + EventName + ": " + ex.what());
        AnalyticsEventLogger::GetInstance().LogEventException(GetAnalyticsProviderName(), EventName, EventId, EventData,
                                                              ex.what());
        return;
    }
    // Placed outside the try block, so an exception from the recorder itself is not reported as a
    // failed service call.
    AnalyticsEventLogger::GetInstance().LogEventSentTo3rdParty(GetAnalyticsProviderName(), EventName, EventId,
                                                               EventData);
}
