/*
 * Builds the two kinds of publisher event and passes them to the analytics client. The constructor
 * used decides the kind: only the named one fills _eventNameEnum, and PerformTrackEvent chooses
 * the client call by that.
 */
#include "services/sdk/providers/pellar_analytics_logger_event.h"

#include "services/sdk/outside/pellar_analytics_manager.h"
#include "services/sdk/utils/analytics_event_logger.h"

// The base class is initialised before the members, so it copies `data` before _data takes it by
// move. An absent dictionary becomes an empty one in the base but stays absent in _data, which
// lets the text form be used.
PellarAnalyticsLoggerEvent::PellarAnalyticsLoggerEvent(PanEventName name, std::optional<AnalyticsDict> data,
                                                       std::optional<std::string> dataAsString, std::string eventType,
                                                       AnalyticsDict customVariables, AnalyticsDict contextVariables)
    : TrackedAnalyticsEvent(PanEventNameText(name), data.value_or(AnalyticsDict{})),
      _eventNameEnum(name),
      _data(std::move(data)),
      _dataAsString(std::move(dataAsString)),
      _eventType(std::move(eventType)),
      _customVariables(std::move(customVariables)),
      _contextVariables(std::move(contextVariables)) {}

// The variables are copied into the base and then moved into _data; _customVariables stays empty
// for this kind.
PellarAnalyticsLoggerEvent::PellarAnalyticsLoggerEvent(std::string customName, AnalyticsDict customVariables,
                                                       std::string eventType, AnalyticsDict contextVariables)
    : TrackedAnalyticsEvent(std::move(customName), customVariables),
      _data(std::move(customVariables)),
      _eventType(std::move(eventType)),
      _contextVariables(std::move(contextVariables)) {}

std::string PellarAnalyticsLoggerEvent::GetAnalyticsProviderName() const {
    return AnalyticsEventLogger::PELLAR_ANALYTICS_WRAPPER_NAME;
}

void PellarAnalyticsLoggerEvent::PerformTrackEvent() {
    if (_eventNameEnum) {
        // The dictionary wins over the text: the text is passed only when _data is absent, and
        // with neither both pointers are null.
        PellarAnalyticsManager::TrackEvent(EventName, _data ? &*_data : nullptr,
                                           _data || !_dataAsString ? nullptr : &*_dataAsString, _eventType, EventId,
                                           &_customVariables, &_contextVariables);
        return;
    }
    PellarAnalyticsManager::TrackCustomEvent(EventName, _data ? &*_data : nullptr, _eventType, EventId,
                                             &_contextVariables);
}
