#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/clipboard.h"
#include "engine/platform/config.h"
#include "engine/platform/device_info.h"
#include "engine/platform/encrypted_store.h"
#include "engine/platform/open_url.h"
#include "engine/platform/paths.h"
#include "engine/platform/vibration.h"
#include "engine/time/frame_loop.h"
#include "tests/support/log_recorder.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class PlatformTest : public ::testing::Test {
protected:
    // Resetting on both sides keeps engine-wide state, such as the vibration records and the
    // clipboard text, from leaking between tests in either direction.
    void SetUp() override { engine::ResetEngine(); }
    void TearDown() override { engine::ResetEngine(); }
    static void WriteText(const std::string& path, const std::string& text) {
        // Tests name files in folders that do not exist yet, such as `BAT0/capacity`, so the
        // parents are made first.
        fs::create_directories(fs::path(path).parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the code under test can read the file at once. Binary mode keeps the damaged contents
        // byte for byte.
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string ReadText(const std::string& path) {
        std::string s;
        engine::ReadFile(path, s);
        return s;
    }
    // Must stay declared before `dir_`, which is initialised from it. Members are destroyed after
    // TearDown, so the folder still exists during the last reset.
    testsupport::TempDir temp_;  // the config folder points into it while the test runs
    const std::string dir_ = temp_.path();
};

/// True when any logged message, whatever its level, holds `text`.
bool Mentions(const testsupport::LogRecorder& log, const std::string& text) {
    for (auto& e : log.entries())
        if (e.message.find(text) != std::string::npos) return true;
    return false;
}

// ---------------------------------------------------------------- encrypted store

constexpr const char* kToken = "tok-4f1c9a-SECRET";
constexpr const char* kUdid = "udid-77aa31";

TEST_F(PlatformTest, EncryptedStoreRoundTripsSealedValuesInAPrivateFile) {
    std::string path = dir_ + "/secure.json";
    {
        // A missing file counts as a new store: Open succeeds and a read gives the caller's
        // default. The block ends this object's life, so the later checks rest on the file alone.
        engine::EncryptedStore store;
        ASSERT_TRUE(store.Open("pass word", "salt-1", path));
        EXPECT_EQ(store.GetString("token", "none"), "none");
        EXPECT_TRUE(store.SetString("token", kToken));
        EXPECT_TRUE(store.SetString("udid", kUdid));
        EXPECT_TRUE(store.SetString("empty", ""));
    }
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600);
    std::string raw = ReadText(path);
    // Key names are searched for as well as values, so an entry may not show even which settings
    // it holds.
    for (const char* clear : {kToken, kUdid, "token", "udid"})
        EXPECT_EQ(raw.find(clear), std::string::npos) << "'" << clear << "' is in the file in the clear";

    engine::EncryptedStore again;
    ASSERT_TRUE(again.Open("pass word", "salt-1", path));
    EXPECT_EQ(again.GetString("token"), kToken);
    EXPECT_EQ(again.GetString("udid"), kUdid);
    // GetString gives an empty string for a missing key too; HasKey is what tells a stored empty
    // value from an absent one.
    EXPECT_TRUE(again.HasKey("empty"));
    EXPECT_TRUE(again.DeleteKey("udid"));
    EXPECT_FALSE(again.HasKey("udid"));

    // `again` is still alive here, so the deletion has to be in the file as soon as DeleteKey
    // returns, not when the store is destroyed.
    engine::EncryptedStore third;
    ASSERT_TRUE(third.Open("pass word", "salt-1", path));
    EXPECT_EQ(third.GetString("udid"), "");
    EXPECT_EQ(third.GetString("token"), kToken);
}

