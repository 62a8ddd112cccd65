// Small helpers the whole game shares: haptics that honour the player's setting, duration, number and
// price texts, colour tags, language codes and fonts, date conversions, and random picks from lists.
//   CommonUtility::Haptic(HapticTypes::LightImpact);
//   std::string left = CommonUtility::GetTimeFormat(3725);        // "1h 2m"
//   std::string coins = CommonUtility::GetNumFormat(15300);        // "15.3K"
//   auto picks = CommonUtility::ListRandomUtility::GetRandomElements(units, 3, false);
#pragma once

#include <chrono>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/data/enum_info.h"
#include "core/data/game_enums.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "core/haptics/vibrations.h"

namespace engine {
class Transform;
}

enum class TextColorType { Title = 0, TextLight = 1 };

/// The fixed texts of the common formats.
struct CommonTexts {
    // Duration formats in the localization table; {0} and {1} are the two numbers.
    static constexpr const char* KEY_TIME_DAY_HOUR = "time/day_hour";
    static constexpr const char* KEY_TIME_DAY = "time/day";
    static constexpr const char* KEY_TIME_HOUR_MIN = "time/hour_min";
    static constexpr const char* KEY_TIME_HOUR = "time/hour";
    static constexpr const char* KEY_TIME_MIN_SEC = "time/min_sec";
    static constexpr const char* KEY_TIME_MIN = "time/min";
    // Used when the table is not loaded or lacks a key.
    static constexpr const char* TIME_DAY_HOUR = "{0}d {1}h";
    static constexpr const char* TIME_DAY = "{0}d";
    static constexpr const char* TIME_HOUR_MIN = "{0}h {1}m";
    static constexpr const char* TIME_HOUR = "{0}h";
    static constexpr const char* TIME_MIN_SEC = "{0}m {1}s";
    static constexpr const char* TIME_MIN = "{0}m";

    static constexpr const char* SUFFIX_THOUSAND = "K";
    static constexpr const char* SUFFIX_MILLION = "M";
    static constexpr const char* SUFFIX_BILLION = "B";
    static constexpr const char* PERCENT = "%";
    static constexpr const char* COLOR_SHORT = "<color=#FF4B4B>";
    static constexpr const char* COLOR_ENOUGH = "<color=#5BE15B>";
    static constexpr const char* COLOR_CLOSE = "</color>";
    static constexpr const char* COLOR_CLOSE_SEPARATOR = "</color>/";
};

class CommonUtility {
public:
    /// A UTC date to the second. Seconds precision keeps every date of the calendar in range (a nanosecond
    /// clock ends in the year 2262).
    using DateTime = std::chrono::sys_seconds;
    /// The dates a DateTime stands for: 0001-01-01 00:00:00 to 9999-12-31 23:59:59 UTC, as Unix seconds.
    static constexpr int64_t kMinTimespan = -62'135'596'800;
    static constexpr int64_t kMaxTimespan = 253'402'300'799;

    // ---- haptics
    /// Plays `type` on the vibrator when the player's haptic setting is on; `None` is the plain vibration.
    static void Haptic(HapticTypes type);

    // ---- durations and dates
    /// A duration in seconds as its two largest units ("2d 5h", "3m"); empty under one minute.
    static std::string GetTimeFormat(int time);
    /// Minutes (hours dropped) and seconds as "mm:ss".
    static std::string GetMinSecTimeFormat(int seconds);
    /// Whole Unix seconds of a date on the system clock, at any precision (fractions cut off toward zero).
    template <class Duration>
    static int64_t ConvertDateTimeToTimespan(std::chrono::time_point<std::chrono::system_clock, Duration> date) {
        return std::chrono::duration_cast<std::chrono::seconds>(date.time_since_epoch()).count();
    }
    /// The date of a number of Unix seconds; nothing (and an error line) outside kMinTimespan..kMaxTimespan.
    static std::optional<DateTime> ConvertTimespanToDateTime(int64_t timespan);

