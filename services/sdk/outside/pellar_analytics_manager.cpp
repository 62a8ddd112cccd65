/*
 * Wraps each tracked event in an envelope with ids, time and session parameters, and posts it to
 * the outbox under this client's service name. TrackEvent and TrackCustomEvent first ask Accepts,
 * then turn their dictionaries into JSON texts, and Send joins those with the envelope. Session
 * parameters, configuration and the initialised flag are shared state. Init must come before
 * tracking, since earlier events are dropped with a log line, while session parameters may be set
 * at any time.
 */
#include "services/sdk/outside/pellar_analytics_manager.h"

#include <algorithm>
#include <chrono>

#include "engine/time/reset_on_engine_reset.h"
#include "services/sdk/outside/analytics_outbox.h"
#include "services/sdk/utils/analytics_event_keys.h"
#include "services/sdk/utils/analytics_format_utils.h"
#include "services/sdk/utils/analytics_log.h"
#include "services/sdk/utils/analytics_user_id_helper.h"

namespace {
constexpr const char* TAG = "PellarAnalyticsManager";

// The session map holds only parameters that have a value; an unset one is absent rather than
// stored empty.
struct ClientState {
    std::map<AnalyticParameters, std::string> session;
    AnalyticsConfig config;
    std::string proxyServer;
    bool initialized = false;
};
ClientState& St() {
    static engine::ResetOnEngineReset<ClientState> s;
    return *s;
}

// Maps a session parameter to its key in the envelope; nullptr means that it is left out. A new
// enumerator needs a case here, or its value is stored in the session but never sent.
const char* EnvelopeKey(AnalyticParameters p) {
    switch (p) {
        case AnalyticParameters::PellarQuillVersion:
            return AnalyticsEventKeys::PQ_VERSION;
        case AnalyticParameters::SegmentationUuid:
            return AnalyticsEventKeys::SEGMENT_UUID;
        case AnalyticParameters::AbTestUuid:
            return AnalyticsEventKeys::AB_TEST_UUID;
        case AnalyticParameters::AbTestCohortUuid:
            return AnalyticsEventKeys::COHORT_UUID;
        case AnalyticParameters::EditorIdfa:
            return nullptr;  // an advertising id never goes into an event
        case AnalyticParameters::AbTestVersionUuid:
            return AnalyticsEventKeys::VERSION_UUID;
        case AnalyticParameters::AppBundleId:
            return AnalyticsEventKeys::BUNDLE_ID;
        case AnalyticParameters::AppVersion:
            return AnalyticsEventKeys::APP_VERSION;
        case AnalyticParameters::Mediation:
            return AnalyticsEventKeys::MEDIATION;
        case AnalyticParameters::InstallStore:
            return AnalyticsEventKeys::INSTALL_STORE;
        case AnalyticParameters::FirstAppLaunchDate:
            return AnalyticsEventKeys::FIRST_APP_LAUNCH_DATE;
    }
    return nullptr;
}

bool Accepts(const std::string& eventName) {
    ClientState& s = St();
    if (!s.initialized) {
        AnalyticsLog::LogW(TAG, "not initialised: " + eventName + " dropped");
        return false;
    }
    // An empty list means no filter, so every event name passes. Otherwise the name must match an
    // entry exactly, including upper and lower case.
    std::vector<std::string> enabled = s.config.EnabledEvents();
    if (!enabled.empty() && std::find(enabled.begin(), enabled.end(), eventName) == enabled.end()) {
        AnalyticsLog::Log(TAG, eventName + " is not enabled: dropped");
        return false;
    }
    return true;
}

// The three JSON texts stay separate from the envelope until the final conversion, and an empty
// one stands for a part the event does not have. The session is read at this moment, so a
// parameter changed later does not affect events already posted.
void Send(const std::string& eventName, const std::string& eventType, const std::string& eventId,
          const std::string& dataJson, const std::string& cvarsJson, const std::string& contextJson) {
    AnalyticsDict envelope;
    envelope[AnalyticsEventKeys::ID] = eventId;
    envelope[AnalyticsEventKeys::USER_ID] = AnalyticsUserIdHelper::GetUserId();
    envelope[AnalyticsEventKeys::NAME] = eventName;
    // Left out when empty, unlike the event id, which is written even if the caller passed an
    // empty one.
    if (!eventType.empty()) envelope[AnalyticsEventKeys::TYPE] = eventType;
    // The time at which the envelope is built; the outbox stamps its record separately, so the two
    // can differ slightly.
    envelope[AnalyticsEventKeys::CREATED_AT] = AnalyticsFormatUtils::ToIsoFormat(std::chrono::system_clock::now());
    for (const auto& [parameter, value] : St().session)
        if (const char* key = EnvelopeKey(parameter)) envelope[key] = value;
    // A fixed value, not looked up here, so callers must keep the client uninitialised while there
    // is no consent.
    envelope[AnalyticsEventKeys::ANALYTICS_CONSENT_GIVEN] = true;
    AnalyticsOutbox::Post(PellarAnalyticsManager::kServiceName, eventName,
                          AnalyticsFormatUtils::ConvertDictionaryToJson(&envelope, dataJson, cvarsJson, contextJson));
}
}  // namespace

