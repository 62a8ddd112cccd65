/*
 * Passes event and start-up calls on to the publisher's analytics client and keeps no state of its
 * own. Instantiate gathers the session parameters, hands them over and then starts the client. The
 * tracking methods build one short-lived event object per call and track it before they return, so
 * nothing is queued at this level.
 */
#include "services/sdk/providers/pellar_analytics_wrapper.h"

#include <map>

#include "engine/platform/application.h"
#include "services/sdk/hub/brisk_quill.h"
#include "services/sdk/outside/pellar_analytics_manager.h"
#include "services/sdk/providers/pellar_analytics_logger_event.h"

// The two unnamed parameters are part of the signature, but their values have no effect here.
void PellarAnalyticsWrapper::Instantiate(const AnalyticsConfig& config, bool /*usePellarTune*/,
                                         const std::string& legacyAbTestName, const std::string& mediation,
                                         const std::string& proxyServer, const std::string& /*editorIdfa*/) {
    std::string cohort = BriskQuill::GetABTestCohort();
    // A parameter without a value still gets its key, with nullopt. An empty cohort is turned into
    // nullopt as well, while an empty legacyAbTestName or mediation goes in as an empty string.
    std::map<AnalyticParameters, std::optional<std::string>> parameters{
        {AnalyticParameters::PellarQuillVersion, std::string(BriskQuill::Version)},
        {AnalyticParameters::AppVersion, engine::Application::version()},
        {AnalyticParameters::SegmentationUuid, std::nullopt},
        {AnalyticParameters::AbTestUuid, legacyAbTestName},
        {AnalyticParameters::AbTestCohortUuid, cohort.empty() ? std::nullopt : std::optional<std::string>(cohort)},
        {AnalyticParameters::AbTestVersionUuid, std::nullopt},
        {AnalyticParameters::Mediation, mediation},
        {AnalyticParameters::AppBundleId, engine::Application::identifier()},
    };
    // The parameters go in before Init, so the client already has them when it starts.
    PellarAnalyticsManager::AddSessionParameters(parameters);
    PellarAnalyticsManager::Init(config, proxyServer);
}

void PellarAnalyticsWrapper::TrackEvent(PanEventName eventName, const AnalyticsDict& data, const std::string& eventType,
                                        const AnalyticsDict& customVariables, const AnalyticsDict& contextVariables) {
    // The nullopt fills the place of the JSON text. The other overload does the reverse, so an
    // event gets its data in one form at most.
    PellarAnalyticsLoggerEvent event(eventName, data, std::nullopt, eventType, customVariables, contextVariables);
    event.Track();
}

void PellarAnalyticsWrapper::TrackEvent(PanEventName eventName, const std::optional<std::string>& data,
                                        const std::string& eventType, const AnalyticsDict& customVariables,
                                        const AnalyticsDict& contextVariables) {
    PellarAnalyticsLoggerEvent event(eventName, std::nullopt, data, eventType, customVariables, contextVariables);
    event.Track();
}

void PellarAnalyticsWrapper::TrackCustomEvent(const std::string& eventName, const AnalyticsDict& customVariables,
                                              const std::string& eventType, const AnalyticsDict& contextVariables) {
    // The name is free text here instead of a PanEventName, and there is no separate data
    // argument: the custom variables are the content.
    PellarAnalyticsLoggerEvent event(eventName, customVariables, eventType, contextVariables);
    event.Track();
}

void PellarAnalyticsWrapper::Disable() { PellarAnalyticsManager::Stop(); }
