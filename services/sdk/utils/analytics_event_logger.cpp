/*
 * Keeps recent analytics events in memory and reports them to one listener. The methods that log a
 * single event build a record and hand it to Keep, which drops it unless recording is on and Init
 * has run. The batch methods go through SetState, which finds kept records by event id. The
 * instance, the switches and the listener sit in one LoggerState, so an engine reset starts them
 * over together.
 */
#include "services/sdk/utils/analytics_event_logger.h"

#include <memory>
#include <unordered_set>

#include "engine/platform/prefs.h"
#include "engine/time/reset_on_engine_reset.h"
#include "services/sdk/utils/analytics_log.h"

namespace {
struct LoggerState {
    std::unique_ptr<AnalyticsEventLogger> instance;
    bool debuggingEnabled = false;
    bool loggingEnabled = false;
    std::function<void(const AnalyticsEventRecord&, bool)> onStateChanged;
};
LoggerState& St() {
    static engine::ResetOnEngineReset<LoggerState> s;
    return *s;
}

void Notify(const AnalyticsEventRecord& record, bool isNew) {
    if (auto& callback = St().onStateChanged) callback(record, isNew);
}
}  // namespace

AnalyticsEventLogger& AnalyticsEventLogger::GetInstance() {
    auto& instance = St().instance;
    if (!instance) instance = std::make_unique<AnalyticsEventLogger>();
    return *instance;
}

void AnalyticsEventLogger::Init() {
    // Once the key is stored, only 1 means on; 0 or 2 means off. IsRecordingEvents starts false,
    // so with no key the first Init counts as a change and a second one does not.
    bool recording = !engine::Prefs::HasKey(RecordingAtStartupKey) || engine::Prefs::GetInt(RecordingAtStartupKey) == 1;
    bool changed = recording != IsRecordingEvents;
    IsRecordingEvents = recording;
    if (changed && OnRecordingStateChange) OnRecordingStateChange(recording);
    // Keep drops events until this is set, so Init has to run before the first event worth
    // recording.
    St().debuggingEnabled = true;
}

void AnalyticsEventLogger::SetRecordingAtStartup(bool on) { engine::Prefs::SetInt(RecordingAtStartupKey, on ? 1 : 0); }

bool AnalyticsEventLogger::isAnalyticsDebuggingEnabled() { return St().debuggingEnabled; }
bool AnalyticsEventLogger::isAnalyticsLoggingEnabled() { return St().loggingEnabled; }
void AnalyticsEventLogger::SetAnalyticsLoggingEnabled(bool on) { St().loggingEnabled = on; }
void AnalyticsEventLogger::SetOnAnalyticsEventStateChanged(
    std::function<void(const AnalyticsEventRecord&, bool)> callback) {
    St().onStateChanged = std::move(callback);
}

// Room is made before the push: at 1000 records one leaves the front, giving 999, and the push
// brings the count back to 1000.
void AnalyticsEventLogger::Keep(AnalyticsEventRecord record) {
    if (!IsRecordingEvents || !St().debuggingEnabled) return;
    if (St().loggingEnabled)
        AnalyticsLog::Log(TAG, record.providerName + " " + record.eventName + " " + record.eventId);
    while (logs_.size() >= kMaxRecords) logs_.pop_front();
    logs_.push_back(std::move(record));
    // The parameter has been moved from by now, so the listener is given the stored record.
    Notify(logs_.back(), true);
}

void AnalyticsEventLogger::LogEventSentTo3rdParty(const std::string& providerName, const std::string& eventName,
                                                  const std::string& eventId, const AnalyticsDict& data) {
    Keep({providerName, eventName, eventId, data, DebugAnalyticsStateEnum::ForwardedTo3rdParty, {}});
}

void AnalyticsEventLogger::LogEventException(const std::string& providerName, const std::string& eventName,
                                             const std::string& eventId, const AnalyticsDict& data,
                                             const std::string& error) {
    Keep({providerName, eventName, eventId, data, DebugAnalyticsStateEnum::Error, error});
}

void AnalyticsEventLogger::SetState(const std::vector<std::string>& eventIds, DebugAnalyticsStateEnum state) {
    // The set folds repeated ids. Ids with no kept record are passed over, and records sharing an
    // id all change. The listener runs inside the loop below, so it must not add or clear events.
    std::unordered_set<std::string> ids(eventIds.begin(), eventIds.end());
    for (auto& record : logs_) {
        if (!ids.count(record.eventId)) continue;
        record.state = state;
        Notify(record, false);
    }
}

void AnalyticsEventLogger::LogEventsSentSuccessfully(const std::vector<std::string>& eventIds) {
    SetState(eventIds, DebugAnalyticsStateEnum::Sent);
}

void AnalyticsEventLogger::LogEventsSentError(const std::vector<std::string>& eventIds, bool fromServer) {
    SetState(eventIds,
             fromServer ? DebugAnalyticsStateEnum::SentButErrorFromServer : DebugAnalyticsStateEnum::ErrorSending);
}

std::vector<AnalyticsEventRecord> AnalyticsEventLogger::GetLogs(const std::string& providerName) const {
    std::vector<AnalyticsEventRecord> out;
    for (const auto& record : logs_)
        if (record.providerName == providerName) out.push_back(record);
    return out;
}

// The oldest match wins. The pointer leads into logs_, so it must not be used after that record is
// evicted or cleared.
const AnalyticsEventRecord* AnalyticsEventLogger::GetLog(const std::string& eventId) const {
    for (const auto& record : logs_)
        if (record.eventId == eventId) return &record;
    return nullptr;
}

void AnalyticsEventLogger::Clear() { logs_.clear(); }