TEST_F(PlatformTest, EncryptedStoreWithTheWrongKeyReadsEmptyAndKeepsTheOldFile) {
    std::string path = dir_ + "/secure.json";
    {
        engine::EncryptedStore store;
        ASSERT_TRUE(store.Open("right", "salt", path));
        store.SetString("token", kToken);
    }
    // Password and salt both go into the key: changing one of them is enough to make Open fail.
    struct Case {
        const char* password;
        const char* salt;
    } wrong[] = {{"wrong", "salt"}, {"right", "other salt"}, {"", ""}};
    for (auto c : wrong) {
        // The recorder is made before the store so that it catches what Open logs. The error must
        // be reported without the stored value in its text.
        testsupport::LogRecorder log;
        engine::EncryptedStore store;
        EXPECT_FALSE(store.Open(c.password, c.salt, path)) << c.password << "/" << c.salt;
        EXPECT_EQ(store.GetString("token"), "");
        EXPECT_FALSE(store.HasKey("token"));
        EXPECT_TRUE(log.Count(engine::LogLevel::Error) > 0);
        EXPECT_FALSE(Mentions(log, kToken));
    }
    // Writing with the wrong key starts afresh and moves the old file aside: the right key still opens it.
    {
        engine::EncryptedStore store;
        // The result is not checked, since the loop above has shown that this Open fails. The
        // store remains usable for writing all the same, which the next line relies on.
        store.Open("wrong", "salt", path);
        EXPECT_TRUE(store.SetString("token", "new"));
    }
    engine::EncryptedStore fresh;
    EXPECT_TRUE(fresh.Open("wrong", "salt", path));
    EXPECT_EQ(fresh.GetString("token"), "new");
    engine::EncryptedStore old;
    // The first file set aside gets the suffix `.broken-1`. Its content is still sealed with the
    // right key, so a mistyped password costs no data.
    EXPECT_TRUE(old.Open("right", "salt", path + ".broken-1"));
    EXPECT_EQ(old.GetString("token"), kToken);
}

// Damages a good file in seven ways and expects the same outcome for each: Open fails, both keys
// read empty, an error is logged and no stored value appears in the log.
TEST_F(PlatformTest, DamagedEncryptedStoreReadsEmpty) {
    std::string path = dir_ + "/secure.json";
    {
        engine::EncryptedStore store;
        ASSERT_TRUE(store.Open("pw", "salt", path));
        store.SetString("a", "alpha-value");
        store.SetString("b", "beta-value");
    }
    const std::string good = ReadText(path);
    auto doc = nlohmann::json::parse(good);
    // The lambdas capture `doc` by copy and are mutable, so each one damages its own copy and no
    // case builds on the damage of another.
    auto flipOneEntry = [doc]() mutable {
        auto& e = doc["entries"];
        std::string s = e.begin().value();
        // Picks a letter that differs from the one there, so the value is sure to change while its
        // length stays the same.
        s[s.size() / 2] = s[s.size() / 2] == 'A' ? 'B' : 'A';
        e.begin().value() = s;
        return doc.dump();
    };
    // Both sealed values stay intact here and have merely changed places. Open can notice this
    // only if a value is bound to the key name it was stored under.
    auto swapEntries = [doc]() mutable {
        auto& e = doc["entries"];
        auto first = e.begin();
        auto second = std::next(first);
        std::string v = first.value();
        first.value() = second.value();
        second.value() = v;
        return doc.dump();
    };
    auto dropCheck = [doc]() mutable {
        doc.erase("check");
        return doc.dump();
    };
    struct Case {
        const char* what;
        std::string content;
    } cases[] = {
        {"cut in half", good.substr(0, good.size() / 2)},
        {"not JSON", "\x01\x02 garbage"},
        {"a JSON array", "[1,2,3]"},
        {"one sealed value altered", flipOneEntry()},
        {"sealed values swapped between keys", swapEntries()},
        {"no check value", dropCheck()},
        {"empty file", ""},
    };
    for (auto& c : cases) {
        WriteText(path, c.content);
        testsupport::LogRecorder log;
        engine::EncryptedStore store;
        EXPECT_FALSE(store.Open("pw", "salt", path)) << c.what;
        // Both keys are checked because some cases spoil one entry alone: the intact neighbour
        // must not be served from a file that failed to open.
        EXPECT_EQ(store.GetString("a"), "") << c.what;
        EXPECT_EQ(store.GetString("b"), "") << c.what;
        EXPECT_TRUE(log.Count(engine::LogLevel::Error) > 0) << c.what;
        EXPECT_FALSE(Mentions(log, "alpha-value") || Mentions(log, "beta-value")) << c.what;
    }
}

