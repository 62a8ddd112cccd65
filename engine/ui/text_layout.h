// Text layout: rich-text parsing, font choice per character, measuring, wrapping and best fit.
// Rich text (when enabled) understands <b>...</b> and <color=#rrggbb>...</color> (also #rrggbbaa and
// a few colour names); anything else is shown as written. Lines break at spaces, between CJK characters
// and between Thai syllables, and inside a word only when the word alone is wider than the line.
//   engine::TextSettings s;
//   s.text = "Hello <color=#ff0000>world</color>";
//   s.fontSize = 40; s.width = 300; s.height = 200;
//   engine::TextLayout layout = engine::LayoutText(s);
//   layout.lines.size(); layout.height;
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct TextSettings {
    std::string_view text;
    bool richText = true;
    int fontSize = 14;
    bool bold = false;
    int family = -1;  // a family of engine::Fonts; -1: the current language's
    float width = 0, height = 0;
    bool wrap = true;      // false: lines grow past the width
    bool truncate = true;  // drop lines below the height (the first line always stays)
    float lineSpacing = 1;
    bool bestFit = false;
    int minSize = 10, maxSize = 40;
};

struct TextRun {
    std::string text;  // UTF-8
    int family = 0;
    bool bold = false;
    bool hasColor = false;
    Color color;
    float x = 0;  // from the line's start
    float width = 0;
};

struct TextLine {
    std::vector<TextRun> runs;
    float width = 0;  // without trailing spaces
    float top = 0;    // from the block's top, downwards
    float height = 0;
    float ascent = 0;  // baseline below the line's top
};

struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0;   // widest line
    float height = 0;  // all kept lines
    int fontSize = 0;  // the size used (best fit may shrink it)
    bool truncated = false;
};

/// Lays out `settings.text`. Works without fonts too (estimated widths), so headless layout never fails.
TextLayout LayoutText(const TextSettings& settings);
/// The text with rich-text tags removed (what a player reads).
std::string StripRichText(std::string_view text);
/// Width of one styled piece of text at `size` pixels.
float MeasureText(std::string_view utf8, int family, int size, bool bold);

}  // namespace engine
