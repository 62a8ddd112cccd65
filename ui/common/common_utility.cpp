/*
 * Turns raw game values into display text and answers small questions about the scene, touch input
 * and language, keeping no state of its own. The text helpers build on one another: a duration
 * picks a localized pattern, or its built-in fallback, and fills in the numbers, while shortened
 * counts and percentages pass through FormatNumber, which trims trailing zeros. Language, haptic
 * and bond id calls are handed straight on to other classes. Input that cannot be served gives a
 * plain default, such as an empty text, a zero price or the parent's own position.
 */
#include "ui/common/common_utility.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "core/rules/growth_formula.h"
#include "core/data/text_parse.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/input/finger.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "core/haptics/haptics.h"
#include "core/locale/languages.h"
#include "core/locale/localization.h"
#include "ui/common/theme.h"

namespace {

// The fallback holds the same {0} and {1} marks as the table's text, so durations still read
// properly before the table is loaded.
std::string TimeText(const char* key, const char* fallback, long long first, long long second = 0) {
    return CommonUtility::FillFormat(CommonUtility::LocalizedText(key, fallback), first, second);
}

// Keeps two decimals of num / unit without rounding, so 999,999 stays "999.99K" instead of "1000K".
std::string Shortened(long long num, long long unit, const char* suffix) {
    // Integer division does the cutting: 1,259,999 / 10,000 gives 125, so the text is "1.25M". The
    // unit must be at least 100, or the inner division gives zero.
    long long hundredths = num / (unit / 100);
    return CommonUtility::FormatNumber(static_cast<double>(hundredths) / 100.0) + suffix;
}

}  // namespace

void CommonUtility::Haptic(HapticTypes type) { Haptics::Haptic(type); }

// Units below the two shown are cut off, not rounded: 3725 gives 1 hour, 2 minutes and 5 seconds
// and reads "1h 2m". A zero second unit is left out, so 86,460 (one day and one minute) reads
// "1d".
std::string CommonUtility::GetTimeFormat(int time) {
    int days = time / 86400;
    int hours = time % 86400 / 3600;
    int minutes = time % 3600 / 60;
    int seconds = time % 60;
    if (days != 0) {
        if (hours == 0) return TimeText(CommonTexts::KEY_TIME_DAY, CommonTexts::TIME_DAY, days);
        return TimeText(CommonTexts::KEY_TIME_DAY_HOUR, CommonTexts::TIME_DAY_HOUR, days, hours);
    }
    if (hours != 0) {
        if (minutes == 0) return TimeText(CommonTexts::KEY_TIME_HOUR, CommonTexts::TIME_HOUR, hours);
        return TimeText(CommonTexts::KEY_TIME_HOUR_MIN, CommonTexts::TIME_HOUR_MIN, hours, minutes);
    }
    if (minutes != 0) {
        if (seconds == 0) return TimeText(CommonTexts::KEY_TIME_MIN, CommonTexts::TIME_MIN, minutes);
        return TimeText(CommonTexts::KEY_TIME_MIN_SEC, CommonTexts::TIME_MIN_SEC, minutes, seconds);
    }
    return {};
}

std::string CommonUtility::GetMinSecTimeFormat(int seconds) {
    // The minutes wrap at 60: 3725 seconds are 62 minutes and 5 seconds, shown as "02:05".
    return fmt::format("{:02}:{:02}", seconds / 60 % 60, seconds % 60);
}

std::optional<CommonUtility::DateTime> CommonUtility::ConvertTimespanToDateTime(int64_t timespan) {
    if (timespan < kMinTimespan || timespan > kMaxTimespan) {
        engine::Log::Error("{} Unix seconds lie outside the years 1 to 9999; no date", timespan);
        return std::nullopt;
    }
    return DateTime{std::chrono::seconds(timespan)};
}

std::string CommonUtility::GetNumFormat(int num) {
    // The largest unit is tested first, since a billion would also pass the smaller tests. Numbers
    // below 1,000, negative ones included, are written in full.
    if (num >= 1'000'000'000) return Shortened(num, 1'000'000'000, CommonTexts::SUFFIX_BILLION);
    if (num >= 1'000'000) return Shortened(num, 1'000'000, CommonTexts::SUFFIX_MILLION);
    if (num >= 1'000) return Shortened(num, 1'000, CommonTexts::SUFFIX_THOUSAND);
    return std::to_string(num);
}

std::string CommonUtility::FormatPercent(float value) {
    return FormatNumber(static_cast<double>(value * 100.0f)) + CommonTexts::PERCENT;
}

std::string CommonUtility::FormatWinRate(float winRate) {
    return FormatNumber(static_cast<double>(winRate)) + CommonTexts::PERCENT;
}

float CommonUtility::FormatFloat(float value) { return std::ceil(value); }

std::string CommonUtility::GetNumColor(int num, int targetNum) {
    // Having exactly the target amount counts as enough.
    const char* open = num < targetNum ? CommonTexts::COLOR_SHORT : CommonTexts::COLOR_ENOUGH;
    return open + std::to_string(num) + CommonTexts::COLOR_CLOSE;
}

