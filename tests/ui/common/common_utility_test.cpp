/*
 * Checks the static helpers of CommonUtility, from text formats, enum parsing and dates to
 * haptics, language choice, scene lookups and random picks. Helpers that depend on their arguments
 * alone are checked against tables or single pairs of input and expected result. Those that read
 * engine state get it prepared first: Prefs for haptics and language, locale variables through
 * LocaleEnv, a tagged camera with injected touches, or child objects with sprites. Tests that draw
 * random numbers seed engine::Random beforehand, so their picks repeat from run to run. In the
 * language tests the order of calls matters, because one lookup can store the code that the next
 * one returns.
 */
#include "ui/common/common_utility.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/platform/prefs.h"
#include "engine/platform/vibration.h"
#include "engine/render/camera.h"
#include "engine/render/placeholder_sprite.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/harness.h"
#include "tests/support/log_recorder.h"
#include "tests/support/temp_dir.h"
#include "core/locale/loc_keys.h"
#include "core/locale/languages.h"
#include "core/settings/setting_keys.h"

namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

// Sets the locale variables for one test and puts the old ones back afterwards.
class LocaleEnv {
public:
    LocaleEnv() {
        for (size_t i = 0; i < std::size(kNames); ++i) {
            const char* v = std::getenv(kNames[i]);
            // The text is copied because the pointer from getenv may stop being valid once
            // unsetenv or setenv changes the environment. A variable that was not set becomes
            // nullopt, which keeps it apart from one set to empty text.
            saved_[i] = v ? std::optional<std::string>(v) : std::nullopt;
            unsetenv(kNames[i]);
        }
    }
    // Runs when the fixture object is destroyed, so a failed ASSERT in the test body does not
    // leave the changed locale behind.
    ~LocaleEnv() {
        for (size_t i = 0; i < std::size(kNames); ++i) {
            if (saved_[i]) {
                setenv(kNames[i], saved_[i]->c_str(), 1);
            } else {
                unsetenv(kNames[i]);
            }
        }
    }
    // Setting LANG is enough because the constructor removed LC_ALL and LC_MESSAGES, which take
    // precedence over it under the POSIX rules.
    void Set(const char* lang) { setenv("LANG", lang, 1); }

private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // Entry i belongs to kNames[i], so the two arrays must keep the same length.
    std::optional<std::string> saved_[3];
};

// GoogleTest builds a new fixture object for each test, so the locale is cleared before every body
// and restored after it.
class CommonUtilityTest : public testsupport::EngineTest {
protected:
    testsupport::TempDir temp_;
    LocaleEnv locale_;
};

struct TimeCase {
    int seconds;
    const char* text;
};

// A unit of zero is left out, and seconds with no larger unit give empty text. 3725 is 1h 2m 5s
// and loses its seconds, while 90061 is 1d 1h 1m 1s and stops after the hours.
TEST_F(CommonUtilityTest, TimeFormatKeepsTheTwoLargestUnits) {
    const TimeCase cases[] = {
        {0, ""},
        {59, ""},
        {60, "1m"},
        {61, "1m 1s"},
        {3599, "59m 59s"},
        {3600, "1h"},
        {3725, "1h 2m"},
        {86400, "1d"},
        {90000, "1d 1h"},
        {90061, "1d 1h"},
        {172800 + 3600 * 23 + 59, "2d 23h"},
    };
    for (const auto& c : cases) EXPECT_EQ(CommonUtility::GetTimeFormat(c.seconds), c.text) << c.seconds;
}

TEST_F(CommonUtilityTest, MinSecFormatDropsWholeHours) {
    EXPECT_EQ(CommonUtility::GetMinSecTimeFormat(0), "00:00");
    EXPECT_EQ(CommonUtility::GetMinSecTimeFormat(65), "01:05");
    // 3725 seconds are 62 minutes and 5 seconds; the minutes wrap at 60, which leaves 2.
    EXPECT_EQ(CommonUtility::GetMinSecTimeFormat(3725), "02:05");
}

