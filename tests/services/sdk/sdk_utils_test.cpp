// The SDK's building blocks: the counters in the stored settings, the user id, the log filter, the JSON
// writer (every value escaped, whatever it holds), the dictionary and JSON helpers, the version comparison
// and the text helpers, and the event recorder's recording-at-start flag.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/clipboard.h"
#include "engine/time/frame_loop.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "engine/platform/prefs.h"
#include "services/sdk/utils/analytics_event_logger.h"
#include "services/sdk/utils/analytics_format_utils.h"
#include "services/sdk/utils/analytics_log.h"
#include "services/sdk/utils/analytics_storage_helper.h"
#include "services/sdk/utils/analytics_user_id_helper.h"
#include "services/sdk/utils/dictionary_extension.h"
#include "services/sdk/utils/sdk_json_utils.h"
#include "services/sdk/utils/string_extension.h"
#include "services/sdk/utils/transform_extension.h"
#include "tests/support/harness.h"
#include "tests/support/log_recorder.h"
#include "tests/support/temp_dir.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Json = nlohmann::ordered_json;

// GoogleTest builds a new fixture object for each test, so dir_ is a new folder every time; it is
// made after the base part of the fixture and removed before that part is destroyed. The tests
// read defaults, such as a game count of 1, and therefore need settings that carry nothing over
// from an earlier test.
class SdkUtilsTest : public testsupport::EngineTest {
protected:
    testsupport::TempDir dir_;
};

TEST_F(SdkUtilsTest, AFreshInstallCountsOneGameAndNoLaunchUntilTheFirstLaunch) {
    using S = AnalyticsStorageHelper;
    // With nothing stored the game count reads 1 while the other counters read 0: the game being
    // played counts from the start, but a launch counts only once it has been reported.
    EXPECT_EQ(S::GetGameCount(), 1);
    EXPECT_EQ(S::GetSuccessfulGameCount(), 0);
    EXPECT_EQ(S::GetAppLaunchCount(), 0);
    EXPECT_FALSE(S::IsFirstAppLaunch());
    EXPECT_EQ(S::GetGameHighestScore(), 0.0f);
    EXPECT_EQ(S::GetLevel(), std::nullopt);

    // The first-launch answer depends on the launch count being exactly 1: false at 0, true after
    // this call, false again at 2. Code that asks before the increment gets false even on a new
    // install.
    S::IncrementAppLaunchCount();
    EXPECT_TRUE(S::IsFirstAppLaunch());
    S::IncrementAppLaunchCount();
    EXPECT_FALSE(S::IsFirstAppLaunch());
    S::IncrementGameCount();
    EXPECT_EQ(S::GetGameCount(), 2) << "the first increment of a count that reads 1 stores 2";
    // Writing the key directly reaches the limit without two billion calls. One more than the
    // largest int would be signed overflow, which is undefined in C++, so the increment has to
    // stop there.
    engine::Prefs::SetInt(S::GameCountPrefKey, std::numeric_limits<int>::max());
    S::IncrementGameCount();
    EXPECT_EQ(S::GetGameCount(), std::numeric_limits<int>::max()) << "stops at the largest int";
}

TEST_F(SdkUtilsTest, TheBestScoreMovesOnlyWhenBeaten) {
    using S = AnalyticsStorageHelper;
    // Each row gives the stored best, the new score, the expected answer and the best afterwards.
    // An equal score is no new best (5 against 5), 5 replaces 4, 5 leaves 6 alone, and -1 does not
    // push a best of 0 below zero.
    struct Case {
        float stored, score;
        bool newBest;
        float after;
    } cases[] = {{5, 5, false, 5}, {4, 5, true, 5}, {6, 5, false, 6}, {0, -1, false, 0}};
    for (const Case& c : cases) {
        // The stored best is set anew for each row, so no row depends on what the one before it
        // left behind.
        engine::Prefs::SetFloat(S::HighestScorePrefKey, c.stored);
        EXPECT_EQ(S::UpdateGameHighestScore(c.score), c.newBest) << c.stored << " vs " << c.score;
        EXPECT_EQ(S::GetGameHighestScore(), c.after);
    }
}

