/*
 * Turns a UTF-8 string into positioned lines of styled runs. LayoutText parses the string once
 * into code points with styles, and LayoutAt does the rest for one font size: it cuts the glyphs
 * into tokens at allowed break points, fills lines greedily, merges each line's pieces into runs
 * and truncates. Best fit repeats LayoutAt over the same glyphs at several sizes. Widths come from
 * MeasureText, which falls back to an estimate when there is no font.
 */
#include "engine/ui/text_layout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/render/fonts.h"

namespace engine {

namespace {

// ---- UTF-8 ----
uint32_t Decode(std::string_view s, size_t& i) {
    // Reads one code point at i, which must be below s.size(), and advances i by at least one byte
    // even on malformed input, so loops over it end.
    unsigned char c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + k]);
        // Stops at the byte that broke the sequence and leaves it to be read next: in E2 82 41 the
        // first two bytes give one U+FFFD and 41 is still read as A.
        if ((cc >> 6) != 2) {
            i += k;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += len;
    return cp;
}

void Encode(uint32_t cp, std::string& out) {
    // The size of the code point picks one to four bytes: U+0E01 takes the third branch and
    // becomes E0 B8 81.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// ---- character classes ----
bool IsSpace(uint32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }
bool IsCjk(uint32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}
bool IsThai(uint32_t c) { return c >= 0x0E00 && c <= 0x0E7F; }
// Thai marks and following vowels that never start a line.
bool ThaiNoBreakBefore(uint32_t c) {
    return c == 0x0E31 || (c >= 0x0E33 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E) || c == 0x0E30 || c == 0x0E32 ||
           c == 0x0E45;
}
// Thai leading vowels that never end a line.
bool ThaiNoBreakAfter(uint32_t c) { return c >= 0x0E40 && c <= 0x0E44; }
// Closing punctuation that never starts a line.
bool NoBreakBefore(uint32_t c) {
    switch (c) {
        case 0x3001:
        case 0x3002:
        case 0xFF0C:
        case 0xFF0E:
        case 0xFF01:
        case 0xFF1F:
        case 0xFF1A:
        case 0xFF1B:
        case 0xFF09:
        case 0x300D:
        case 0x300F:
        case 0x3011:
        case 0x30FC:
        case ',':
        case '.':
        case '!':
        case '?':
        case ':':
        case ';':
        case ')':
            return true;
        default:
            return false;
    }
}
// Says whether a line may end after a and start with b. The order of the tests matters: closing
// punctuation is refused first, even after a space. Breaks come after a run of spaces and not
// before it, so the spaces stay at the end of the earlier line, where the layout can drop them.
bool BreakBetween(uint32_t a, uint32_t b) {
    if (NoBreakBefore(b)) return false;
    if (IsSpace(a) && !IsSpace(b)) return true;
    if (IsCjk(a) || IsCjk(b)) return !IsSpace(b);
    if (IsThai(b) && IsThai(a)) return !ThaiNoBreakBefore(b) && !ThaiNoBreakAfter(a);
    if (IsThai(a) != IsThai(b)) return !IsSpace(b) && !ThaiNoBreakBefore(b) && !ThaiNoBreakAfter(a);
    return false;
}

// ---- rich text ----
struct Style {
    bool bold = false;
    bool hasColor = false;
    Color color;
    // The colour of an uncoloured style is ignored, so a leftover value does not split a run.
    bool operator==(const Style& o) const {
        return bold == o.bold && hasColor == o.hasColor && (!hasColor || color == o.color);
    }
};

struct Glyph {
    uint32_t cp;
    Style style;
};

bool NamedColor(std::string_view name, Color& out) {
    struct N {
        const char* n;
        Color c;
    };
    static const N kNames[] = {
        {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},      {"lime", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},          {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},
        {"yellow", {1, 1, 0, 1}},        {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}},
        {"purple", {0.5f, 0, 0.5f, 1}}};
    for (auto& k : kNames)
        if (name == k.n) {
            out = k.c;
            return true;
        }
    return false;
}

// Recognises a tag at s[i] ('<'); returns its length, or 0 when it is not one of ours.
size_t ParseTag(std::string_view s, size_t i, std::vector<Style>& stack) {
    size_t close = s.find('>', i);
    if (close == std::string_view::npos) return 0;
    std::string_view tag = s.substr(i + 1, close - i - 1);
    // An opening tag pushes a copy of the current style with one thing changed, so nested tags add
    // up.
    Style top = stack.back();
    if (tag == "b") {
        top.bold = true;
        stack.push_back(top);
        return close - i + 1;
    }
    if (tag.substr(0, 6) == "color=") {
        std::string value(tag.substr(6));
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        Color c;
        if ((!value.empty() && value[0] == '#' && Color::TryParseHtml(value.c_str(), c)) || NamedColor(value, c)) {
            top.hasColor = true;
            top.color = c;
            stack.push_back(top);
            return close - i + 1;
        }
        return 0;
    }
    // The bottom entry is the plain style and is never popped, which keeps stack.back() valid. A
    // closing tag with nothing open returns 0 and is shown as written.
    if ((tag == "/b" || tag == "/color") && stack.size() > 1) {
        stack.pop_back();
        return close - i + 1;
    }
    return 0;
}

std::vector<Glyph> Parse(std::string_view text, bool rich) {
    std::vector<Glyph> out;
    out.reserve(text.size());
    std::vector<Style> stack{Style{}};
    size_t i = 0;
    while (i < text.size()) {
        // When ParseTag returns 0, the '<' falls through and is decoded like any other character.
        if (rich && text[i] == '<') {
            if (size_t n = ParseTag(text, i, stack)) {
                i += n;
                continue;
            }
        }
        uint32_t cp = Decode(text, i);
        // Dropped so that a CR LF pair makes one line break, from the LF.
        if (cp == '\r') continue;
        out.push_back({cp, stack.back()});
    }
    return out;
}

// ---- measuring ----
float Estimate(std::string_view s, int size) {
    // A full em for CJK and 0.55 em for the rest: "ab" at size 20 comes to 22.
    float w = 0;
    for (size_t i = 0; i < s.size();) {
        uint32_t cp = Decode(s, i);
        w += size * (IsCjk(cp) ? 1.0f : 0.55f);
    }
    return w;
}

struct Piece {
    std::string text;
    int family;
    Style style;
    float width;
};

// The unit of wrapping, with no break point inside unless SplitToken cuts it. A token without
// pieces stands for a newline with nothing before it, which is how empty lines survive.
struct Token {
    std::vector<Piece> pieces;
    float width = 0;          // including trailing spaces
    float trailingSpace = 0;  // width of the trailing spaces
    bool newline = false;     // a forced break after this token
};

struct Metrics {
    float ascent, descent, lineSkip;
};

Metrics FontMetrics(int family, int size, bool bold) {
    // SDL_ttf gives the descent as a negative number, hence the sign. With no font, fixed shares
    // of the size stand in.
    if (TTF_Font* f = Fonts::Get(family, size, bold))
        return {static_cast<float>(TTF_FontAscent(f)), static_cast<float>(-TTF_FontDescent(f)),
                static_cast<float>(TTF_FontLineSkip(f))};
    return {size * 0.8f, size * 0.2f, size * 1.15f};
}

int FamilyOf(uint32_t cp, int primary, int current) {
    // Keeping the current font here stops a space or digit inside CJK text from splitting the run.
    if (current >= 0 && (cp < 0x80 || IsSpace(cp))) return current;  // every font has ASCII
    int f = Fonts::FamilyFor(cp, primary);
    return f < 0 ? 0 : f;
}

std::vector<Token> Tokenize(const std::vector<Glyph>& glyphs, int primary, int size, bool baseBold) {
    std::vector<Token> tokens;
    Token cur;
    // Kept across tokens, so ASCII after a break goes on in the font of the text before it. The
    // starting -1 makes the first character choose for itself.
    int currentFamily = -1;
    auto addCp = [&](const Glyph& g) {
        int fam = FamilyOf(g.cp, primary, currentFamily);
        currentFamily = fam;
        if (cur.pieces.empty() || cur.pieces.back().family != fam || !(cur.pieces.back().style == g.style))
            cur.pieces.push_back({{}, fam, g.style, 0});
        Encode(g.cp, cur.pieces.back().text);
    };
    auto finish = [&](bool newline) {
        cur.newline = newline;
        for (auto& p : cur.pieces) {
            p.width = MeasureText(p.text, p.family, size, baseBold || p.style.bold);
            cur.width += p.width;
        }
        // Trailing spaces: measured on their own so a line can drop them at its end.
        if (!cur.pieces.empty()) {
            const Piece& last = cur.pieces.back();
            size_t n = last.text.size();
            while (n > 0 && (last.text[n - 1] == ' ' || last.text[n - 1] == '\t')) --n;
            // Only the last piece is looked at, and only for plain spaces and tabs; an ideographic
            // space counts as visible width.
            if (n < last.text.size())
                cur.trailingSpace = MeasureText(last.text.substr(n), last.family, size, baseBold || last.style.bold);
        }
        tokens.push_back(std::move(cur));
        cur = Token{};
    };
    for (size_t i = 0; i < glyphs.size(); ++i) {
        if (glyphs[i].cp == '\n') {
            finish(true);
            continue;
        }
        addCp(glyphs[i]);
        // Text right before a newline is left for the newline to close. Closing it here would put
        // an empty token last on the line, and the width of its trailing spaces would no longer be
        // dropped.
        if (i + 1 < glyphs.size() && glyphs[i + 1].cp != '\n' && BreakBetween(glyphs[i].cp, glyphs[i + 1].cp))
            finish(false);
    }
    if (!cur.pieces.empty()) finish(false);
    return tokens;
}

// Splits a token wider than `width` into tokens that fit, character by character.
std::vector<Token> SplitToken(const Token& t, float width, int size, bool baseBold) {
    // Adds one character at a time and measures the whole piece again, so kerning is counted. With
    // a width of 30 and letters 12 wide, "abcde" becomes "ab", "cd" and "e".
    std::vector<Token> out;
    Token cur;
    for (const Piece& p : t.pieces) {
        for (size_t i = 0; i < p.text.size();) {
            size_t start = i;
            Decode(p.text, i);
            std::string ch = p.text.substr(start, i - start);
            if (cur.pieces.empty() || cur.pieces.back().family != p.family || !(cur.pieces.back().style == p.style))
                cur.pieces.push_back({{}, p.family, p.style, 0});
            std::string trial = cur.pieces.back().text + ch;
            float before = cur.width - cur.pieces.back().width;
            float w = MeasureText(trial, p.family, size, baseBold || p.style.bold);
            // A part is closed only if it already holds text, so a character wider than the line
            // still gets a part of its own and the loop moves on.
            if (before + w > width && (cur.pieces.size() > 1 || !cur.pieces.back().text.empty())) {
                // Drops the piece that was just opened for a new font or style and received no
                // text.
                if (cur.pieces.back().text.empty()) cur.pieces.pop_back();
                out.push_back(std::move(cur));
                cur = Token{};
                cur.pieces.push_back(
                    {ch, p.family, p.style, MeasureText(ch, p.family, size, baseBold || p.style.bold)});
                cur.width = cur.pieces.back().width;
                continue;
            }
            cur.pieces.back().text = trial;
            cur.width = before + w;
            cur.pieces.back().width = w;
        }
    }
    // Only the last part inherits the forced break and the trailing space, since both belong to
    // the token's end.
    if (!cur.pieces.empty()) {
        cur.newline = t.newline;
        cur.trailingSpace = t.trailingSpace;
        out.push_back(std::move(cur));
    }
    return out;
}

TextLayout LayoutAt(const std::vector<Glyph>& glyphs, const TextSettings& s, int size) {
    TextLayout layout;
    layout.fontSize = size;
    if (glyphs.empty()) return layout;
    int primary = s.family >= 0 ? s.family : Fonts::PrimaryFamily();
    std::vector<Token> tokens = Tokenize(glyphs, primary, size, s.bold);
    // Without wrapping the limit is just a huge number, so the loop below serves both modes.
    float maxWidth = s.wrap ? std::max(1.0f, s.width) : 1e9f;

    // Greedy lines.
    std::vector<std::vector<Token>> lines(1);
    float lineWidth = 0;
    for (size_t ti = 0; ti < tokens.size(); ++ti) {
        Token& t = tokens[ti];
        float visible = t.width - t.trailingSpace;
        if (!lines.back().empty() && lineWidth + visible > maxWidth) {
            lines.emplace_back();
            lineWidth = 0;
        }
        // Splitting starts on an empty line: the check above has already moved a long word off a
        // line in use.
        if (lines.back().empty() && visible > maxWidth && s.wrap) {
            auto parts = SplitToken(t, maxWidth, size, s.bold);
            for (size_t k = 0; k < parts.size(); ++k) {
                if (k > 0) {
                    lines.emplace_back();
                    lineWidth = 0;
                }
                lineWidth += parts[k].width;
                bool nl = parts[k].newline;
                lines.back().push_back(std::move(parts[k]));
                if (nl && k + 1 == parts.size()) {
                    lines.emplace_back();
                    lineWidth = 0;
                }
            }
            continue;
        }
        lineWidth += t.width;
        bool nl = t.newline;
        lines.back().push_back(std::move(t));
        // The next line is opened at once, so text that ends in a newline keeps an empty last
        // line.
        if (nl) {
            lines.emplace_back();
            lineWidth = 0;
        }
    }
    if (lines.size() > 1 && lines.back().empty() && !tokens.empty() && !tokens.back().newline) lines.pop_back();

    Metrics base = FontMetrics(primary, size, s.bold);
    float y = 0;
    for (auto& tl : lines) {
        TextLine line;
        // The main font sets the least ascent and skip, which also gives empty lines their height.
        // Fallback fonts can only raise them.
        float ascent = base.ascent, skip = base.lineSkip;
        for (auto& t : tl)
            for (auto& p : t.pieces) {
                if (p.family == primary) continue;
                Metrics m = FontMetrics(p.family, size, s.bold || p.style.bold);
                ascent = std::max(ascent, m.ascent);
                skip = std::max(skip, m.lineSkip);
            }
        // Merge the pieces of the line into runs of one style and font.
        for (size_t k = 0; k < tl.size(); ++k) {
            for (auto& p : tl[k].pieces) {
                if (!line.runs.empty() && line.runs.back().family == p.family &&
                    line.runs.back().bold == (s.bold || p.style.bold) &&
                    line.runs.back().hasColor == p.style.hasColor &&
                    (!p.style.hasColor || line.runs.back().color == p.style.color)) {
                    line.runs.back().text += p.text;
                } else {
                    TextRun run;
                    run.text = p.text;
                    run.family = p.family;
                    run.bold = s.bold || p.style.bold;
                    run.hasColor = p.style.hasColor;
                    run.color = p.style.color;
                    line.runs.push_back(std::move(run));
                }
            }
        }
        float x = 0;
        for (auto& run : line.runs) {
            run.x = x;
            // Measured again on the joined text, because widths taken piece by piece can add up
            // differently through kerning and rounding.
            run.width = MeasureText(run.text, run.family, size, run.bold);
            x += run.width;
        }
        float trailing = tl.empty() ? 0 : tl.back().trailingSpace;
        line.width = std::max(0.0f, x - trailing);
        line.top = y;
        line.ascent = ascent;
        // With a skip of 23 and a spacing of 1, the line tops are 0, 23 and 46.
        line.height = skip * s.lineSpacing;
        y += line.height;
        layout.width = std::max(layout.width, line.width);
        layout.lines.push_back(std::move(line));
    }
    if (s.truncate && s.height > 0) {
        size_t keep = 0;
        for (auto& l : layout.lines)
            if (l.top + l.height <= s.height + 0.01f) ++keep;
        keep = std::max<size_t>(keep, 1);
        if (keep < layout.lines.size()) {
            layout.lines.resize(keep);
            layout.truncated = true;
        }
    }
    layout.height = layout.lines.empty() ? 0 : layout.lines.back().top + layout.lines.back().height;
    // Taken again because the widest line may have been cut.
    layout.width = 0;
    for (auto& l : layout.lines) layout.width = std::max(layout.width, l.width);
    return layout;
}

bool Fits(const TextLayout& l, const TextSettings& s) {
    if (l.truncated) return false;
    if (s.height > 0 && l.height > s.height + 0.01f) return false;
    // Matters with wrapping too, as a single character can be wider than the line.
    return l.width <= s.width + 0.01f;
}

}  // namespace