TEST_F(CommonUtilityTest, FillFormatOnlyReplacesItsTwoPlaceholders) {
    EXPECT_EQ(CommonUtility::FillFormat("{1} then {0}", 3, 4), "4 then 3");
    // An unknown index, a name in braces and an unclosed brace stay in the text as they are.
    EXPECT_EQ(CommonUtility::FillFormat("{2} {x} {0", 3, 4), "{2} {x} {0");
}

struct NumCase {
    int num;
    const char* text;
};

// Digits past the second decimal are cut, not rounded: 999999 is 999.999K and shows as 999.99K, so
// it never reads as 1000K. Trailing zeros are dropped, as in 1.5K. The largest int gives 2.14B,
// and the negative number keeps its plain digits.
TEST_F(CommonUtilityTest, NumFormatShortensBySize) {
    const NumCase cases[] = {
        {0, "0"},         {999, "999"},       {1000, "1K"},           {1500, "1.5K"},     {999999, "999.99K"},
        {1000000, "1M"},  {1250000, "1.25M"}, {999999999, "999.99M"}, {1000000000, "1B"}, {2147483647, "2.14B"},
        {-5000, "-5000"},
    };
    for (const auto& c : cases) EXPECT_EQ(CommonUtility::GetNumFormat(c.num), c.text) << c.num;
}

TEST_F(CommonUtilityTest, PercentWinRateAndCeiling) {
    EXPECT_EQ(CommonUtility::FormatPercent(0.125f), "12.5%");
    EXPECT_EQ(CommonUtility::FormatPercent(1.0f), "100%");
    EXPECT_EQ(CommonUtility::FormatWinRate(55.5f), "55.5%");
    EXPECT_EQ(CommonUtility::FormatFloat(1.2f), 2.0f);
    EXPECT_EQ(CommonUtility::FormatFloat(3.0f), 3.0f);
    EXPECT_EQ(CommonUtility::FormatFloat(-1.5f), -1.0f);
}

// Having exactly the needed amount counts as enough, so 5 of 5 gets the second colour.
// FormatTextColor puts the tag around the owned amount and leaves the needed one outside it.
TEST_F(CommonUtilityTest, ColourTagsMarkAShortfall) {
    EXPECT_EQ(CommonUtility::GetNumColor(3, 5), "<color=#FF4B4B>3</color>");
    EXPECT_EQ(CommonUtility::GetNumColor(5, 5), "<color=#5BE15B>5</color>");
    EXPECT_EQ(CommonUtility::FormatTextColor(2, 10), "<color=#FF4B4B>2</color>/10");
    EXPECT_EQ(CommonUtility::FormatTextColor(10, 10), "<color=#5BE15B>10</color>/10");
    EXPECT_EQ(CommonUtility::GetTextColor(TextColorType::Title),
              (engine::Color{50 / 255.0f, 60 / 255.0f, 130 / 255.0f, 1}));
    // The cast makes a value with no colour of its own, which falls back to white.
    EXPECT_EQ(CommonUtility::GetTextColor(static_cast<TextColorType>(9)), engine::Color::white());
}

TEST_F(CommonUtilityTest, PriceTagsOutsideTheTableCostNothing) {
    EXPECT_EQ(CommonUtility::GetPriceFromTag(PriceTag::US_0_99), 0.99f);
    EXPECT_EQ(CommonUtility::GetPriceFromTag(PriceTag::US_4_99), 4.99f);
    EXPECT_EQ(CommonUtility::GetPriceFromTag(PriceTag::US_99_99), 99.99f);
    // 14 and -1 probe both sides of the price table; neither may index into it.
    EXPECT_EQ(CommonUtility::GetPriceFromTag(static_cast<PriceTag>(14)), 0.0f);
    EXPECT_EQ(CommonUtility::GetPriceFromTag(static_cast<PriceTag>(-1)), 0.0f);
}

TEST_F(CommonUtilityTest, RaceBondKeyIsTheBondBuffId) {
    EXPECT_EQ(CommonUtility::GetRaceBuffName(Race::Human), "bond_human");
    EXPECT_EQ(CommonUtility::GetRaceBuffName(Race::streetbrawl), "bond_streetbrawl");
}