// Before Open there is no key and no path. A write reports failure, and a read falls back to the
// caller's default instead of an empty string.
TEST_F(PlatformTest, EncryptedStoreNotOpenedStoresNothing) {
    engine::EncryptedStore store;
    EXPECT_FALSE(store.isOpen());
    EXPECT_FALSE(store.SetString("k", "v"));
    EXPECT_EQ(store.GetString("k", "d"), "d");
}

// ---------------------------------------------------------------- open URL

class OpenUrlTest : public PlatformTest {
protected:
    // The base set-up runs first, so the reset comes before the opener is replaced. The script
    // writes to a temporary name and then renames it: Recorded waits for the final name and so
    // cannot read a half-written record.
    void SetUp() override {
        PlatformTest::SetUp();
        record_ = dir_ + "/record.txt";
        victim_ = dir_ + "/victim";
        WriteText(victim_, "still here");
        std::string script = dir_ + "/recorder.sh";
        // Writes its argument count, then each argument on its own line.
        WriteText(script, "#!/bin/sh\nout='" + record_ +
                              "'\n{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$out.tmp\"\n"
                              "mv \"$out.tmp\" \"$out\"\n");
        ::chmod(script.c_str(), 0700);
        engine::UrlOpener::SetProgram(script);
    }
    /// What the recorder received, or empty when it did not run within a few seconds.
    std::vector<std::string> Recorded() {
        // The opener runs on its own, so its file may appear after OpenURL has returned. 500
        // rounds of 10 ms give it about five seconds.
        for (int i = 0; i < 500 && !fs::exists(record_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::vector<std::string> lines;
        std::ifstream in(record_);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        // Removing the record makes the next call wait for a new one instead of reading this one
        // again.
        fs::remove(record_);
        return lines;
    }
    std::string record_;
    std::string victim_;
};

TEST_F(OpenUrlTest, HostileAddressesReachTheOpenerAsOneArgument) {
    // The first two hold shell syntax that would create `pwned` or delete the victim file if a
    // shell interpreted them. The third has `?`, `&` and percent escapes, which must arrive
    // unchanged.
    const std::string hostile[] = {
        "http://x/$(touch " + dir_ + "/pwned);rm -rf " + victim_,
        "https://example.org/a b`id`|cat \"quoted\" 'single' && echo > " + dir_ + "/pwned",
        "mailto:support@example.org?subject=Help%20me%20123&body=Hi",
    };
    for (auto& url : hostile) {
        ASSERT_TRUE(engine::OpenURL(url)) << url;
        auto got = Recorded();
        // Two lines mean one argument: the count, then the address. An address split at its spaces
        // would give a higher count and more lines.
        ASSERT_EQ(got.size(), 2u) << url;
        EXPECT_EQ(got[0], "1");
        EXPECT_EQ(got[1], url);
    }
    EXPECT_FALSE(fs::exists(dir_ + "/pwned"));
    EXPECT_TRUE(fs::exists(victim_));
}

TEST_F(OpenUrlTest, RefusesOptionsEmptyAndForeignAddresses) {
    // Covers an empty address, leading dashes that a program would take for options, schemes that
    // are not accepted, a plain path, a line break inside an address and a scheme name without its
    // colon.
    for (const char* url : {"", "--help", "-x http://a", "file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm",
                            "http://a/\nb", "HTTP"}) {
        EXPECT_FALSE(engine::OpenURL(url)) << url;
        EXPECT_FALSE(engine::UrlOpener::Check(url).empty()) << url;
    }
    // A wrongly started opener would write its record a little later, so looking at once could
    // miss it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(record_)) << "the opener ran for a refused address";
    EXPECT_TRUE(engine::UrlOpener::Check("HTTPS://Example.org").empty()) << "schemes are case-insensitive";
}

TEST_F(OpenUrlTest, MissingOpenerIsReportedNotFatal) {
    // Tried once as a full path and once as a bare name: in both cases the failed start must come
    // back as a false result from OpenURL.
    engine::UrlOpener::SetProgram(dir_ + "/no-such-opener");
    EXPECT_FALSE(engine::OpenURL("https://example.org"));
    engine::UrlOpener::SetProgram("no-such-opener-in-path-8d1f");
    EXPECT_FALSE(engine::OpenURL("https://example.org"));
}

// ---------------------------------------------------------------- vibration

TEST_F(PlatformTest, VibrationRecordsValidRequestsAndIgnoresBadOnes) {
    using engine::Vibration;
    using engine::VibrationKind;
    Vibration::Vibrate(40);
    Vibration::OneShot(20, 40);
    Vibration::OneShot(50, Vibration::kDefaultAmplitude);
    // Timings and amplitudes pair up by index: 20 ms at 120, 40 ms at 0, 30 ms at 255. The
    // amplitude list may also be left empty, as in the next call, whose last argument is the index
    // to repeat from.
    Vibration::Waveform({0, 20, 40, 30}, {0, 120, 0, 255});
    Vibration::Waveform({0, 10, 20}, {}, 1);
    Vibration::Cancel();
    // Ignored: non-positive times, amplitudes out of range, mismatched or empty patterns, repeat out of range.
    Vibration::Vibrate(0);
    // A one-shot needs an amplitude of 1 to 255 or the default constant. Zero is refused here
    // though a waveform accepts it as a pause.
    Vibration::OneShot(10, 0);
    Vibration::OneShot(10, 256);
    Vibration::Waveform({}, {});
    Vibration::Waveform({0, 10}, {0});
    Vibration::Waveform({0, -5}, {0, 10});
    Vibration::Waveform({0, 10}, {0, 300});
    // The repeat index must name an existing step: with two timings, 0 and 1 exist and 2 is one
    // past the end.
    Vibration::Waveform({0, 10}, {0, 10}, 2);

    const auto& r = Vibration::recorded();
    // The five requests and the cancel make six records; the eight ignored calls leave none.
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[0].kind, VibrationKind::Plain);
    EXPECT_EQ(r[0].durationMs, 40);
    EXPECT_EQ(r[1].kind, VibrationKind::OneShot);
    EXPECT_EQ(r[1].amplitude, 40);
    EXPECT_EQ(r[2].amplitude, -1);
    EXPECT_EQ(r[3].kind, VibrationKind::Waveform);
    EXPECT_EQ(r[3].timings, (std::vector<int64_t>{0, 20, 40, 30}));
    EXPECT_EQ(r[3].amplitudes, (std::vector<int>{0, 120, 0, 255}));
    // A waveform's duration is the sum of its timings: 0 + 20 + 40 + 30 = 90.
    EXPECT_EQ(r[3].durationMs, 90);
    EXPECT_EQ(r[3].repeat, -1);
    EXPECT_EQ(r[4].repeat, 1);
    EXPECT_TRUE(r[4].amplitudes.empty());
    EXPECT_EQ(r[5].kind, VibrationKind::Cancel);

    engine::ResetEngine();
    EXPECT_TRUE(Vibration::recorded().empty());
}

TEST_F(PlatformTest, VibrationLogKeepsTheNewestRequests) {
    engine::Log::SetQuietConsole(true);
    // Durations count up from 1, so each record tells which request it came from. 300 must stay at
    // or above `kMaxRecords`, or the log would not fill.
    for (int i = 1; i <= 300; ++i) engine::Vibration::Vibrate(i);
    engine::Log::SetQuietConsole(false);
    const auto& r = engine::Vibration::recorded();
    ASSERT_EQ(r.size(), engine::Vibration::kMaxRecords);
    EXPECT_EQ(r.back().durationMs, 300);
    // With N records kept, the oldest is number 300 - N + 1; for N = 100 that would be 201. The
    // cast keeps the subtraction signed.
    EXPECT_EQ(r.front().durationMs, 300 - static_cast<int64_t>(engine::Vibration::kMaxRecords) + 1);
}

// ---------------------------------------------------------------- device information

TEST_F(PlatformTest, DeviceInformationDescribesThisMachine) {
    // `rfind` with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(engine::DeviceInfo::operatingSystem().rfind("Linux ", 0), 0u);
    EXPECT_GT(engine::DeviceInfo::systemMemorySize(), 0);
    EXPECT_GT(engine::DeviceInfo::processMemoryBytes(), 0);
    EXPECT_FALSE(engine::DeviceInfo::deviceModel().empty());
}

// The level is a percentage turned into a fraction, so 57 gives 0.57. A reading of 104 is capped
// at 1, and -1 stands for no usable battery.
TEST_F(PlatformTest, BatteryLevelFromPowerSupplyOrMinusOne) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        float level;
    } cases[] = {
        {"no battery", {}, -1},
        {"mains only", {{"AC/online", "1\n"}}, -1},
        {"one battery", {{"BAT0/capacity", "57\n"}}, 0.57f},
        {"first battery wins", {{"BAT1/capacity", "20"}, {"BAT0/capacity", "80"}}, 0.8f},
        {"unreadable value", {{"BAT0/capacity", "abc"}}, -1},
        {"over full", {{"BAT0/capacity", "104"}}, 1.0f},
    };
    int n = 0;
    for (auto& c : cases) {
        // Each case gets its own folder, so batteries from an earlier case cannot be found by a
        // later one.
        std::string root = dir_ + "/power" + std::to_string(n++);
        fs::create_directories(root);
        for (auto& [file, text] : c.files) WriteText(root + "/" + file, text);
        engine::DeviceInfo::SetPowerSupplyRoot(root);
        EXPECT_FLOAT_EQ(engine::DeviceInfo::batteryLevel(), c.level) << c.what;
    }
}

