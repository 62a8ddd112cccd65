/*
 * Collects log messages through a capture callback and counts them by level and substring.
 */
#include "tests/support/log_recorder.h"

namespace testsupport {

// The callback holds this. entries_ is declared before subscription_, so it exists before capture
// starts and is destroyed after the subscription.
LogRecorder::LogRecorder()
    : subscription_(engine::Log::Capture([this](engine::LogLevel level, const std::string& message) {
          entries_.push_back({level, message});
      })) {}

bool LogRecorder::Contains(engine::LogLevel level, std::string_view fragment) const {
    return Count(level, fragment) > 0;
}

int LogRecorder::Count(engine::LogLevel level, std::string_view fragment) const {
    int n = 0;
    for (auto& e : entries_)
        if (e.level == level && e.message.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace testsupport
