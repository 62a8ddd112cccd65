// Helpers of the data and save tests: a private temporary folder per test and a log recorder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/paths.h"

namespace datatest {

/// A fresh folder under the system temp folder, removed when the object goes.
class TempDir {
public:
    // The process id keeps test programs that run side by side apart, and the counter separates
    // several folders made in one test, such as the two of ContentFixture.
    TempDir() {
        static int counter = 0;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("game-data-test-") + std::to_string(::getpid()) + "-" +
                           (info ? info->name() : "x") + "-" + std::to_string(counter++);
        // Parameterised tests have a slash in their name, which would otherwise turn into a nested
        // folder.
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = std::filesystem::temp_directory_path() / name;
        // An earlier process with the same id may have left a folder of this name behind.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // With the error code a failed removal is ignored instead of thrown out of a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string str() const { return path_.string(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// Records every log line while it lives.
class LogRecorder {
public:
    // The callback holds this object's address, so the recorder must stay where it was made.
    LogRecorder()
        : sub_(engine::Log::Capture([this](engine::LogLevel l, const std::string& m) {
              lines.push_back({l, m});
          })) {}
    int Count(engine::LogLevel level) const {
        int n = 0;
        for (const auto& l : lines) n += l.level == level;
        return n;
    }
    int errors() const { return Count(engine::LogLevel::Error); }
    int warnings() const { return Count(engine::LogLevel::Warning); }
    // The text may stand anywhere in the line, but the level must match exactly.
    bool Has(engine::LogLevel level, const std::string& part) const {
        for (const auto& l : lines)
            if (l.level == level && l.text.find(part) != std::string::npos) return true;
        return false;
    }
    std::string Dump() const {
        std::string s;
        for (const auto& l : lines) s += l.text + "\n";
        return s;
    }
    struct Line {
        engine::LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;

private:
    // Declared after lines, so it is destroyed first and the vector outlives the subscription that
    // fills it.
    engine::Log::Subscription sub_;
};

}  // namespace datatest