// Merges into the session: a value sets or replaces its parameter, nullopt removes it, and
// parameters not named stay as they were. Passing AppVersion as "1.2" and later as nullopt leaves
// no app version in the events that follow. An empty string counts as a value and is kept.
void PellarAnalyticsManager::AddSessionParameters(
    const std::map<AnalyticParameters, std::optional<std::string>>& parameters) {
    auto& session = St().session;
    for (const auto& [parameter, value] : parameters) {
        if (value)
            session[parameter] = *value;
        else
            session.erase(parameter);
    }
}

// A reference to the live map, so later changes show through it; copy it to keep a snapshot.
const std::map<AnalyticParameters, std::string>& PellarAnalyticsManager::sessionParameters() { return St().session; }

// Calling it again replaces the configuration and keeps the session parameters.
void PellarAnalyticsManager::Init(const AnalyticsConfig& config, const std::string& proxyServer) {
    ClientState& s = St();
    s.config = config;
    s.proxyServer = proxyServer;
    s.initialized = true;
    // Comes after the state is set, so sinks told of replayed events already find the client
    // initialised. Those events go straight to the sinks and are not filtered by the new
    // configuration.
    AnalyticsOutbox::Open();
    AnalyticsLog::Log(TAG, "initialised: " + config.ToString());
}

// Only closes the gate in Accepts; configuration and session parameters stay for a later Init.
void PellarAnalyticsManager::Stop() { St().initialized = false; }
bool PellarAnalyticsManager::isInitialized() { return St().initialized; }
const AnalyticsConfig& PellarAnalyticsManager::config() { return St().config; }

void PellarAnalyticsManager::TrackEvent(const std::string& eventName, const AnalyticsDict* data,
                                        const std::string* dataString, const std::string& eventType,
                                        const std::string& eventId, const AnalyticsDict* customVariables,
                                        const AnalyticsDict* contextVariables) {
    // Asked before any conversion, so a dropped event costs no JSON work.
    if (!Accepts(eventName)) return;
    std::string dataJson;
    // `data` wins when both forms are given, and `dataString` is passed on as it is. With neither,
    // the text stays empty. A dictionary that is present but empty is still converted, whereas
    // empty custom or context variables below count as none.
    if (data)
        dataJson = AnalyticsFormatUtils::ConvertDictionaryToJson(data, "", "", "");
    else if (dataString)
        dataJson = *dataString;
    std::string cvars = customVariables && !customVariables->empty()
                            ? AnalyticsFormatUtils::ConvertDictionaryToCustomVarJson(customVariables)
                            : std::string();
    std::string context = contextVariables && !contextVariables->empty()
                              ? AnalyticsFormatUtils::ConvertDictionaryToContextVarJson(contextVariables)
                              : std::string();
    Send(eventName, eventType, eventId, dataJson, cvars, context);
}

// Like TrackEvent for an event with no data part: its values travel as custom variables, and the
// empty text given to Send marks the missing data.
void PellarAnalyticsManager::TrackCustomEvent(const std::string& eventName, const AnalyticsDict* customVariables,
                                              const std::string& eventType, const std::string& eventId,
                                              const AnalyticsDict* contextVariables) {
    if (!Accepts(eventName)) return;
    std::string cvars = customVariables && !customVariables->empty()
                            ? AnalyticsFormatUtils::ConvertDictionaryToCustomVarJson(customVariables)
                            : std::string();
    std::string context = contextVariables && !contextVariables->empty()
                              ? AnalyticsFormatUtils::ConvertDictionaryToContextVarJson(contextVariables)
                              : std::string();
    Send(eventName, eventType, eventId, "", cvars, context);
}