TEST_F(CommonUtilityTest, EnumNamesParseIgnoringCaseAndOnlyDeclaredNumbers) {
    Race race = Race::Human;
    EXPECT_TRUE(CommonUtility::TryParseEnum("eLF", race));
    EXPECT_EQ(race, Race::Elf);
    // Digits are read as the enumerator's number, so "2" gives Merfolk.
    EXPECT_TRUE(CommonUtility::TryParseEnum("2", race));
    EXPECT_EQ(race, Race::Merfolk);
    // Set back to a known value so that the last check can tell whether a failed parse wrote to
    // the output.
    race = Race::Human;
    EXPECT_FALSE(CommonUtility::TryParseEnum("99", race));
    EXPECT_FALSE(CommonUtility::TryParseEnum("Dragon", race));
    EXPECT_FALSE(CommonUtility::TryParseEnum("", race));
    EXPECT_EQ(race, Race::Human);  // untouched on failure
    Rarity rarity{};
    EXPECT_FALSE(CommonUtility::TryParseEnum("0", rarity));  // Rarity starts at 1
}

TEST_F(CommonUtilityTest, RandomEnumValuesAreDeclaredValues) {
    engine::Random::InitState(3);
    // Indexed by the number of the rarity. Slot 0 stays unused because Rarity starts at 1, and the
    // ASSERT below stops an undeclared value before it is used as an index.
    bool seen[5] = {};
    for (int i = 0; i < 200; ++i) {
        Rarity r = CommonUtility::GetRandomEnumValue<Rarity>();
        ASSERT_TRUE(EnumIsDefined(r));
        seen[static_cast<int>(r)] = true;
    }
    EXPECT_TRUE(seen[1] && seen[2] && seen[3] && seen[4]);
}

