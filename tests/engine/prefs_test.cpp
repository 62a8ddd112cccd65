// Stored settings, the folders they live in, and atomic file writes.
#include "engine/platform/prefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/atomic_file.h"
#include "engine/platform/paths.h"
#include "tests/support/log_recorder.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The fixture holds a temporary folder whose config folder is the one the settings use; the first
// test confirms this by comparing filePath() with file(). Each test gets a fresh fixture, so
// stored values can't leak from one test to the next through the file.
class PrefsTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    std::string file() const { return dir.configDir() + "/prefs.json"; }
};

TEST_F(PrefsTest, ValuesRoundTripThroughTheFile) {
    EXPECT_EQ(engine::Prefs::filePath(), file());
    EXPECT_FALSE(engine::Prefs::HasKey("speed"));
    EXPECT_EQ(engine::Prefs::GetInt("speed", 3), 3);
    engine::Prefs::SetInt("speed", 2);
    engine::Prefs::SetFloat("volume", 0.25f);
    engine::Prefs::SetString("lang", "en");
    engine::Prefs::SetString("empty", "");
    engine::Prefs::Reload();  // read back from the file
    EXPECT_EQ(engine::Prefs::GetInt("speed"), 2);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(engine::Prefs::GetString("lang"), "en");
    EXPECT_TRUE(engine::Prefs::HasKey("empty"));
    // Writes go through a temporary name, and none may be left beside the finished file.
    EXPECT_FALSE(fs::exists(file() + ".tmp"));

    engine::Prefs::DeleteKey("speed");
    engine::Prefs::Reload();
    EXPECT_FALSE(engine::Prefs::HasKey("speed"));
    EXPECT_TRUE(engine::Prefs::HasKey("lang"));
    engine::Prefs::DeleteAll();
    engine::Prefs::Reload();
    EXPECT_FALSE(engine::Prefs::HasKey("lang"));
}

TEST_F(PrefsTest, ValuesOfAnotherTypeReadAsTheDefault) {
    // A string of digits is still a string: "12" is not parsed, so both numeric getters give back
    // the default passed in.
    engine::Prefs::SetString("n", "12");
    engine::Prefs::SetFloat("f", 2.75f);
    EXPECT_EQ(engine::Prefs::GetInt("n", -1), -1);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("n", -1), -1);
    EXPECT_EQ(engine::Prefs::GetString("f", "none"), "none");
    EXPECT_EQ(engine::Prefs::GetInt("f"), 2);  // a float read as an int is truncated
    engine::Prefs::SetInt("i", 7);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("i"), 7.0f);
}

TEST_F(PrefsTest, OutOfRangeNumbersInTheFileAreClamped) {
    // 1e300 fits a double but neither an int nor a float, while 99999999999999 is a whole number
    // too large for a 32-bit int. The integer and floating-point conversions therefore each meet a
    // value beyond their range.
    dir.WriteFile("config/prefs.json", R"({"big": 1e300, "small": -1e300, "huge": 99999999999999})");
    engine::Prefs::Reload();
    EXPECT_EQ(engine::Prefs::GetInt("big"), INT_MAX);
    EXPECT_EQ(engine::Prefs::GetInt("small"), INT_MIN);
    EXPECT_EQ(engine::Prefs::GetInt("huge"), INT_MAX);
    // The result is the largest finite float, not infinity.
    EXPECT_EQ(engine::Prefs::GetFloat("big"), FLT_MAX);
    EXPECT_EQ(engine::Prefs::GetFloat("small"), -FLT_MAX);
}

TEST_F(PrefsTest, CorruptFileIsMovedAsideAndReplacedByEmptySettings) {
    // In turn: JSON cut off before its closing brace, valid JSON whose root is an array, valid
    // JSON whose root is a string, and bytes that are not UTF-8 at all. Parsing without an error
    // is thus not enough; the root must be an object.
    const char* corrupt[] = {"{\"speed\": 2", "[1, 2, 3]", "\"just text\"", "\xff\xfe garbage"};
    int n = 0;
    for (const char* content : corrupt) {
        SCOPED_TRACE(content);
        ++n;
        dir.WriteFile("config/prefs.json", content);
        // A new recorder for each pass, so the count of 1 below covers this reload alone.
        testsupport::LogRecorder log;
        engine::Prefs::Reload();
        // From the second pass on, "speed" is still 4 in memory from the pass before, so this also
        // shows that a failed reload drops the old values.
        EXPECT_FALSE(engine::Prefs::HasKey("speed"));
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "prefs.json"), 1);
        // Earlier broken files stay in the folder, so the suffix grows with each pass, from
        // .broken-1 to .broken-4.
        std::string aside = file() + ".broken-" + std::to_string(n);
        ASSERT_TRUE(fs::exists(aside));  // kept for inspection, never deleted
        std::string kept;
        ASSERT_TRUE(engine::ReadFile(aside, kept));
        EXPECT_EQ(kept, content);
        engine::Prefs::SetInt("speed", 4);  // a fresh file replaces it
        engine::Prefs::Reload();
        EXPECT_EQ(engine::Prefs::GetInt("speed"), 4);
    }
}

