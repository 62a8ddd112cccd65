// The log: listeners, the file sink, and the one switch that silences everything.
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/atomic_file.h"
#include "tests/support/log_recorder.h"
#include "tests/support/temp_dir.h"

namespace {

// The file line checks come last because they depend on the log calls before them, while the
// recorder sees the same messages without their file dressing.
TEST(LogTest, LevelsReachListenersAndTheFile) {
    testsupport::TempDir dir;
    std::string path = dir.dataDir() + "/logs/game.log";  // its folder is created
    ASSERT_TRUE(engine::Log::AddFileSink(path));
    testsupport::LogRecorder log;
    engine::Log::Info("loaded {} rows", 12);
    engine::Log::Warning("slow frame: {:.1f} ms", 40.0);
    engine::Log::Error("lost {}", "save");
    // An assert, since the indexing below would run past the end if fewer entries had arrived.
    ASSERT_EQ(log.entries().size(), 3u);
    EXPECT_EQ(log.entries()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(log.entries()[0].message, "loaded 12 rows");
    EXPECT_EQ(log.entries()[1].message, "slow frame: 40.0 ms");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "lost save"), 1);
    std::string text;
    ASSERT_TRUE(engine::ReadFile(path, text));  // flushed from warnings on
    // The info line was written before the warning, so the flush that the warning forces carries
    // it to disk too.
    EXPECT_NE(text.find("loaded 12 rows"), std::string::npos);
    EXPECT_NE(text.find("lost save"), std::string::npos);
}

TEST(LogTest, OneSwitchSilencesEverything) {
    testsupport::LogRecorder log;
    engine::Log::SetEnabled(false);
    engine::Log::Error("not seen");
    EXPECT_FALSE(engine::Log::enabled());
    // The recorder subscribed before the switch went off and still gets "seen", so silencing drops
    // messages without dropping listeners.
    engine::Log::SetEnabled(true);
    engine::Log::Info("seen");
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].message, "seen");
}

TEST(LogTest, ListenerMayLogItselfAndStopsWithItsSubscription) {
    int calls = 0;
    {
        auto sub = engine::Log::Capture([&](engine::LogLevel level, const std::string&) {
            ++calls;
            // Answering errors alone ends the nesting: the echo is an info message, so the inner
            // call only counts itself. Echoing every level would recurse without end.
            if (level == engine::LogLevel::Error) engine::Log::Info("echo");
        });
        engine::Log::Error("first");
    }
    engine::Log::Error("after");
    EXPECT_EQ(calls, 2);  // "first" and its "echo"
}

TEST(LogTest, OutsideTextCannotForgeALine) {
    testsupport::TempDir dir;
    std::string path = dir.dataDir() + "/game.log";
    ASSERT_TRUE(engine::Log::AddFileSink(path));
    testsupport::LogRecorder log;
    // A name read from a save, a reply body: a line break, a terminal escape, a C1 control, a bad byte.
    engine::Log::Error("player name '{}'", "Bob\n[2024-01-01 00:00:00.000] [error] forged\r\x1b[31m\xc2\x9b\xff\tok");
    engine::Log::Error("kept: {}", "caf\xc3\xa9 \xe0\xb8\x81 \\n");
    ASSERT_EQ(log.entries().size(), 2u);
    // Line break, return and tab get their short escapes, the terminal escape and the bad byte a
    // hex form, and the two-byte C1 control its code point.
    EXPECT_EQ(log.entries()[0].message,
              "player name 'Bob\\n[2024-01-01 00:00:00.000] [error] forged\\r\\x1B[31m\\u009B\\xFF\\tok'");
    EXPECT_EQ(log.entries()[1].message, "kept: caf\xc3\xa9 \xe0\xb8\x81 \\n") << "valid UTF-8 and backslashes stay";
    std::string text;
    ASSERT_TRUE(engine::ReadFile(path, text));
    int lines = 0;
    // The comparison adds 0 or 1. Two messages must give two line ends; a raw break inside the
    // name would make it three.
    for (char c : text) lines += c == '\n';
    EXPECT_EQ(lines, 2) << text;
}

TEST(LogTest, UnwritableFileSinkIsReportedNotThrown) {
    testsupport::LogRecorder log;
    // On Linux no folder can be made under /proc, so opening fails whatever rights the test runs
    // with.
    EXPECT_FALSE(engine::Log::AddFileSink("/proc/no-such-place/game.log"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "log file"), 1);
}

}  // namespace
