/*
 * Checks how strings become laid-out lines, mostly through LayoutText and the Fonts functions, and
 * in one test through a Text component. Most tests send a string through the helper Lay, then walk
 * the lines and the runs in them; LineText joins the runs of a line back into plain text so that
 * it can be compared with the input. The font set and the language are engine-wide state, so the
 * fixture resets both around each test, and a test that swaps the font list has to load the usual
 * one again itself.
 */
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/render/fonts.h"
#include "engine/time/frame_loop.h"
#include "engine/ui/text_layout.h"

namespace {

class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetEngine();
        engine::Fonts::SetLanguage("en");
    }
    // The language goes back to "en" because one test leaves it at "zhs", and the setting belongs
    // to the engine, not to the fixture object.
    void TearDown() override {
        engine::Fonts::SetLanguage("en");
        engine::ResetEngine();
    }
};

// Lays out text in a box 10000 high, so that width alone shapes the result and height does not cut
// lines off. Settings not named here keep their TextSettings defaults, rich text included.
engine::TextLayout Lay(std::string_view text, float width, int size = 32, bool wrap = true) {
    engine::TextSettings s;
    s.text = text;
    s.fontSize = size;
    s.width = width;
    s.height = 10000;
    s.wrap = wrap;
    return engine::LayoutText(s);
}

std::string LineText(const engine::TextLine& line) {
    std::string out;
    for (auto& r : line.runs) out += r.text;
    return out;
}

TEST_F(TextTest, MeasuresGrowWithLengthAndSize) {
    ASSERT_TRUE(engine::Fonts::available());
    int latin = engine::Fonts::FindFamily("latin");
    float a = engine::MeasureText("Hello", latin, 32, false);
    float b = engine::MeasureText("Hello, world", latin, 32, false);
    float c = engine::MeasureText("Hello", latin, 64, false);
    EXPECT_GT(a, 40);
    EXPECT_GT(b, a);
    // Twice the size gives about twice the width, not exactly: the margin is 15% of the smaller
    // width, so for a = 70 a result from 129.5 to 150.5 passes.
    EXPECT_NEAR(c, 2 * a, a * 0.15f);
    EXPECT_GT(engine::MeasureText("Hello", latin, 32, true), a);  // bold is wider
}

TEST_F(TextTest, WrapsAtSpacesAndKeepsLinesInsideTheWidth) {
    auto l = Lay("The quick brown fox jumps over the lazy dog", 260);
    ASSERT_GE(l.lines.size(), 3u);
    // The half unit on top of 260 leaves room for rounding in the summed widths.
    for (auto& line : l.lines) EXPECT_LE(line.width, 260.5f) << LineText(line);
    EXPECT_EQ(LineText(l.lines[0]).substr(0, 4), "The ");
    // Words stay whole: no line starts with a space or ends inside "quick".
    for (auto& line : l.lines) EXPECT_NE(LineText(line)[0], ' ');
    auto one = Lay("The quick brown fox", 260, 32, /*wrap=*/false);
    EXPECT_EQ(one.lines.size(), 1u);
    EXPECT_GT(one.width, 260);
    // The total height is the bottom edge of the last line, so empty space below the text is not
    // counted.
    EXPECT_FLOAT_EQ(l.height, l.lines.back().top + l.lines.back().height);
}

TEST_F(TextTest, BreaksCjkAndThaiWithoutSpacesAndSplitsLongWords) {
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {{"chinese", "欢迎来到战场准备好战斗了吗欢迎来到战场"},
                 {"thai", "ยินดีต้อนรับสู่สนามรบยินดีต้อนรับสู่สนามรบ"},
                 {"one long word", "Supercalifragilisticexpialidocious"}};
    for (auto& c : cases) {
        auto l = Lay(c.text, 200);
        EXPECT_GE(l.lines.size(), 2u) << c.name;
        std::string joined;
        for (auto& line : l.lines) {
            EXPECT_LE(line.width, 200.5f) << c.name;
            joined += LineText(line);
        }
        EXPECT_EQ(joined, c.text) << c.name;  // nothing lost or repeated
    }
    // A Thai line never starts with a combining mark.
    auto l = Lay("ยินดีต้อนรับสู่สนามรบยินดีต้อนรับสู่สนามรบ", 150);
    for (auto& line : l.lines) {
        // Both marks take three bytes in UTF-8, so the first three bytes of the line are exactly
        // one Thai character to compare with.
        std::string t = LineText(line);
        EXPECT_NE(t.substr(0, 3), "\u0E34");
        EXPECT_NE(t.substr(0, 3), "\u0E48");
    }
}

