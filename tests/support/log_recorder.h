// Records what the engine logs while it lives, for assertions on warnings and errors.
//   testsupport::LogRecorder log;
//   DoSomethingBad();
//   EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "unreadable"));
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace testsupport {

class LogRecorder {
public:
    struct Entry {
        engine::LogLevel level;
        std::string message;
    };
    LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    const std::vector<Entry>& entries() const { return entries_; }
    /// True when a message of `level` containing `fragment` was logged.
    bool Contains(engine::LogLevel level, std::string_view fragment) const;
    /// Messages of one level containing `fragment` (all of that level when empty).
    int Count(engine::LogLevel level, std::string_view fragment = {}) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
    engine::Log::Subscription subscription_;
};

}  // namespace testsupport