TEST_F(SdkUtilsTest, AnEmptyLevelDeletesTheStoredOne) {
    using S = AnalyticsStorageHelper;
    S::UpdateLevel("7:2");
    EXPECT_EQ(S::GetLevel(), "7:2");
    S::UpdateLevel("");
    // Looks for the key itself, because the rule is that the entry is gone, not merely that it
    // reads as no level.
    EXPECT_FALSE(engine::Prefs::HasKey(S::LevelPrefKey));
    S::UpdateLevel(std::nullopt);  // nothing to delete: no harm
    EXPECT_FALSE(engine::Prefs::HasKey(S::LevelPrefKey));
}

TEST_F(SdkUtilsTest, TheUserIdIsMadeOnceAndKept) {
    // The first call creates the id and stores it; the later calls must return the same text. The
    // pattern is that of a random (version 4) UUID in lower case: the third group starts with 4
    // and the fourth with 8, 9, a or b.
    std::string id = AnalyticsUserIdHelper::GetUserId();
    EXPECT_THAT(id, ::testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
    EXPECT_EQ(AnalyticsUserIdHelper::GetUserId(), id);
    engine::Prefs::Reload();
    EXPECT_EQ(AnalyticsUserIdHelper::GetUserId(), id) << "kept in the stored settings";
    // Round ids follow the opposite rule to the user id: two calls in a row must give different
    // values.
    EXPECT_NE(AnalyticsStorageHelper::CreateRoundId(), AnalyticsStorageHelper::CreateRoundId());
}

TEST_F(SdkUtilsTest, TheLogLevelFiltersEntries) {
    // A level lets through its own severity and everything more severe, so WARNING passes errors
    // and warnings but no information, and DISABLED passes nothing.
    struct Case {
        AnalyticsLogLevel level;
        bool error, warning, info;
    } cases[] = {{AnalyticsLogLevel::DISABLED, false, false, false},
                 {AnalyticsLogLevel::ERROR, true, false, false},
                 {AnalyticsLogLevel::WARNING, true, true, false},
                 {AnalyticsLogLevel::DEBUG, true, true, true}};
    for (const Case& c : cases) {
        // A new recorder for each row, created before the calls it has to catch. One recorder for
        // the whole loop would still hold the error of the second row when a later row is checked.
        testsupport::LogRecorder log;
        AnalyticsLog::SetLogLevel(c.level);
        AnalyticsLog::LogE("Tag", "an error");
        AnalyticsLog::LogW("Tag", "a warning");
        AnalyticsLog::Log("Tag", "some information");
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "Tag | an error"), c.error) << static_cast<int>(c.level);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "Tag | a warning"), c.warning);
        EXPECT_EQ(log.Contains(engine::LogLevel::Info, "Tag | some information"), c.info);
    }
    // The time stamp has a fixed width down to three digits of milliseconds, then the tag and the
    // message, separated by bars.
    EXPECT_THAT(
        AnalyticsLog::Format("T", "m"),
        ::testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3} \\| T \\| m"));
}

TEST_F(SdkUtilsTest, TheJsonWriterEscapesEveryTextSoThePayloadReadsBackTheSame) {
    // Each text would break or change a payload that was written without escaping. The length 8
    // keeps the NUL byte inside its text (3 + 1 + 4 bytes), where a plain literal would end at it.
    // The text with "injected" would close its own string and add a member of its own, which the
    // size check below would catch.
    const std::string hostile[] = {"a \"quoted\" word",
                                   "back\\slash",
                                   "line\nbreak\ttab\r",
                                   std::string("nul\0byte", 8),
                                   "\x01\x1f control",
                                   "\x7f delete",
                                   "bad utf-8 \xff\xfe",
                                   "cut \xe2\x82",
                                   "overlong \xc0\xaf",
                                   "surrogate \xed\xa0\x80",
                                   "\xe2\x80\xa8 separator",
                                   "\",\"injected\":\"yes",
                                   "}{",
                                   "emoji \xf0\x9f\x98\x80"};
    for (const std::string& text : hostile) {
        AnalyticsDict data;
        data[text] = text;  // keys are escaped too
        // This is a single char, not a text, so it covers that kind of value too; it must come
        // back as a string of one character.
        data["c"] = '"';
        std::string json = AnalyticsFormatUtils::ConvertDictionaryToJson(&data, "", "", "");
        // With false as the third argument the parser returns a discarded value instead of
        // throwing, so the assertion can print the JSON that failed.
        Json parsed = Json::parse(json, nullptr, false);
        ASSERT_FALSE(parsed.is_discarded()) << json;
        ASSERT_EQ(parsed.size(), 2u) << "no member was added: " << json;
        // The ordered JSON type keeps the document's order, so the first member is the one named
        // by the text. Comparing its value with its key also works for invalid bytes, since both
        // sides must be repaired in the same way.
        EXPECT_EQ(parsed.begin().value().get<std::string>(), parsed.begin().key());
        EXPECT_EQ(parsed["c"], "\"");
        // Valid UTF-8 comes back unchanged; invalid bytes become U+FFFD.
        bool valid = text.find('\xff') == std::string::npos && text.find("\xe2\x82") == std::string::npos &&
                     text.find('\xc0') == std::string::npos && text.find('\xed') == std::string::npos;
        // The check above looks for e2 82 as a pair because e2 alone also begins the valid
        // separator e2 80 a8, which has to come back unchanged.
        if (valid) {
            EXPECT_EQ(parsed.begin().value().get<std::string>(), text);
        }
    }
}