TEST_F(PrefsTest, TextThatIsNotUtf8NeverPoisonsTheSettings) {
    testsupport::LogRecorder log;
    engine::Prefs::SetString("name", "Bo\xff\xc3");  // a stray byte and a cut-off sequence
    // EF BF BD is U+FFFD, the replacement character. The stray FF and the unfinished C3 give one
    // each.
    EXPECT_EQ(engine::Prefs::GetString("name"), "Bo\xEF\xBF\xBD\xEF\xBF\xBD");
    engine::Prefs::SetInt("bad\xc0\xaf", 1);  // an overlong '/' as a key: refused
    EXPECT_FALSE(engine::Prefs::HasKey("bad\xc0\xaf"));
    // Keys are refused where values are repaired, and only the refused key logs this message: the
    // count stays 1 although the name was bad too.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "not valid UTF-8"), 1);
    engine::Prefs::SetString("lang", "th \xe0\xb9\x84\xe0\xb8\x97\xe0\xb8\xa2");  // valid text is kept as it is
    engine::Prefs::SetInt("speed", 2);                                            // later writes still reach the file
    engine::Prefs::Reload();
    EXPECT_EQ(engine::Prefs::GetString("name"), "Bo\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(engine::Prefs::GetString("lang"), "th \xe0\xb9\x84\xe0\xb8\x97\xe0\xb8\xa2");
    EXPECT_EQ(engine::Prefs::GetInt("speed"), 2);
}

TEST_F(PrefsTest, UnreadableFileIsReportedWithItsReasonAndWhereItWent) {
    fs::create_directories(file());  // a folder where the file should be
    testsupport::LogRecorder log;
    engine::Prefs::Reload();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "(it is a folder); moved to " + file() + ".broken-1"), 1);
    // When it cannot be moved either, the message says so instead of naming an empty path.
    for (int n = 1; n < 1000; ++n) dir.WriteFile("config/prefs.json.broken-" + std::to_string(n), "");
    // The names .broken-1 to .broken-999 are taken by now, the first by the folder moved above, so
    // this broken file has nowhere to go.
    dir.WriteFile("config/prefs.json", "{oops");
    log.Clear();
    engine::Prefs::Reload();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "could not be moved aside (every name"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "moved to  "), 0);
    // The broken file still sits under the real name, yet a write must replace it and read back.
    engine::Prefs::SetInt("speed", 1);
    engine::Prefs::Reload();
    EXPECT_EQ(engine::Prefs::GetInt("speed"), 1);
}

TEST_F(PrefsTest, AnotherConfigFolderIsReadAfresh) {
    engine::Prefs::SetInt("here", 1);
    // Creating a second folder redirects the config path while the first still exists. The
    // settings must notice this by themselves, as no Reload() is called here.
    testsupport::TempDir other;
    EXPECT_FALSE(engine::Prefs::HasKey("here"));
    EXPECT_EQ(engine::Prefs::filePath(), other.configDir() + "/prefs.json");
}

TEST(PathsTest, PersistentDataPathFollowsXdgUnlessOverridden) {
    testsupport::TempDir dir(testsupport::TempDir::UsePaths::No);
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer getenv returned; after this, the pointer
    // serves only to tell whether the variable was set.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    engine::Paths::SetPersistentDataPath("");
    std::string expected = dir.path() + "/" + engine::Paths::applicationName();
    EXPECT_EQ(engine::Paths::persistentDataPath(), expected);
    EXPECT_TRUE(fs::is_directory(expected));  // created on first use
    engine::Paths::SetPersistentDataPath(dir.path() + "/saves");
    EXPECT_EQ(engine::Paths::persistentDataPath(), dir.path() + "/saves");
    EXPECT_TRUE(fs::is_directory(dir.path() + "/saves"));
    // The environment belongs to the whole process. A variable that was unset is removed again,
    // since set-but-empty is a different state.
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    engine::Paths::SetPersistentDataPath(dir.path() + "/released");
}

TEST(AtomicFileTest, WritesReplaceAndMoveAside) {
    testsupport::TempDir dir(testsupport::TempDir::UsePaths::No);
    std::string path = dir.path() + "/save.json";
    ASSERT_TRUE(engine::WriteFileAtomic(path, "one"));
    ASSERT_TRUE(engine::WriteFileAtomic(path, "two"));
    std::string text;
    ASSERT_TRUE(engine::ReadFile(path, text));
    EXPECT_EQ(text, "two");
    // Other users get no read permission on the written file.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::others_read, fs::perms::none);
    EXPECT_EQ(engine::MoveAside(path), path + ".broken-1");
    ASSERT_TRUE(engine::WriteFileAtomic(path, "three"));
    // .broken-1 is still there, so the next free number is used and the older copy survives.
    EXPECT_EQ(engine::MoveAside(path), path + ".broken-2");
    EXPECT_FALSE(engine::ReadFile(path, text));
    testsupport::LogRecorder log;
    // Missing parent folders are not created; the write fails with a single error in the log.
    EXPECT_FALSE(engine::WriteFileAtomic(dir.path() + "/missing/folder/x", "data"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace
