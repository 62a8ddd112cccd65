// Text helpers of the SDK: version comparison, trimming versions, clipboard, rich-text bold, white-space
// and capitalisation, invariant number texts, key names and truncation.
//   StringExtension::CompareVersionTo("1.10", "1.9");        // 1
//   StringExtension::CompareVersionTo("1.2.0-beta", "1.2");  // -1: a pre-release comes before its release
//   StringExtension::FormatKeyName("Gold Coin");             // "gold_coin"
#pragma once

#include <string>
#include <string_view>

class StringExtension {
public:
    /// -1, 0 or 1 as `currentVersion` is below, equal to or above `minimalVersion`. Both are split on '.', and
    /// the parts both have are compared as integers, the first difference deciding; then the longer side wins
    /// when one of its extra parts is not zero. A pre-release or build suffix ("-beta.2", "+7") is set apart
    /// first: with equal numbers, a version with a pre-release comes before one without, and two
    /// pre-releases compare as texts; build suffixes count for nothing. Throws std::invalid_argument, naming
    /// both parts, for a part that is not a whole number.
    static int CompareVersionTo(std::string_view currentVersion, std::string_view minimalVersion);
    /// The text before the last '.'; a text without one comes back unchanged.
    static std::string RemoveVersionLastDigit(std::string_view version);
    /// Puts `text` on the clipboard.
    static void CopyToClipboard(const std::string& text);
    /// `text` between the rich-text bold markers <b> and </b>.
    static std::string BoldText(std::string_view text);
    /// `text` without any white space.
    static std::string RemoveSpace(std::string_view text);
    /// `text` without any occurrence of `textToRemove`.
    static std::string Remove(std::string_view text, std::string_view textToRemove);
    /// The number in the invariant culture.
    static std::string StringValue(int value);
    static std::string StringValue(float value);
    /// `text` with the first letter of every word upper-cased (ASCII letters).
    static std::string Capitalize(std::string_view text);
    /// `text` in lower case with every space replaced by '_'.
    static std::string FormatKeyName(std::string_view text);
    /// The first `maxChars` characters followed by "..." when `maxChars` is above 0 and `value` is longer;
    /// otherwise `value` unchanged. Counts UTF-8 characters, so a character is never cut in half.
    static std::string Truncate(std::string_view value, int maxChars);
    static constexpr const char* kEllipsis = "...";
};
