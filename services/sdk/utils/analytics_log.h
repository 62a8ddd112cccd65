// The SDK's own console log, with a level of its own: each line names the class (its TAG) that wrote it.
//   AnalyticsLog::SetLogLevel(AnalyticsLogLevel::WARNING);
//   AnalyticsLog::LogW(TAG, "no currency list");       // written
//   AnalyticsLog::Log(TAG, "event queued");            // not at WARNING
// Lines go to the game's log (engine::Log) as errors, warnings and information.
#pragma once

#include <string>
#include <string_view>

enum class AnalyticsLogLevel { DISABLED = 0, ERROR = 1, WARNING = 2, DEBUG = 3 };

class AnalyticsLog {
public:
    static constexpr const char* TAG = "AnalyticsLog";

    /// The level for the rest of the run (the start level is DEBUG: everything is written).
    static void SetLogLevel(AnalyticsLogLevel level);
    static AnalyticsLogLevel logLevel();
    /// An error entry, when the level is above DISABLED.
    static void LogE(std::string_view tag, std::string_view message);
    /// A warning entry, when the level is above ERROR.
    static void LogW(std::string_view tag, std::string_view message);
    /// An information entry, when the level is DEBUG.
    static void Log(std::string_view tag, std::string_view message);
    /// The line: local time "yyyy-MM-dd HH:mm:ss.fff", " | ", the tag, " | ", the message.
    static std::string Format(std::string_view tag, std::string_view message);
};
