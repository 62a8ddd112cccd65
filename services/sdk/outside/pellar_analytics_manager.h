// Our stand-in for the publisher's analytics client: it takes named and custom events with their data,
// custom and context variables, wraps each in the publisher's envelope (AnalyticsEventKeys: id, user id,
// name, type, time, run parameters) and hands it to the outbox as one "PellarAnalytics" record. It sends
// nothing over a network. Events arrive only after Init, which the provider calls once the player agreed.
//   PellarAnalyticsManager::AddSessionParameters({{AnalyticParameters::AppVersion, "0.1.0"}});
//   PellarAnalyticsManager::Init(config, "");
//   PellarAnalyticsManager::TrackEvent("game_start", &data, nullptr, "", id, &cvars, &context);
// The envelope carries no device or advertising identifier: only the SDK's own random user id.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "services/sdk/outside/analytic_parameters.h"
#include "services/sdk/utils/analytics_config.h"
#include "services/sdk/utils/analytics_value.h"

class PellarAnalyticsManager {
public:
    static constexpr const char* kServiceName = "PellarAnalytics";

    /// Adds (or replaces) run parameters; an absent value removes one.
    static void AddSessionParameters(const std::map<AnalyticParameters, std::optional<std::string>>& parameters);
    static const std::map<AnalyticParameters, std::string>& sessionParameters();
    /// Takes events from now on, filtered by the configuration's enabled events.
    static void Init(const AnalyticsConfig& config, const std::string& proxyServer);
    /// Takes no more events until the next Init.
    static void Stop();
    static bool isInitialized();
    static const AnalyticsConfig& config();

    /// A named event: `data` as its data object, or `dataString` (a JSON object's text) when there is no
    /// dictionary. Dropped (with a log line) before Init or when the configuration does not enable it.
    static void TrackEvent(const std::string& eventName, const AnalyticsDict* data, const std::string* dataString,
                           const std::string& eventType, const std::string& eventId,
                           const AnalyticsDict* customVariables, const AnalyticsDict* contextVariables);
    /// A custom event: its variables as numbered custom variables.
    static void TrackCustomEvent(const std::string& eventName, const AnalyticsDict* customVariables,
                                 const std::string& eventType, const std::string& eventId,
                                 const AnalyticsDict* contextVariables);
};
