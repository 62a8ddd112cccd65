/*
 * Compares version texts and reshapes short texts for the SDK. A comparison cuts both versions
 * into numeric parts and a pre-release, then decides by the shared parts, the extra parts and the
 * pre-release, in that order. The other functions stand alone and keep no state. Letter and space
 * tests go byte by byte, while truncation counts UTF-8 characters.
 */
#include "services/sdk/utils/string_extension.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <stdexcept>
#include <vector>

#include "engine/platform/clipboard.h"

namespace {
// Holds views into the text given to Split, so it must not outlive that text.
struct SplitVersion {
    std::vector<std::string_view> parts;
    std::string_view preRelease;  // after '-', without its build suffix
};

SplitVersion Split(std::string_view version) {
    SplitVersion v;
    // Build metadata never orders versions; a pre-release starts at the first '-'.
    if (size_t plus = version.find('+'); plus != std::string_view::npos) version = version.substr(0, plus);
    if (size_t dash = version.find('-'); dash != std::string_view::npos) {
        v.preRelease = version.substr(dash + 1);
        version = version.substr(0, dash);
    }
    size_t start = 0;
    while (true) {
        size_t dot = version.find('.', start);
        // Empty parts are kept: "1..2" gives "1", "" and "2", and an empty version gives one empty
        // part.
        v.parts.push_back(version.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return v;
}

bool ParsePart(std::string_view part, long long& out) {
    if (part.empty()) return false;
    auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
    // from_chars stops at the first character that does not fit, so the end test turns down "2a";
    // a number too large for long long fails through ec.
    return ec == std::errc() && ptr == part.data() + part.size();
}

// A part that is no number counts as not zero.
bool IsZeroPart(std::string_view part) {
    long long n = 0;
    return ParsePart(part, n) && n == 0;
}

// Trusts the lead byte and does not look at the rest; a stray continuation byte counts as one
// character, so a scan always moves forward.
size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}
}  // namespace

int StringExtension::CompareVersionTo(std::string_view currentVersion, std::string_view minimalVersion) {
    SplitVersion a = Split(currentVersion);
    SplitVersion b = Split(minimalVersion);
    size_t shared = std::min(a.parts.size(), b.parts.size());
    for (size_t i = 0; i < shared; ++i) {
        long long x = 0, y = 0;
        if (!ParsePart(a.parts[i], x) || !ParsePart(b.parts[i], y))
            throw std::invalid_argument(
                fmt::format("version parts '{}' and '{}' are not both whole numbers", a.parts[i], b.parts[i]));
        // Compared as numbers, "1.10" against "1.9" ties on 1 and then finds 10 above 9.
        if (x != y) return x < y ? -1 : 1;
    }
    // At most one of these two loops runs, since `shared` is the shorter count: 1.2.0 against 1.2
    // passes both as equal, 1.2.1 returns 1.
    for (size_t i = shared; i < a.parts.size(); ++i)
        if (!IsZeroPart(a.parts[i])) return 1;
    for (size_t i = shared; i < b.parts.size(); ++i)
        if (!IsZeroPart(b.parts[i])) return -1;
    if (a.preRelease.empty() != b.preRelease.empty()) return a.preRelease.empty() ? 1 : -1;
    // Goes character by character, so "beta.10" comes before "beta.2". The result may be any
    // negative or positive number and is brought to -1, 0 or 1 below.
    int c = a.preRelease.compare(b.preRelease);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

std::string StringExtension::RemoveVersionLastDigit(std::string_view version) {
    size_t dot = version.rfind('.');
    return std::string(dot == std::string_view::npos ? version : version.substr(0, dot));
}

void StringExtension::CopyToClipboard(const std::string& text) { engine::Clipboard::SetText(text); }

std::string StringExtension::BoldText(std::string_view text) { return fmt::format("<b>{}</b>", text); }

std::string StringExtension::RemoveSpace(std::string_view text) {
    std::string out;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) out += c;
    return out;
}

std::string StringExtension::Remove(std::string_view text, std::string_view textToRemove) {
    // An empty text would be found at every position without moving `start`, and the loop would
    // not end.
    if (textToRemove.empty()) return std::string(text);
    std::string out;
    size_t start = 0;
    while (true) {
        size_t at = text.find(textToRemove, start);
        if (at == std::string_view::npos) break;
        out += text.substr(start, at - start);
        // Goes on behind the match in the input, so text joined up by a removal stays: removing
        // "ab" from "aabb" leaves "ab".
        start = at + textToRemove.size();
    }
    out += text.substr(start);
    return out;
}

std::string StringExtension::StringValue(int value) { return fmt::format("{}", value); }
std::string StringExtension::StringValue(float value) { return fmt::format("{}", value); }

std::string StringExtension::Capitalize(std::string_view text) {
    std::string out(text);
    bool wordStart = true;
    for (char& c : out) {
        bool letter = std::isalnum(static_cast<unsigned char>(c)) != 0;
        if (wordStart && letter) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Digits belong to a word, so "2nd place" becomes "2nd Place".
        wordStart = !letter;
    }
    return out;
}

std::string StringExtension::FormatKeyName(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string StringExtension::Truncate(std::string_view value, int maxChars) {
    if (maxChars <= 0 || value.empty()) return std::string(value);
    size_t bytes = 0;
    int chars = 0;
    while (bytes < value.size() && chars < maxChars) {
        bytes += Utf8Length(static_cast<unsigned char>(value[bytes]));
        ++chars;
    }
    // The count may step past the end when the last character is cut short. The dots come on top
    // of maxChars: "abcde" with 3 gives "abc...".
    if (bytes >= value.size()) return std::string(value);
    return std::string(value.substr(0, bytes)) + kEllipsis;
}
