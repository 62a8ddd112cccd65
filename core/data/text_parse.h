// Number and flag parsing for data files, independent of the process locale (std::from_chars underneath):
// a point is always the decimal separator, whatever language the machine runs in.
//   std::optional<int> n = ParseInt32(" 12 ");     // 12: blanks around the number are allowed
//   std::optional<float> f = ParseFloat("-1.5e2");  // -150
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// True for the blanks a number may be surrounded by: space, tab, line feed, carriage return, vertical tab, form feed.
bool IsBlank(char c);
/// `text` without leading and trailing blanks.
std::string_view TrimBlanks(std::string_view text);
/// True when `text` is empty or holds only blanks.
bool IsBlankText(std::string_view text);

/// "true" or "false" in any letter case, blanks around allowed.
std::optional<bool> ParseBool(std::string_view text);
/// An optional sign and decimal digits, blanks around allowed; nothing on overflow.
std::optional<int32_t> ParseInt32(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
/// An optional sign, digits with an optional decimal point and exponent, blanks around allowed.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

/// Splits at every occurrence of `separator`, keeping empty pieces ("a;;b" gives "a", "", "b").
std::vector<std::string_view> SplitText(std::string_view text, std::string_view separator);
