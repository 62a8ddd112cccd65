// What the publisher's analytics client is told about sending: the pause between two sends, the most
// events one file holds, and which events it takes (empty: all of them).
//   AnalyticsConfig config;
//   config.enabledEvents = "game_start,game_finish";
#pragma once

#include <string>
#include <vector>

class AnalyticsConfig {
public:
    static constexpr const char* TAG = "AnalyticsConfig";

    int waitIntervalSeconds = 5;
    int maxNumberOfEventsPerFile = 50;
    /// Event names separated by commas; empty takes every event.
    std::string enabledEvents;
    /// How long a session id lasts, in seconds.
    static constexpr int sessionIdRenewalIntervalInSeconds = 1800;

    virtual ~AnalyticsConfig() = default;
    /// The settings in one line, for the log.
    virtual std::string ToString() const;
    virtual int GetSenderWaitIntervalSeconds() const { return waitIntervalSeconds; }
    virtual int GetMaxNumberOfEventsPerFile() const { return maxNumberOfEventsPerFile; }
    /// The names of `enabledEvents`, trimmed, empty ones left out.
    virtual std::vector<std::string> EnabledEvents() const;
    virtual int SessionIdRenewalIntervalInSeconds() const { return sessionIdRenewalIntervalInSeconds; }
};
