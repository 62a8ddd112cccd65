/*
 * Turns raw bytes and numbers into text that is legal inside JSON. The string writers walk their
 * input with one shared UTF-8 check, which gives the length of the sequence at a position, or 0
 * for bytes that form none. The number writers format without a locale and keep no state.
 */
#include "services/sdk/utils/json_text.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>

namespace {
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

/// The length of the valid UTF-8 sequence at `s[i]`, or 0 when the bytes there are not one.
size_t Utf8Length(std::string_view s, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    if (c < 0x80) return 1;
    size_t n = 0;
    uint32_t cp = 0;
    // C0 and C1 could only start overlong two-byte forms, so they are left out here and the range
    // check after the loop needs no case for n == 2.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    // Must come before the loop, which reads ahead without a bounds check; a sequence cut off by
    // the end of the text is invalid.
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        unsigned char d = byte(i + k);
        if ((d & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and ends as
        // 0x20AC.
        cp = (cp << 6) | (d & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not valid UTF-8.
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}
}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (size_t i = 0; i < text.size();) {
        size_t n = Utf8Length(text, i);
        if (n == 0) {
            out += kReplacement;
            // Moving on by one byte keeps a good character that follows a stray lead byte: E2 41
            // gives U+FFFD and then "A".
            ++i;
            continue;
        }
        if (n > 1) {
            std::string_view seq = text.substr(i, n);
            if (seq == "\xE2\x80\xA8")
                out += "\\u2028";
            else if (seq == "\xE2\x80\xA9")
                out += "\\u2029";
            else
                out += seq;
            i += n;
            continue;
        }
        char c = text[i++];
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                    out += fmt::format("\\u{:04x}", static_cast<unsigned char>(c));
                else
                    out += c;
        }
    }
    out += '"';
}

std::string JsonString(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    AppendJsonString(out, text);
    return out;
}

std::string ValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t n = Utf8Length(text, i);
        if (n == 0) {
            out += kReplacement;
            ++i;
        } else {
            out += text.substr(i, n);
            i += n;
        }
    }
    return out;
}

// Tested first because fmt would print "inf" or "nan", which are not JSON numbers.
std::string JsonFloat(float value) { return std::isfinite(value) ? fmt::format("{}", value) : "null"; }

std::string JsonDouble(double value) { return std::isfinite(value) ? fmt::format("{}", value) : "null"; }