TEST_F(PlatformTest, BatteryLevelFollowsTheBatteryAcrossReadings) {
    // The battery's file is found once and then read alone: a new level still shows, and a battery that goes
    // away (or stops giving a level) makes the next reading look for another.
    std::string root = dir_ + "/power-follow";
    fs::create_directories(root);
    WriteText(root + "/BAT0/capacity", "57\n");
    WriteText(root + "/BAT1/capacity", "20\n");
    engine::DeviceInfo::SetPowerSupplyRoot(root);
    EXPECT_FLOAT_EQ(engine::DeviceInfo::batteryLevel(), 0.57f);
    WriteText(root + "/BAT0/capacity", "56\n");
    EXPECT_FLOAT_EQ(engine::DeviceInfo::batteryLevel(), 0.56f);
    WriteText(root + "/BAT0/capacity", "n/a\n");
    // BAT0 still exists but gives no number, so the search moves on to BAT1 and its 20 percent.
    EXPECT_FLOAT_EQ(engine::DeviceInfo::batteryLevel(), 0.2f);
    fs::remove_all(root + "/BAT0");
    // Removing BAT0 changes nothing, as BAT1 already supplies the level.
    EXPECT_FLOAT_EQ(engine::DeviceInfo::batteryLevel(), 0.2f);
    fs::remove_all(root + "/BAT1");
    EXPECT_FLOAT_EQ(engine::DeviceInfo::batteryLevel(), -1);
    // Another root is looked at afresh.
    std::string other = dir_ + "/power-other";
    WriteText(other + "/BAT2/capacity", "90");
    engine::DeviceInfo::SetPowerSupplyRoot(other);
    EXPECT_FLOAT_EQ(engine::DeviceInfo::batteryLevel(), 0.9f);
}