std::string CommonUtility::FormatTextColor(int num1, int num2) {
    const char* open = num1 < num2 ? CommonTexts::COLOR_SHORT : CommonTexts::COLOR_ENOUGH;
    // Only the first number is coloured; the closing tag comes before the slash, so 3 of 5 shows a
    // coloured 3 followed by a plain "/5".
    return open + std::to_string(num1) + CommonTexts::COLOR_CLOSE_SEPARATOR + std::to_string(num2);
}

engine::Color CommonUtility::GetTextColor(TextColorType type) {
    switch (type) {
        case TextColorType::Title:
            return ui::theme::kInkTitle;
        case TextColorType::TextLight:
            return ui::theme::kInkLight;
    }
    return engine::Color::white();
}

float CommonUtility::GetPriceFromTag(PriceTag priceTag) {
    static constexpr float kPrices[] = {0.99f,  1.99f,  2.99f,  4.99f,  7.99f,  9.99f,  14.99f,
                                        19.99f, 29.99f, 39.99f, 49.99f, 69.99f, 79.99f, 99.99f};
    // The tag's numeric value is the position in the table, so the order of the prices must match
    // the order of PriceTag.
    int index = static_cast<int>(priceTag);
    if (index < 0 || index >= static_cast<int>(std::size(kPrices))) return 0;
    return kPrices[index];
}

std::string CommonUtility::GetRaceBuffName(Race race) { return GrowthFormula::GetRaceBondId(race); }





std::string CommonUtility::GetLanguageCode() { return Languages::GetLanguageCode(); }
std::string CommonUtility::CheckContainLanguage(std::string_view code) { return Languages::CheckContainLanguage(code); }
std::string CommonUtility::GetFont(std::string_view code) { return Languages::GetFont(code); }
std::string CommonUtility::DeviceLanguageCode() { return Languages::DeviceLanguageCode(); }

engine::Vec2 CommonUtility::GetTouchWorldPostion() {
    std::vector<engine::Finger*> touching = engine::Fingers::activeFingers();
    // With no finger down, finger 0 still supplies a screen position, so the result does not
    // depend on a touch being active.
    engine::Vec2 screen =
        touching.empty() ? engine::Fingers::Get(0).screenPosition() : touching.front()->screenPosition();
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::Log::Warning("no main camera to place the touch at ({}, {}) in the world", screen.x, screen.y);
        return {0, 0};
    }
    engine::Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {world.x, world.y};
}

engine::Vec3 CommonUtility::CalculateCenterOfChildSprites(const engine::Transform& parent) {
    engine::Vec3 sum{0, 0, 0};
    int count = 0;
    for (const engine::Transform* child : parent.children()) {
        auto* sprite = child->gameObject().GetComponent<engine::SpriteRenderer>();
        if (!sprite) continue;
        engine::Rect b = sprite->bounds();
        // The bounds are flat, so x and y come from the rectangle's centre and the depth from the
        // child's own position.
        sum = sum + engine::Vec3{b.x + b.width / 2, b.y + b.height / 2, child->position().z};
        ++count;
    }
    // Also keeps the division below from dividing by zero.
    if (count == 0) return parent.position();
    return {sum.x / count, sum.y / count, sum.z / count};
}

bool CommonUtility::IsContainsChildWithName(const engine::Transform& parent, std::string_view childName) {
    for (const engine::Transform* child : parent.children())
        if (child->gameObject().name() == childName) return true;
    return false;
}

std::string CommonUtility::LocalizedText(std::string_view key, std::string_view fallback) {
    // A found entry is returned as it is, even when its text is empty; the fallback serves only a
    // missing key.
    if (const std::string* text = Localization::Find(key)) return *text;
    return std::string(fallback.empty() ? key : fallback);
}

bool CommonUtility::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes of non-ASCII text can have where char is signed.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::optional<int> CommonUtility::ParseEnumNumber(std::string_view text) { return ParseInt32(text); }

std::string CommonUtility::FillFormat(std::string_view format, long long first, long long second) {
    std::string out;
    out.reserve(format.size() + 8);
    for (size_t i = 0; i < format.size(); ++i) {
        // The length test comes first, so a brace near the end of the text is never read past.
        // Other marks, such as "{2}", are copied unchanged.
        if (format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}' &&
            (format[i + 1] == '0' || format[i + 1] == '1')) {
            out += std::to_string(format[i + 1] == '0' ? first : second);
            // Together with the loop's own step this skips the three characters of the mark.
            i += 2;
        } else {
            out += format[i];
        }
    }
    return out;
}

std::string CommonUtility::FormatNumber(double value) {
    std::string text = fmt::format("{:.2f}", value);
    // Trimming is limited to text with a decimal point, and stops there: "100.00" becomes "100",
    // not "1". Infinity and NaN have no point and stay as they are.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    // A tiny negative such as -0.001 prints as "-0.00" and is trimmed to "-0"; the sign is dropped
    // here.
    if (text == "-0") text = "0";
    return text;
}