TEST_F(SdkUtilsTest, TheJsonWriterAppliesItsValueRules) {
    AnalyticsDict data;
    data["text"] = "x";
    data["yes"] = true;
    // 12.5 and 0.25 are exact in binary, so their decimal text is certain and the whole output can
    // be compared as one string.
    data["float"] = 12.5f;
    data["double"] = 0.25;
    data["int"] = 7;
    data["null"] = nullptr;  // left out
    // JSON has no infinity. The member stays and its value becomes null, unlike a null value,
    // whose member is dropped.
    data["inf"] = std::numeric_limits<float>::infinity();
    data["nested"] = AnalyticsDict{{"k", "v"}};
    // The second and fourth arguments are JSON objects and are embedded as "data" and "context"
    // after the dictionary's own members. The third is not JSON, so it adds no member and the
    // payload stays readable.
    std::string json = AnalyticsFormatUtils::ConvertDictionaryToJson(&data, R"({"a":1})", "not json", R"({"b":2})");
    EXPECT_EQ(json, R"({"text":"x","yes":true,"float":12.5,"double":0.25,"int":7,"inf":null,"nested":{"k":"v"},)"
                    R"("data":{"a":1},"context":{"b":2}})");
    EXPECT_TRUE(AnalyticsFormatUtils::ValidateJson("{}"));
    EXPECT_FALSE(AnalyticsFormatUtils::ValidateJson(""));
    // A valid JSON array is still refused: the check accepts objects only.
    EXPECT_FALSE(AnalyticsFormatUtils::ValidateJson("[1]"));
}

TEST_F(SdkUtilsTest, ContextVariablesKeepOnlyPlainKeysAndSimpleValues) {
    AnalyticsDict context;
    context["Room"] = 3;         // lower-cased
    context["trophy rank"] = 1;  // a space: no plain key
    context["quote\"key"] = 1;   // refused, never written
    // This is the largest 64-bit unsigned number. Going through a signed integer or a double would
    // change its digits, so it has to be written as unsigned.
    context["progress"] = uint64_t{18446744073709551615u};
    context["nested"] = AnalyticsDict{{"a", 1}};  // not a simple value
    context["empty"] = nullptr;
    // A quote is allowed in a value, where it is escaped, but not in a key.
    context["name"] = "a\"b";
    // Parsing before comparing leaves the spacing of the writer out of the test while keeping the
    // order. Of the seven entries three remain.
    Json parsed = Json::parse(AnalyticsFormatUtils::ConvertDictionaryToContextVarJson(&context));
    EXPECT_EQ(parsed.dump(), R"({"room":3,"progress":18446744073709551615,"name":"a\"b"})");

    // Custom variables are numbered from 0 in the order they were added, and each entry becomes a
    // pair of members, one for its name and one for its value. Numbers stay numbers: 7 is written
    // without quotes.
    AnalyticsDict cvars{{"level", 7}, {"mode", "hard"}};
    EXPECT_EQ(AnalyticsFormatUtils::ConvertDictionaryToCustomVarJson(&cvars),
              R"({"cvar_0_name":"level","cvar_0_value":7,"cvar_1_name":"mode","cvar_1_value":"hard"})");
}