TEST_F(PlatformTest, DeviceIdIsMadeOnceAndKeptPrivately) {
    std::string id = engine::DeviceInfo::deviceUniqueIdentifier();
    ASSERT_EQ(id.size(), 32u);
    // The id is 32 lowercase hexadecimal digits, with no separators.
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(engine::DeviceInfo::deviceUniqueIdentifier(), id);
    std::string file = dir_ + "/config/device_id";
    EXPECT_EQ(ReadText(file), id);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600);

    // The id belongs to the config folder, not to the process: another folder gives another id,
    // and going back must find the first one again.
    engine::Paths::SetConfigPath(dir_ + "/other");
    std::string other = engine::DeviceInfo::deviceUniqueIdentifier();
    EXPECT_NE(other, id) << "another installation, another id";
    engine::Paths::SetConfigPath(dir_ + "/config");
    EXPECT_EQ(engine::DeviceInfo::deviceUniqueIdentifier(), id) << "read back from its file";

    std::string shown = engine::Redact(id);
    // The redacted form must not contain the 28 characters after the first four, but it does state
    // the length, 32.
    EXPECT_EQ(shown.find(id.substr(4)), std::string::npos);
    EXPECT_NE(shown.find("32"), std::string::npos);
}

// ---------------------------------------------------------------- clipboard, application, config

