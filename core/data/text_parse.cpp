/*
 * Trims, parses and splits text cells. The public number functions pick a type for one of two
 * templates, which trim blanks, handle a plus sign, run from_chars and accept a value only if it
 * used the whole text. A failure gives an empty optional. Trimmed and split results are views into
 * the caller's text, which must outlive them.
 */
#include "core/data/text_parse.h"

#include <charconv>
#include <cmath>
#include <system_error>

// A fixed list, since std::isspace depends on the locale and is undefined for negative char
// values.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool IsBlankText(std::string_view text) { return TrimBlanks(text).empty(); }

std::optional<bool> ParseBool(std::string_view text) {
    // Only `a` is lowered, so `b` has to be lower case already.
    auto equalsIgnoreCase = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            char c = a[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != b[i]) return false;
        }
        return true;
    };
    text = TrimBlanks(text);
    if (equalsIgnoreCase(text, "true")) return true;
    if (equalsIgnoreCase(text, "false")) return false;
    return std::nullopt;
}

namespace {

template <class I>
std::optional<I> ParseInteger(std::string_view text) {
    text = TrimBlanks(text);
    // from_chars takes a leading minus but no plus; a lone sign or a sign before a blank is no number.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without the test for a minus, +-5 would lose its plus and parse as -5.
        if (text.empty() || text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    I value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    // 12abc stops at the a and fails the end test; 3000000000 as int32_t sets `ec`.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

template <class F>
std::optional<F> ParseFloating(std::string_view text) {
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    // Only plain decimal notation: from_chars would also take "inf", "nan" and hexadecimal forms.
    for (char c : text) {
        // This tests characters, not shape: 1-2 passes here and fails later, because from_chars
        // stops at the minus.
        bool ok = (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+';
        if (!ok) return std::nullopt;
    }
    F value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int32_t> ParseInt32(std::string_view text) { return ParseInteger<int32_t>(text); }
std::optional<int64_t> ParseInt64(std::string_view text) { return ParseInteger<int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseFloating<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseFloating<double>(text); }

std::vector<std::string_view> SplitText(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    // `find` would match an empty separator at `start` each time, and the loop would never end.
    if (separator.empty()) {
        parts.push_back(text);
        return parts;
    }
    size_t start = 0;
    while (true) {
        size_t pos = text.find(separator, start);
        if (pos == std::string_view::npos) {
            // The last piece is empty when the text ends with a separator, and an empty text gives
            // one empty piece, so the result has at least one element.
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, pos - start));
        start = pos + separator.size();
    }
}