TEST_F(SdkUtilsTest, AddToJsonAppendsAMemberToAnyObject) {
    // The new member goes in front of the closing brace of the outer object and the rest of the
    // text is kept as it was, including the space in "{ }" and the inner object of the nested
    // case.
    EXPECT_EQ(SdkJsonUtils::AddToJson(R"({"a":1})", "b", "x"), R"({"a":1,"b":"x"})");
    EXPECT_EQ(SdkJsonUtils::AddToJson("{}", "b", "x"), R"({"b":"x"})") << "no comma in an empty object";
    EXPECT_EQ(SdkJsonUtils::AddToJson("{ }", "b", "x"), R"({ "b":"x"})");
    EXPECT_EQ(SdkJsonUtils::AddToJson(R"({"a":{"c":2}})", "b", "x"), R"({"a":{"c":2},"b":"x"})");
    // Text without an object comes back unchanged, so a caller gets no error for it.
    EXPECT_EQ(SdkJsonUtils::AddToJson("no object", "b", "x"), "no object");
    // Quotes and a brace in the key and the value must be escaped, or the result would no longer
    // parse.
    EXPECT_FALSE(Json::parse(SdkJsonUtils::AddToJson("{}", "q\"", "v\"}"), nullptr, false).is_discarded());
    EXPECT_EQ(SdkJsonUtils::ReplaceLastOccurrence("a-b-c", "-", "+"), "a-b+c");
    EXPECT_EQ(SdkJsonUtils::ReplaceLastOccurrence("abc", "-", "+"), "abc");
}

TEST_F(SdkUtilsTest, JsonObjectsReadIntoDictionariesNestedOnesToo) {
    auto dict = SdkJsonUtils::DeserializeAsDictionary(R"({"b":1,"a":{"x":"y","n":null},"l":[1,"2"],"f":1.5})");
    ASSERT_NE(dict, nullptr);
    // "b" stands before "a" in the text, so a dictionary that sorted its keys would fail here.
    std::vector<std::string> keys;
    for (const auto& [k, v] : *dict) keys.push_back(k);
    EXPECT_THAT(keys, ElementsAre("b", "a", "l", "f")) << "the document's order";
    ASSERT_NE((*dict)["a"].Dict(), nullptr);
    EXPECT_EQ((*dict)["a"].Dict()->at("x"), AnalyticsValue("y"));
    EXPECT_EQ((*dict)["f"], AnalyticsValue(1.5));
    EXPECT_TRUE(SdkJsonUtils::DeserializeAsDictionary("")->empty());
    // Null means that the text is no JSON object, whether it is an array or broken JSON, so
    // callers have to check the pointer before they use it.
    EXPECT_EQ(SdkJsonUtils::DeserializeAsDictionary("[1,2]"), nullptr);
    EXPECT_EQ(SdkJsonUtils::DeserializeAsDictionary("{broken"), nullptr);

    // The nulls are removed in the nested dictionary as well, and in a copy that reaches just as
    // deep: if the copy shared the inner dictionary "a", the original would lose its "n" too.
    auto clean = DictionaryExtension::RemoveNullValues(dict);
    EXPECT_FALSE(clean->at("a").Dict()->contains("n"));
    EXPECT_TRUE(dict->at("a").Dict()->contains("n")) << "the original stays";
    EXPECT_EQ(DictionaryExtension::RemoveNullValues(nullptr), nullptr);
}

TEST_F(SdkUtilsTest, DictionaryEntriesAreAddedOnlyWithAValue) {
    AnalyticsDict d;
    DictionaryExtension::AddIfNotNull(d, "obj", AnalyticsValue());
    // The last argument is a fallback: the entry is written as "dflt", not as the text passed
    // before it. An optional without a value and without a fallback adds no entry at all.
    DictionaryExtension::AddIfNotNull(d, "text", std::optional<std::string>(""), std::optional<std::string>("dflt"));
    DictionaryExtension::AddIfNotNull(d, "none", std::optional<std::string>());
    DictionaryExtension::AddIfNotNull(d, "n", std::optional<int>(3));
    DictionaryExtension::AddIfNotNull(d, "m", std::optional<int>());
    // Comparing the whole dictionary as text also catches an entry that should not have been
    // added.
    EXPECT_EQ(AnalyticsValue(d).DefaultText(), R"({"text":"dflt","n":3})");
}

