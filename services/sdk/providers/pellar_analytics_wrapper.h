// The publisher provider's way to the publisher's analytics client: it hands the client its run parameters
// and configuration, and turns each event into a PellarAnalyticsLoggerEvent that it tracks.
#pragma once

#include <optional>
#include <string>

#include "services/sdk/providers/pan_event_name.h"
#include "services/sdk/utils/analytics_config.h"
#include "services/sdk/utils/analytics_value.h"

class PellarAnalyticsWrapper {
public:
    static void Instantiate(const AnalyticsConfig& config, bool usePellarTune, const std::string& legacyAbTestName,
                            const std::string& mediation, const std::string& proxyServer,
                            const std::string& editorIdfa);
    static void TrackEvent(PanEventName eventName, const AnalyticsDict& data, const std::string& eventType = {},
                           const AnalyticsDict& customVariables = {}, const AnalyticsDict& contextVariables = {});
    /// The same with the data as a JSON text (or none).
    static void TrackEvent(PanEventName eventName, const std::optional<std::string>& data,
                           const std::string& eventType = {}, const AnalyticsDict& customVariables = {},
                           const AnalyticsDict& contextVariables = {});
    static void TrackCustomEvent(const std::string& eventName, const AnalyticsDict& customVariables,
                                 const std::string& eventType = {}, const AnalyticsDict& contextVariables = {});
    /// Stops the client (consent withdrawn).
    static void Disable();
};