TEST_F(PlatformTest, ClipboardWithoutAWindowKeepsTextInProcess) {
    ASSERT_FALSE(engine::Clipboard::usesSystemClipboard());
    EXPECT_EQ(engine::Clipboard::GetText(), "");
    // The text ends in a multi-byte UTF-8 character, which must come back byte for byte.
    engine::Clipboard::SetText("UID 123 \xE2\x9C\x93");
    EXPECT_EQ(engine::Clipboard::GetText(), "UID 123 \xE2\x9C\x93");
    engine::ResetEngine();
    EXPECT_EQ(engine::Clipboard::GetText(), "");
}

TEST_F(PlatformTest, KeepAwakeWithoutAWindowOnlyKeepsTheFlag) {
    engine::Application::SetKeepAwake(true);
    EXPECT_TRUE(engine::Application::keepAwake());
    // With no window there is nothing to apply the flag to; the call must simply get through.
    engine::Application::ApplyDisplayFlags();
    engine::Application::ResetFlags();
    EXPECT_FALSE(engine::Application::keepAwake());
}

TEST_F(PlatformTest, ConfigLaysTheFileOverTheDefaults) {
    nlohmann::json defaults = {{"timeout", 15},
                               {"store", {{"password", "default-pw"}, {"salt", "default-salt"}}},
                               {"endpoints", {{"F_TOKEN", "http://127.0.0.1:8080/token"}}},
                               {"verbose", false}};
    // No file exists yet, so the defaults stand alone. A dot in a key steps into a nested object.
    auto plain = engine::Config::Load("cloud.json", defaults);
    EXPECT_EQ(plain.GetInt("timeout"), 15);
    EXPECT_EQ(plain.GetString("store.password"), "default-pw");

    WriteText(dir_ + "/config/cloud.json",
              R"({"timeout": 30, "store": {"salt": "deployed"}, "verbose": "yes", "extra": {"a": 1}})");
    testsupport::LogRecorder log;
    auto cfg = engine::Config::Load("cloud.json", defaults);
    EXPECT_EQ(cfg.GetInt("timeout"), 30);
    EXPECT_EQ(cfg.GetString("store.salt"), "deployed");
    EXPECT_EQ(cfg.GetString("store.password"), "default-pw") << "keys the file leaves out keep their defaults";
    // The fallback passed is true, so a false result can come only from the defaults and shows
    // that the string "yes" was not taken over.
    EXPECT_FALSE(cfg.GetBool("verbose", true)) << "a value of the wrong type keeps its default";
    EXPECT_TRUE(log.Count(engine::LogLevel::Warning) > 0);
    EXPECT_EQ(cfg.GetInt("extra.a"), 1);
    EXPECT_EQ(cfg.GetString("endpoints.F_TOKEN"), "http://127.0.0.1:8080/token");
    EXPECT_EQ(cfg.GetString("missing.key", "fb"), "fb");
    // `store.password` is a string, so the path cannot go deeper and Find returns null.
    EXPECT_EQ(cfg.Find("store.password.deeper"), nullptr);

    WriteText(dir_ + "/config/cloud.json", "{ not json");
    testsupport::LogRecorder log2;
    auto broken = engine::Config::Load("cloud.json", defaults);
    EXPECT_EQ(broken.GetInt("timeout"), 15);
    EXPECT_TRUE(log2.Count(engine::LogLevel::Error) > 0);
    WriteText(dir_ + "/config/cloud.json", R"({"timeout": 1e300})");
    // 1e300 is a number and therefore replaces the default of 15, but it does not fit an int.
    // GetInt then returns the caller's fallback, -1, not the default.
    EXPECT_EQ(engine::Config::Load("cloud.json", defaults).GetInt("timeout", -1), -1) << "out of range";
}

}  // namespace