    // ---- numbers and texts
    /// 999 as "999", 1000 as "1K", 1,250,000 as "1.25M" (two decimals at most, never rounded up to the
    /// next size).
    static std::string GetNumFormat(int num);
    /// 0.125 as "12.5%".
    static std::string FormatPercent(float value);
    /// A rate already in percent (not scaled) with the percent mark.
    static std::string FormatWinRate(float winRate);
    /// Rounds up to the next whole number.
    static float FormatFloat(float value);
    /// `num` coloured as short of `targetNum` or as enough.
    static std::string GetNumColor(int num, int targetNum);
    /// "num1/num2" with num1 coloured as short of num2 or as enough.
    static std::string FormatTextColor(int num1, int num2);
    static engine::Color GetTextColor(TextColorType type);
    /// The price in US dollars of a price tag (0 for a value outside the table).
    static float GetPriceFromTag(PriceTag priceTag);
    /// The key of a race's bond, which is also the bond buff's id ("bond_elf").
    static std::string GetRaceBuffName(Race race);

    // ---- language and font
    /// The stored language code; the first time, the device's language (stored from then on).
    static std::string GetLanguageCode();
    /// The game's code for a device's two-letter language code (English when unsupported).
    static std::string CheckContainLanguage(std::string_view code);
    /// The font asset name for a language code.
    static std::string GetFont(std::string_view code);
    /// The device's two-letter language code (from the locale environment; empty when unset).
    static std::string DeviceLanguageCode();

    // ---- scene
    /// The first touch (or the mouse) in world coordinates of the main camera, at depth 0; (0, 0) without
    /// a main camera.
    static engine::Vec2 GetTouchWorldPostion();
    /// The mean of the sprite bounds centres of the direct children that draw a sprite; the parent's own
    /// position when none does.
    static engine::Vec3 CalculateCenterOfChildSprites(const engine::Transform& parent);
    /// True when a direct child of `parent` has exactly this name.
    static bool IsContainsChildWithName(const engine::Transform& parent, std::string_view childName);

    // ---- enumerations
    /// A declared value of E drawn uniformly with the engine's random source.
    template <NamedEnum E>
    static E GetRandomEnumValue() {
        constexpr int n = static_cast<int>(std::size(EnumInfo<E>::entries));
        return EnumInfo<E>::entries[engine::Random::Range(0, n)].value;
    }
    /// Parses a value's name ignoring letter case (or its number); true only for a declared value.
    template <NamedEnum E>
    static bool TryParseEnum(std::string_view text, E& out) {
        for (const auto& e : EnumInfo<E>::entries) {
            if (EqualsIgnoreCase(e.name, text)) {
                out = e.value;
                return true;
            }
        }
        std::optional<int> number = ParseEnumNumber(text);
        if (!number || !EnumIsDefined(static_cast<E>(*number))) return false;
        out = static_cast<E>(*number);
        return true;
    }

    // ---- lists
    class ListRandomUtility {
    public:
        /// `count` random elements of `source` (each at most once unless duplicates are allowed).
        template <class T>
        static std::vector<T> GetRandomElements(const std::vector<T>& source, int count, bool allowDuplicate) {
            if (count <= 0) return {};
            if (!allowDuplicate && count >= static_cast<int>(source.size())) {
                std::vector<T> copy = source;
                Shuffle(copy);
                return copy;
            }
            std::vector<T> pool = source;
            std::vector<T> result;
            result.reserve(static_cast<size_t>(count));
            for (int i = 0; i < count; ++i) {
                if (pool.empty()) break;
                int index = engine::Random::Range(0, static_cast<int>(pool.size()));
                result.push_back(pool[static_cast<size_t>(index)]);
                if (!allowDuplicate) pool.erase(pool.begin() + index);
            }
            return result;
        }
        /// Shuffles `list` in place and returns it.
        template <class T>
        static std::vector<T>& Shuffle(std::vector<T>& list) {
            int n = static_cast<int>(list.size());
            while (n > 1) {
                int k = engine::Random::Range(0, n);
                --n;
                std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
            }
            return list;
        }
    };

    /// The text of `key` in the player's language (else in English, Localization); when no table has it,
    /// `fallback`, or the key itself when `fallback` is empty.
    static std::string LocalizedText(std::string_view key, std::string_view fallback);
    /// Replaces "{0}" and "{1}" in `format` (a localized text, so never parsed as a format string).
    static std::string FillFormat(std::string_view format, long long first, long long second = 0);
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
    /// A whole number with an optional sign and blanks around, or nothing.
    static std::optional<int> ParseEnumNumber(std::string_view text);
    /// A number with at most two decimals, trailing zeros dropped ("12.5", "3").
    static std::string FormatNumber(double value);
};