TEST_F(SdkUtilsTest, VersionsCompareByTheirNumbersAndPreReleasesComeFirst) {
    // The result is -1, 0 or 1 for current against minimal. Parts compare as numbers, so 1.10 is
    // above 1.9, and missing parts count as 0, so 1.2 equals 1.2.0. A suffix after "-" places a
    // version just below the same numbers without one, and a suffix after "+" is ignored. The last
    // row has a part too large for a 32-bit int.
    struct Case {
        const char *current, *minimal;
        int result;
    } cases[] = {{"1.2", "1.2.0", 0},
                 {"1.2", "1.2.1", -1},
                 {"1.10", "1.9", 1},
                 {"2", "10", -1},
                 {"1.2.0.0", "1.2", 0},
                 {"0.1.0", "0.1.0", 0},
                 {"1.2.0-beta", "1.2.0", -1},
                 {"1.2.0", "1.2.0-rc.1", 1},
                 {"1.2.0-alpha", "1.2.0-beta", -1},
                 {"1.2.1-beta", "1.2.0", 1},
                 {"1.2.0+7", "1.2.0", 0},
                 {"99999999999", "1", 1}};
    for (const Case& c : cases)
        EXPECT_EQ(StringExtension::CompareVersionTo(c.current, c.minimal), c.result)
            << c.current << " vs " << c.minimal;
    // Written out instead of EXPECT_THROW because the message matters too: the first parts are
    // equal, so it has to name the second pair.
    try {
        StringExtension::CompareVersionTo("1.x", "1.2");
        FAIL() << "a part that is no number is a format error";
    } catch (const std::invalid_argument& e) {
        EXPECT_THAT(e.what(), HasSubstr("'x' and '2'"));
    }
    // An empty part between two dots is an error, although parts missing at the end count as 0.
    EXPECT_THROW(StringExtension::CompareVersionTo("1..2", "1.0.2"), std::invalid_argument);
    EXPECT_EQ(StringExtension::RemoveVersionLastDigit("1.2.3"), "1.2");
    EXPECT_EQ(StringExtension::RemoveVersionLastDigit("7"), "7");
}

TEST_F(SdkUtilsTest, TextHelpers) {
    // The limit counts the characters kept, and the dots come on top: three of six letters give a
    // result of six. A text exactly as long as the limit gets no dots, and a limit of 0 turns the
    // cut off.
    EXPECT_EQ(StringExtension::Truncate("abcdef", 3), "abc...");
    EXPECT_EQ(StringExtension::Truncate("abc", 3), "abc");
    EXPECT_EQ(StringExtension::Truncate("abc", 0), "abc");
    // Each of these letters takes two bytes, so a limit of 2 keeps four bytes. Counting bytes
    // would keep a single letter, and an odd limit would split one.
    EXPECT_EQ(StringExtension::Truncate("\xc3\xa9\xc3\xa9\xc3\xa9", 2), "\xc3\xa9\xc3\xa9...") << "whole characters";
    EXPECT_EQ(StringExtension::FormatKeyName("Gold Coin"), "gold_coin");
    // Tabs and line breaks go as well, not only blanks.
    EXPECT_EQ(StringExtension::RemoveSpace(" a b\tc\n"), "abc");
    EXPECT_EQ(StringExtension::Remove("a--b--c", "--"), "abc");
    EXPECT_EQ(StringExtension::Capitalize("gold coin pack"), "Gold Coin Pack");
    EXPECT_EQ(StringExtension::BoldText("x"), "<b>x</b>");
    EXPECT_EQ(StringExtension::StringValue(1.5f), "1.5");
}

TEST_F(SdkUtilsTest, TimesAreWrittenInUtcToTheMillisecond) {
    using namespace std::chrono;
    // Builds the time point from calendar fields in UTC: the date gives midnight, then the time of
    // day is added. The machine's time zone plays no part, so the expected texts hold everywhere.
    auto at = [](int y, unsigned m, unsigned d, int h, int min, int sec, int ms) {
        return system_clock::time_point(sys_days{year{y} / month{m} / day{d}}.time_since_epoch() + hours{h} +
                                        minutes{min} + seconds{sec} + milliseconds{ms});
    };
    // The rows cover padding (27 milliseconds become 027), the last millisecond of a leap day, and
    // the epoch itself.
    const std::pair<system_clock::time_point, const char*> cases[] = {
        {at(2026, 12, 31, 7, 19, 56, 27), "2026-12-31T07:19:56.027Z"},
        {at(2024, 2, 29, 23, 59, 59, 999), "2024-02-29T23:59:59.999Z"},
        {at(1970, 1, 1, 0, 0, 0, 0), "1970-01-01T00:00:00.000Z"},
    };
    for (const auto& [time, text] : cases) EXPECT_EQ(AnalyticsFormatUtils::ToIsoFormat(time), text);
}