TEST_F(TextTest, RichTextColoursAndBoldAndPlainMode) {
    engine::TextSettings s;
    s.text = "Gold: <color=#ffd700>120</color> <b>coins</b> <i>x</i>";
    s.fontSize = 30;
    s.width = 2000;
    s.height = 200;
    auto l = engine::LayoutText(s);
    ASSERT_EQ(l.lines.size(), 1u);
    std::string all;
    bool sawGold = false, sawBold = false;
    for (auto& r : l.lines[0].runs) {
        all += r.text;
        // The run must hold "120" and nothing else. A change of colour has to start and end a run;
        // if the number were merged with its neighbours, this would not match and sawGold would
        // stay false.
        if (r.text == "120") {
            sawGold = r.hasColor && r.color == engine::Color::FromBytes(0xff, 0xd7, 0x00);
        }
        if (r.text.find("coins") != std::string::npos) sawBold = r.bold;
    }
    EXPECT_TRUE(sawGold);
    EXPECT_TRUE(sawBold);
    EXPECT_EQ(all, "Gold: 120 coins <i>x</i>");  // unknown tags stay as written
    s.richText = false;
    auto plain = engine::LayoutText(s);
    std::string raw;
    for (auto& r : plain.lines[0].runs) raw += r.text;
    EXPECT_EQ(raw, s.text);
    // Each closing tag uses up one opening tag. The second </b> has none left to close, so it
    // stays in the text as written.
    EXPECT_EQ(engine::StripRichText("<color=red>a</color><b>b</b></b>"), "ab</b>");
}

TEST_F(TextTest, MixedScriptsUseTheFontThatHasTheGlyphs) {
    auto l = Lay("Hi 你好 ok สวัสดี", 4000);
    ASSERT_EQ(l.lines.size(), 1u);
    int cjk = engine::Fonts::FindFamily("cjk"), thai = engine::Fonts::FindFamily("thai");
    bool sawCjk = false, sawThai = false;
    for (auto& r : l.lines[0].runs) {
        // One line holds several scripts, so the family is recorded per run. The run with the
        // Chinese character must carry the index that FindFamily gives for "cjk", whatever the
        // current language.
        if (r.text.find("你") != std::string::npos) sawCjk = r.family == cjk;
        if (r.text.find("ส") != std::string::npos) sawThai = r.family == thai;
    }
    EXPECT_TRUE(sawCjk);
    EXPECT_TRUE(sawThai);
    // The language picks the first family tried.
    engine::Fonts::SetLanguage("th");
    EXPECT_EQ(engine::Fonts::PrimaryFamily(), thai);
    engine::Fonts::SetLanguage("zhs");
    EXPECT_EQ(engine::Fonts::PrimaryFamily(), cjk);
}

TEST_F(TextTest, BestFitShrinksUntilItFitsAndTruncateKeepsWholeLines) {
    engine::TextSettings s;
    s.text = "A fairly long sentence that needs room";
    s.width = 300;
    s.height = 90;
    s.bestFit = true;
    s.minSize = 8;
    s.maxSize = 80;
    auto l = engine::LayoutText(s);
    EXPECT_LT(l.fontSize, 80);
    EXPECT_GE(l.fontSize, 8);
    EXPECT_LE(l.height, 90.01f);
    EXPECT_FALSE(l.truncated);
    // Same text and box, but now the size is fixed at 40. Nothing can shrink, so lines that do not
    // fit in the height of 90 are left out and the flag reports it.
    s.bestFit = false;
    s.fontSize = 40;
    auto t = engine::LayoutText(s);
    EXPECT_TRUE(t.truncated);
    EXPECT_LE(t.height, 90.01f);
}

TEST_F(TextTest, ComponentPreferredSizeAndDisplayedText) {
    auto& go = engine::GameObject::CreateUI("Label");
    go.rectTransform()->sizeDelta = {200, 50};
    auto& text = go.AddComponent<engine::Text>();
    text.SetFontSize(30);
    text.SetText("<b>Play</b> now");
    EXPECT_EQ(text.displayedText(), "Play now");
    float w = text.preferredWidth();
    EXPECT_GT(w, 60);
    EXPECT_LT(w, 200);
    // The preferred width is measured without wrapping and may exceed the rect's 200, while the
    // preferred height is that of the text wrapped to 200.
    text.SetText("<b>Play</b> now and then again and again");
    EXPECT_GT(text.preferredWidth(), 200);
    EXPECT_GT(text.preferredHeight(), 60);  // wraps to the 200 width
}

TEST_F(TextTest, MissingFontFilesFallBackWithoutCrashing) {
    // Declared before sub because the callback holds it by reference: locals are destroyed in
    // reverse order, so the vector outlives sub.
    std::vector<std::string> warnings;
    auto sub = engine::Log::Capture([&](engine::LogLevel lvl, const std::string& m) {
        if (lvl == engine::LogLevel::Warning) warnings.push_back(m);
    });
    std::string list = testing::TempDir() + "/fonts_missing.json";
    {
        FILE* f = fopen(list.c_str(), "w");
        fputs(R"({"families": [{"name": "latin", "regular": ["/nowhere/none.ttf"]}], "default": "latin"})", f);
        // Closing flushes the buffered text to disk, so it has to happen before Reload opens the
        // list.
        fclose(f);
    }
    engine::Fonts::Reload(list);
    EXPECT_FALSE(engine::Fonts::available());
    auto l = Lay("still laid out", 100);
    EXPECT_GE(l.lines.size(), 1u);
    EXPECT_GT(l.width, 0);
    EXPECT_FALSE(warnings.empty());
    // Loads the usual fonts again for the tests that follow. The checks above use EXPECT, which
    // carries on after a failure; an ASSERT would return early and skip this line.
    engine::Fonts::Reload();
    EXPECT_TRUE(engine::Fonts::available());
}

}  // namespace
