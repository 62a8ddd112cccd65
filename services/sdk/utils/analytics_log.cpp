/*
 * Filters messages by one shared level and passes the rest to engine::Log as a single formatted
 * line. Each Log method asks Above first and calls Format only when the line will be written, so a
 * filtered message costs no formatting. The level lives in a LogState that an engine reset returns
 * to DEBUG.
 */
#include "services/sdk/utils/analytics_log.h"

#include <fmt/format.h>

#include <chrono>
#include <ctime>

#include "engine/core/log.h"
#include "engine/time/reset_on_engine_reset.h"

namespace {
struct LogState {
    AnalyticsLogLevel level = AnalyticsLogLevel::DEBUG;
};
LogState& St() {
    static engine::ResetOnEngineReset<LogState> s;
    return *s;
}
// Strictly greater, so callers name the level just below their own. At WARNING (2), LogE tests 2 >
// 0 and LogW 2 > 1, and both write; Log tests 2 > 2 and stays silent.
bool Above(AnalyticsLogLevel threshold) { return static_cast<int>(St().level) > static_cast<int>(threshold); }
}  // namespace

void AnalyticsLog::SetLogLevel(AnalyticsLogLevel level) { St().level = level; }
AnalyticsLogLevel AnalyticsLog::logLevel() { return St().level; }

void AnalyticsLog::LogE(std::string_view tag, std::string_view message) {
    if (Above(AnalyticsLogLevel::DISABLED)) engine::Log::Write(engine::LogLevel::Error, Format(tag, message));
}

void AnalyticsLog::LogW(std::string_view tag, std::string_view message) {
    if (Above(AnalyticsLogLevel::ERROR)) engine::Log::Write(engine::LogLevel::Warning, Format(tag, message));
}

void AnalyticsLog::Log(std::string_view tag, std::string_view message) {
    if (Above(AnalyticsLogLevel::WARNING)) engine::Log::Write(engine::LogLevel::Info, Format(tag, message));
}

std::string AnalyticsLog::Format(std::string_view tag, std::string_view message) {
    using namespace std::chrono;
    // The clock is read once, so the seconds and the milliseconds belong to the same instant.
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:03} | {} | {}", local.tm_year + 1900, local.tm_mon + 1,
                       local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, ms, tag, message);
}
