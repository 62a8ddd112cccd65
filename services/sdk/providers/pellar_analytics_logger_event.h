// A publisher event as handed to the publisher's analytics client: a named event (PanEventName) with its
// data as a dictionary or a JSON text, or a custom event (its name only) with custom variables; both with
// an event type and context variables.
#pragma once

#include <optional>
#include <string>

#include "services/sdk/providers/pan_event_name.h"
#include "services/sdk/providers/tracked_analytics_event.h"

class PellarAnalyticsLoggerEvent : public TrackedAnalyticsEvent {
public:
    /// A named event.
    PellarAnalyticsLoggerEvent(PanEventName name, std::optional<AnalyticsDict> data,
                               std::optional<std::string> dataAsString, std::string eventType,
                               AnalyticsDict customVariables, AnalyticsDict contextVariables);
    /// A custom event: `customVariables` become its data.
    PellarAnalyticsLoggerEvent(std::string customName, AnalyticsDict customVariables, std::string eventType,
                               AnalyticsDict contextVariables);

    std::optional<PanEventName> _eventNameEnum;
    std::optional<AnalyticsDict> _data;
    std::optional<std::string> _dataAsString;
    std::string _eventType;
    AnalyticsDict _customVariables;
    AnalyticsDict _contextVariables;

    std::string GetAnalyticsProviderName() const override;
    void PerformTrackEvent() override;
};
