/*
 * Walks UTF-8 text one sequence at a time, with one strict decoder behind four loops that
 * validate, repair, escape or count. Each loop drops what it handled from the front of its view
 * until nothing is left. A decoded length of 0 marks a bad byte: validation stops there, while the
 * other loops consume that single byte and try again at the next.
 */
#include "engine/core/utf8.h"

#include <cstdint>
#include <cstdio>

namespace engine {

namespace {
/// The length of the well-formed sequence at the start of `s` (1 to 4) and its code point, or 0.
size_t SequenceAt(std::string_view s, uint32_t& codePoint) {
    auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    // Read without a size check, so the view must not be empty; every caller's loop tests that
    // first.
    const unsigned char c = b(0);
    if (c < 0x80) {
        codePoint = c;
        return 1;
    }
    size_t n;
    uint32_t cp;
    uint32_t min;
    if ((c & 0xE0) == 0xC0) {
        n = 2, cp = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3, cp = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4, cp = c & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (s.size() < n) return 0;
    for (size_t i = 1; i < n; ++i) {
        if ((b(i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i) & 0x3F);
    }
    // The bytes E0 80 AF decode to 0x2F, below the three-byte minimum 0x800, so this overlong
    // slash is refused.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    codePoint = cp;
    return n;
}
}  // namespace

bool IsValidUtf8(std::string_view text) {
    uint32_t cp;
    while (!text.empty()) {
        size_t n = SequenceAt(text, cp);
        if (n == 0) return false;
        text.remove_prefix(n);
    }
    return true;
}

std::string ReplaceInvalidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    uint32_t cp;
    while (!text.empty()) {
        size_t n = SequenceAt(text, cp);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            // Skipping just one byte keeps a good character that follows: E2 41 gives U+FFFD, then
            // A.
            n = 1;
        } else {
            out.append(text.data(), n);
        }
        text.remove_prefix(n);
    }
    return out;
}

std::string EscapeControl(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    char buf[8];
    uint32_t cp;
    while (!text.empty()) {
        size_t n = SequenceAt(text, cp);
        if (n == 0) {
            std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned char>(text[0]));
            out += buf;
            n = 1;
        } else if (cp == '\n') {
            out += "\\n";
        } else if (cp == '\r') {
            out += "\\r";
        } else if (cp == '\t') {
            out += "\\t";
        } else if (cp < 0x20 || cp == 0x7F) {
            std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned>(cp));
            out += buf;
        } else if (cp >= 0x80 && cp <= 0x9F) {
            // The pair C2 85 decodes to 0x85 and lands here, while a lone byte 85 is malformed and
            // became \x85 above.
            std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(cp));
            out += buf;
        } else {
            out.append(text.data(), n);
        }
        text.remove_prefix(n);
    }
    return out;
}

size_t Utf16Length(std::string_view text) {
    size_t units = 0;
    while (!text.empty()) {
        uint32_t codePoint = 0;
        size_t n = SequenceAt(text, codePoint);
        // The && test binds before the conditional, so U+1F600 adds 2 and a bad byte adds 1.
        units += n != 0 && codePoint > 0xFFFF ? 2 : 1;
        text.remove_prefix(n != 0 ? n : 1);
    }
    return units;
}

}  // namespace engine