float MeasureText(std::string_view utf8, int family, int size, bool bold) {
    if (utf8.empty()) return 0;
    TTF_Font* f = Fonts::Get(family, size, bold);
    if (!f) return Estimate(utf8, size);
    // SDL_ttf needs a terminated string, which a view does not promise.
    std::string s(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return Estimate(utf8, size);
    return static_cast<float>(w);
}

// Uses the same Parse as the layout, so unknown tags stay and carriage returns go, as they do when
// drawn.
std::string StripRichText(std::string_view text) {
    std::string out;
    for (const Glyph& g : Parse(text, true)) Encode(g.cp, out);
    return out;
}

TextLayout LayoutText(const TextSettings& s) {
    std::vector<Glyph> glyphs = Parse(s.text, s.richText);
    if (!s.bestFit) return LayoutAt(glyphs, s, std::clamp(s.fontSize, 1, 512));
    // The two bounds may come in either order; fontSize plays no part in best fit.
    int lo = std::clamp(std::min(s.minSize, s.maxSize), 1, 512),
        hi = std::clamp(std::max(s.minSize, s.maxSize), 1, 512);
    TextSettings trial = s;
    trial.truncate = false;
    TextLayout best = LayoutAt(glyphs, trial, lo);
    // Not even the smallest size fits, so it is used with the caller's own truncation.
    if (!Fits(best, s)) return LayoutAt(glyphs, s, lo);
    // The largest size that fits; sizes that fit form a prefix, so bisect.
    while (lo < hi) {
        // Between 10 and 40 the first try is 25. Rounding up makes each step shrink the range:
        // with 24 and 25 left it tries 25, where rounding down would try 24 for ever.
        int mid = (lo + hi + 1) / 2;
        TextLayout l = LayoutAt(glyphs, trial, mid);
        if (Fits(l, s)) {
            lo = mid;
            best = std::move(l);
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

}  // namespace engine