TEST_F(CommonUtilityTest, DatesConvertToWholeUnixSeconds) {
    using namespace std::chrono;
    std::optional<CommonUtility::DateTime> date = CommonUtility::ConvertTimespanToDateTime(1'700'000'000);
    ASSERT_TRUE(date);
    EXPECT_EQ(CommonUtility::ConvertDateTimeToTimespan(*date), 1'700'000'000);
    EXPECT_EQ(CommonUtility::ConvertDateTimeToTimespan(*date + milliseconds(999)), 1'700'000'000);
    // The conversion cuts towards zero: -1.5 seconds become -1, where rounding down would give -2.
    EXPECT_EQ(CommonUtility::ConvertDateTimeToTimespan(sys_time<milliseconds>(milliseconds(-1500))), -1);
    EXPECT_EQ(CommonUtility::ConvertDateTimeToTimespan(sys_days{year{1970} / 1 / 2}), 86400);
    EXPECT_EQ(CommonUtility::ConvertDateTimeToTimespan(system_clock::time_point(seconds(-86400))), -86400);
}

TEST_F(CommonUtilityTest, DatesHoldEveryYearFrom1To9999AndRefuseTheRest) {
    using namespace std::chrono;
    struct Edge {
        int64_t timespan;
        std::optional<sys_seconds> date;
    };
    // 9'223'372'037 seconds is the first whole second that no longer fits in 64 bits when counted
    // in nanoseconds, so that row fails if the date is held at such a resolution. The rows next to
    // kMinTimespan and kMaxTimespan show that both limits are themselves accepted, and the int64_t
    // extremes must be refused without overflowing.
    const Edge edges[] = {
        {-86400, sys_days{year{1969} / 12 / 31}},
        {9'223'372'037, sys_days{year{2262} / 4 / 11} + hours(23) + minutes(47) + seconds(17)},  // past nanoseconds
        {32'503'680'000, sys_days{year{3000} / 1 / 1}},
        {CommonUtility::kMinTimespan, sys_days{year{1} / 1 / 1}},
        {CommonUtility::kMaxTimespan, sys_days{year{9999} / 12 / 31} + hours(23) + minutes(59) + seconds(59)},
        {CommonUtility::kMinTimespan - 1, std::nullopt},
        {CommonUtility::kMaxTimespan + 1, std::nullopt},
        {std::numeric_limits<int64_t>::min(), std::nullopt},
        {std::numeric_limits<int64_t>::max(), std::nullopt},
    };
    for (const Edge& e : edges) {
        SCOPED_TRACE(e.timespan);
        // Made anew for each row, so the count below covers one conversion: one error for a
        // refused value, none for an accepted one.
        testsupport::LogRecorder log;
        std::optional<CommonUtility::DateTime> date = CommonUtility::ConvertTimespanToDateTime(e.timespan);
        EXPECT_EQ(date, e.date);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), e.date ? 0 : 1);
        if (date) {
            EXPECT_EQ(CommonUtility::ConvertDateTimeToTimespan(*date), e.timespan);
        }
    }
}

TEST_F(CommonUtilityTest, HapticDoesNothingWhenTheSettingIsOff) {
    // Zero and a negative number both mean off, and neither may let a vibration through for the
    // types 0 to 7.
    for (int stored : {-1, 0}) {
        engine::Prefs::SetInt(SettingKeys::HAPTIC, stored);
        for (int t = 0; t <= 7; ++t) CommonUtility::Haptic(static_cast<HapticTypes>(t));
    }
    EXPECT_TRUE(engine::Vibration::recorded().empty());
}

TEST_F(CommonUtilityTest, HapticPlaysAPatternOrThePlainVibration) {
    CommonUtility::Haptic(HapticTypes::LightImpact);  // the setting defaults to on
    engine::Prefs::SetInt(SettingKeys::HAPTIC, 1);
    // With the setting on, None still vibrates: it has no pattern and gives the plain vibration.
    CommonUtility::Haptic(HapticTypes::None);
    const auto& rec = engine::Vibration::recorded();
    ASSERT_EQ(rec.size(), 2u);
    EXPECT_EQ(rec[0].kind, engine::VibrationKind::Waveform);
    EXPECT_EQ(rec[1].kind, engine::VibrationKind::Plain);
}

TEST_F(CommonUtilityTest, UnsupportedDeviceLanguageStoresEnglishOnce) {
    locale_.Set("sw_KE.UTF-8");
    EXPECT_EQ(CommonUtility::GetLanguageCode(), LocKeys::LANGUAGE_EN);
    EXPECT_EQ(engine::Prefs::GetString(SettingKeys::LANGUAGE), LocKeys::LANGUAGE_EN);
    // The first lookup stored English, and a stored code is used before the locale, so changing to
    // German has no effect.
    locale_.Set("de_DE.UTF-8");  // the device is not asked again
    EXPECT_EQ(CommonUtility::GetLanguageCode(), LocKeys::LANGUAGE_EN);
}

TEST_F(CommonUtilityTest, StoredLanguageWinsOverTheDevice) {
    engine::Prefs::SetString(SettingKeys::LANGUAGE, LocKeys::LANGUAGE_KO);
    locale_.Set("fr_FR.UTF-8");
    EXPECT_EQ(CommonUtility::GetLanguageCode(), LocKeys::LANGUAGE_KO);
}

TEST_F(CommonUtilityTest, AStoredLanguageOfNoTableFallsBackToEnglishAndIsReplaced) {
    // A supported device language makes the cases distinct: an English result below can only come
    // from the fallback, not from asking the device.
    locale_.Set("de_DE.UTF-8");
    // Codes must match exactly. "EN" fails on its case, and "zh" fails because Chinese is split
    // into zhs and zht.
    for (const char* stored : {"xx", "../../etc/passwd", "EN", "zh"}) {
        SCOPED_TRACE(stored);
        engine::Prefs::SetString(SettingKeys::LANGUAGE, stored);
        testsupport::LogRecorder log;
        EXPECT_EQ(CommonUtility::GetLanguageCode(), LocKeys::LANGUAGE_EN);
        EXPECT_EQ(engine::Prefs::GetString(SettingKeys::LANGUAGE), LocKeys::LANGUAGE_EN);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "not one of the game's"));
        // The first call replaced the bad code in Prefs, so the second one finds a valid code and
        // has nothing to warn about.
        log.Clear();
        EXPECT_EQ(CommonUtility::GetLanguageCode(), LocKeys::LANGUAGE_EN);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << "said once, not at every start";
    }
    for (const char* code : LocKeys::kLanguages) {
        engine::Prefs::SetString(SettingKeys::LANGUAGE, code);
        EXPECT_EQ(CommonUtility::GetLanguageCode(), code);
    }
}

TEST_F(CommonUtilityTest, DeviceLanguageMapsToTheGamesCodes) {
    struct Case {
        const char* locale;
        const char* code;
    };
    // The region matters for Chinese, where CN gives zhs but TW and HK give zht. Encoding suffixes
    // and missing regions are accepted, and the unsupported, "C" and empty locales end in English.
    const Case cases[] = {
        {"de_DE.UTF-8", "de"},
        {"pt_BR", "pt"},
        {"zh_CN.UTF-8", "zhs"},
        {"zh_TW.UTF-8", "zht"},
        {"zh_HK", "zht"},
        {"sw_KE", "en"},
        {"C", "en"},
        {"", "en"},
        {"ru", "ru"},
        {"th_TH", "th"},
    };
    for (const auto& c : cases) {
        locale_.Set(c.locale);
        EXPECT_EQ(CommonUtility::CheckContainLanguage(CommonUtility::DeviceLanguageCode()), c.code) << c.locale;
    }
}

// Russian shares a font with the Latin languages. The Asian languages use their own code as the
// font name, and English also serves empty and unknown codes.
TEST_F(CommonUtilityTest, FontByLanguage) {
    for (const char* code : {"de", "es", "fr", "it", "nl", "pt", "ru"})
        EXPECT_EQ(CommonUtility::GetFont(code), Languages::FONT_SHARED_LATIN) << code;
    for (const char* code : {"zhs", "zht", "ja", "ko", "th"}) EXPECT_EQ(CommonUtility::GetFont(code), code);
    for (const char* code : {"en", "", "xx"}) EXPECT_EQ(CommonUtility::GetFont(code), "en") << code;
}

TEST_F(CommonUtilityTest, ChildNameMustMatchExactlyAndBeDirect) {
    auto& parent = engine::GameObject::Create("Parent");
    auto& child = engine::GameObject::Create("Door", &parent.transform());
    // Knob is a grandchild of Parent, so it is found only if the search wrongly goes below the
    // direct children.
    engine::GameObject::Create("Knob", &child.transform());
    EXPECT_TRUE(CommonUtility::IsContainsChildWithName(parent.transform(), "Door"));
    EXPECT_FALSE(CommonUtility::IsContainsChildWithName(parent.transform(), "door"));
    EXPECT_FALSE(CommonUtility::IsContainsChildWithName(parent.transform(), "Knob"));
}

TEST_F(CommonUtilityTest, TouchInTheWorldOfTheMainCamera) {
    EXPECT_EQ(CommonUtility::GetTouchWorldPostion(), (engine::Vec2{0, 0}));  // no camera yet
    auto& camObject = engine::GameObject::Create("Camera");
    camObject.SetTag("MainCamera");
    camObject.transform().SetPosition({0, 0, -10});
    // The size is half the view's height, so 9.6 gives 19.2 units from bottom to top. On a 1080 by
    // 1920 screen half the width is 9.6 * 1080 / 1920 = 5.4, which makes the top right corner
    // (5.4, 9.6) and the middle of the screen (0, 0).
    camObject.AddComponent<engine::Camera>().SetOrthographicSize(9.6f);
    engine::Input::InjectFingerDown(0, {1080, 1920});
    testsupport::RunFrames(1);
    engine::Vec2 world = CommonUtility::GetTouchWorldPostion();
    EXPECT_NEAR(world.x, 5.4f, 1e-4f);
    EXPECT_NEAR(world.y, 9.6f, 1e-4f);
    engine::Input::InjectFingerMove(0, {540, 960});
    testsupport::RunFrames(1);
    world = CommonUtility::GetTouchWorldPostion();
    EXPECT_NEAR(world.x, 0, 1e-4f);
    EXPECT_NEAR(world.y, 0, 1e-4f);
}

TEST_F(CommonUtilityTest, CentreOfTheChildSprites) {
    auto& parent = engine::GameObject::Create("Parent");
    parent.transform().SetPosition({7, 8, 0});
    // With no sprites below it, the parent's own position is the answer.
    EXPECT_EQ(CommonUtility::CalculateCenterOfChildSprites(parent.transform()), (engine::Vec3{7, 8, 0}));
    auto sprite = engine::PlaceholderSprite::Create("dot");  // 1.28 units square, pivot in the middle
    for (float x : {-2.0f, 4.0f}) {
        auto& child = engine::GameObject::Create("Sprite", &parent.transform());
        child.transform().SetPosition({x, 1, 0});
        child.AddComponent<engine::SpriteRenderer>().SetSprite(sprite);
    }
    // A child without a sprite must not count. The sprites at x = -2 and x = 4 have their centre
    // at 1, while averaging in this child would move it to 34.
    engine::GameObject::Create("NoSprite", &parent.transform()).transform().SetPosition({100, 100, 0});
    engine::Vec3 c = CommonUtility::CalculateCenterOfChildSprites(parent.transform());
    EXPECT_NEAR(c.x, 1, 1e-4f);
    EXPECT_NEAR(c.y, 1, 1e-4f);
}

TEST_F(CommonUtilityTest, RandomElementsWithoutDuplicatesAtFullSizeIsAPermutation) {
    engine::Random::InitState(5);
    const std::vector<int> source{1, 2, 3, 4, 5, 6};
    // Without duplicates a request for 9 of 6 elements is limited to 6, so both counts return each
    // element once.
    for (int count : {6, 9}) {
        auto picks = CommonUtility::ListRandomUtility::GetRandomElements(source, count, false);
        EXPECT_THAT(picks, UnorderedElementsAreArray(source));
    }
}

TEST_F(CommonUtilityTest, RandomElementsCounts) {
    engine::Random::InitState(9);
    const std::vector<int> source{1, 2, 3, 4, 5};
    using U = CommonUtility::ListRandomUtility;
    EXPECT_TRUE(U::GetRandomElements(source, 0, false).empty());
    EXPECT_TRUE(U::GetRandomElements(source, -3, true).empty());
    EXPECT_TRUE(U::GetRandomElements(std::vector<int>{}, 4, true).empty());

    auto three = U::GetRandomElements(source, 3, false);
    ASSERT_EQ(three.size(), 3u);
    // Sorting puts equal values next to each other, so adjacent_find would discover any repeated
    // pick.
    std::sort(three.begin(), three.end());
    EXPECT_EQ(std::adjacent_find(three.begin(), three.end()), three.end());

    // With duplicates allowed the count may exceed the source, so 20 picks come from 5 values.
    auto many = U::GetRandomElements(source, 20, true);
    ASSERT_EQ(many.size(), 20u);
    for (int v : many) EXPECT_NE(std::find(source.begin(), source.end(), v), source.end());
}

TEST_F(CommonUtilityTest, ShuffleIsRepeatableFromASeedAndKeepsTheElements) {
    std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> b = a;
    engine::Random::InitState(77);
    CommonUtility::ListRandomUtility::Shuffle(a);
    // The same seed is set again because the first shuffle advanced the generator; without this
    // the two orders would normally differ.
    engine::Random::InitState(77);
    CommonUtility::ListRandomUtility::Shuffle(b);
    EXPECT_EQ(a, b);
    EXPECT_THAT(a, UnorderedElementsAreArray({1, 2, 3, 4, 5, 6, 7, 8}));
    std::vector<int> one{4};
    EXPECT_THAT(CommonUtility::ListRandomUtility::Shuffle(one), ElementsAre(4));
}

}  // namespace
