// The SDK's event recorder: every event a provider hands to an outside service is kept here with its
// provider, name, id, data and state (forwarded, sent, failed), for the debug screens and tests.
//   AnalyticsEventLogger::GetInstance().Init();                 // recording as stored (on when never set)
//   for (const auto& e : AnalyticsEventLogger::GetInstance().GetLogs()) ...
// Recording is on from Init unless the stored recording-at-start flag holds 0. At most kMaxRecords events
// are kept; the oldest go first.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "services/sdk/utils/analytics_value.h"

enum class DebugAnalyticsStateEnum {
    ForwardedTo3rdParty = 1,
    ErrorSending = 2,
    Sent = 3,
    SentButErrorFromServer = 4,
    Error = 5
};

struct AnalyticsEventRecord {
    std::string providerName;
    std::string eventName;
    std::string eventId;
    AnalyticsDict data;
    DebugAnalyticsStateEnum state = DebugAnalyticsStateEnum::ForwardedTo3rdParty;
    /// What went wrong, for the error states.
    std::string error;
};

class AnalyticsEventLogger {
public:
    static constexpr const char* TAG = "AnalyticsEventLogger";
    static constexpr const char* PELLAR_ANALYTICS_WRAPPER_NAME = "PellarAnalytics";
    static constexpr const char* RecordingAtStartupKey = "pan_debugger_recording_startup";
    static constexpr size_t kMaxRecords = 1000;

    /// The recorder, made on first use (and again after an engine reset).
    static AnalyticsEventLogger& GetInstance();

    /// Recording follows the stored flag (on when it is absent, else on only when it holds 1);
    /// OnRecordingStateChange hears of a change. Turns the analytics debugging on.
    void Init();
    bool IsRecordingEvents = false;
    std::function<void(bool)> OnRecordingStateChange;
    /// Stores whether the next start records from the beginning.
    static void SetRecordingAtStartup(bool on);

    static bool isAnalyticsDebuggingEnabled();
    static bool isAnalyticsLoggingEnabled();
    static void SetAnalyticsLoggingEnabled(bool on);
    /// Hears each recorded event (true) and each change of a recorded event's state (false).
    static void SetOnAnalyticsEventStateChanged(std::function<void(const AnalyticsEventRecord&, bool)> callback);

    /// An event handed to an outside service.
    void LogEventSentTo3rdParty(const std::string& providerName, const std::string& eventName,
                                const std::string& eventId, const AnalyticsDict& data);
    /// An event whose hand-over threw `error`.
    void LogEventException(const std::string& providerName, const std::string& eventName, const std::string& eventId,
                           const AnalyticsDict& data, const std::string& error);
    /// Events the service confirmed, or failed to send (`fromServer`: the server answered with an error).
    void LogEventsSentSuccessfully(const std::vector<std::string>& eventIds);
    void LogEventsSentError(const std::vector<std::string>& eventIds, bool fromServer);

    /// The recorded events, oldest first.
    const std::deque<AnalyticsEventRecord>& GetLogs() const { return logs_; }
    /// The recorded events of one provider, oldest first.
    std::vector<AnalyticsEventRecord> GetLogs(const std::string& providerName) const;
    /// The recorded event with that id, or null.
    const AnalyticsEventRecord* GetLog(const std::string& eventId) const;
    void Clear();

private:
    void Keep(AnalyticsEventRecord record);
    void SetState(const std::vector<std::string>& eventIds, DebugAnalyticsStateEnum state);
    std::deque<AnalyticsEventRecord> logs_;
};