TEST_F(SdkUtilsTest, TheClipboardTakesTheTextAsGiven) {
    StringExtension::CopyToClipboard("ID: 100482 \xc3\xa9");
    EXPECT_EQ(engine::Clipboard::GetText(), "ID: 100482 \xc3\xa9");
}

TEST_F(SdkUtilsTest, ARefreshLaysOutEveryFittingParentUpToTheRootAtOnce) {
    // Two columns that fit their content, one inside the other, and a text that grows in the same frame.
    auto column = [](const char* name, engine::Transform* parent) -> engine::GameObject& {
        engine::GameObject& go = engine::GameObject::CreateUI(name, parent);
        // The height of 10 is only a start value, which the fitter replaces with the preferred
        // height. The width stays 300, and that is what makes the long text wrap.
        go.rectTransform()->sizeDelta = {300, 10};
        go.AddComponent<engine::VerticalLayoutGroup>().SetChildForceExpandHeight(false);
        go.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
        return go;
    };
    engine::GameObject& outer = column("Outer", nullptr);
    engine::GameObject& inner = column("Inner", &outer.transform());
    engine::GameObject& line = engine::GameObject::CreateUI("Line", &inner.transform());
    auto& text = line.AddComponent<engine::Text>();
    text.SetFontSize(30);
    text.SetText("One line");
    // One frame settles the layout with the short text, so the height read next is a true starting
    // point for the comparison.
    engine::StepFrames(1);
    const float before = outer.rectTransform()->rect().height;
    text.SetText("A much longer text that wraps onto several lines in three hundred units");
    // No frame runs between the new text and the checks, so the new heights can come only from
    // this call. Outer gets its height from Inner; a refresh that stopped at Inner would leave
    // Outer at its old height and fail the second check.
    TransformExtension::RefreshHierarchySize(&line.transform());
    EXPECT_GT(inner.rectTransform()->rect().height, before * 2) << "laid out before the frame's own pass";
    EXPECT_NEAR(outer.rectTransform()->rect().height, inner.rectTransform()->rect().height, 0.01f);
    TransformExtension::RefreshHierarchySize(nullptr);  // nothing to do
}

TEST_F(SdkUtilsTest, TheRecorderRecordsFromTheStartUnlessAStoredZeroSaysOtherwise) {
    auto& logger = AnalyticsEventLogger::GetInstance();
    std::vector<bool> changes;
    // Notes each reported state so that the end of the test can check the sequence: on from the
    // first Init, off from the second, and nothing in between.
    logger.OnRecordingStateChange = [&](bool on) { changes.push_back(on); };
    logger.Init();
    EXPECT_TRUE(logger.IsRecordingEvents) << "the key is absent on a fresh install";
    // An event is filed under its id when it is sent; the success call then finds it by that id
    // and moves it to Sent.
    logger.LogEventSentTo3rdParty("P", "e", "id1", {});
    logger.LogEventsSentSuccessfully({"id1"});
    ASSERT_NE(logger.GetLog("id1"), nullptr);
    EXPECT_EQ(logger.GetLog("id1")->state, DebugAnalyticsStateEnum::Sent);

    // The choice is stored first and picked up by the Init that follows, so the order of these two
    // calls matters.
    AnalyticsEventLogger::SetRecordingAtStartup(false);
    logger.Init();
    EXPECT_FALSE(logger.IsRecordingEvents);
    logger.LogEventSentTo3rdParty("P", "e", "id2", {});
    // While recording is off the event leaves no entry, so a lookup by its id gives null.
    EXPECT_EQ(logger.GetLog("id2"), nullptr);
    EXPECT_THAT(changes, ElementsAre(true, false));
}

}  // namespace
