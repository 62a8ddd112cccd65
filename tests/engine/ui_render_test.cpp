/*
 * Draws a small UI with the software renderer and checks what comes out. Most tests capture the
 * screen into a texture and compare single pixels at points chosen to lie inside one shape, in an
 * overlap or just outside an edge. The capture's rows run from the top down while UI positions run
 * upwards, so `At` flips y: logical (15, 15) is read from row 176. The last test looks at the draw
 * list instead, because whether two texts share a texture can't be seen in the pixels.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/render/fonts.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "engine/render/screen_capture.h"
#include "engine/render/texture.h"
#include "engine/time/frame_loop.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"

namespace {

using engine::Color;
using engine::Vec2;

// A 108 x 192 logical screen drawn 1:1, so logical pixels are output pixels.
class UiRenderTest : public ::testing::Test {
protected:
    // The logical size and the renderer's size have to match for the 1:1 mapping that the pixel
    // checks rely on. If the renderer can't start, the ASSERT ends SetUp early and gtest skips the
    // test body, so no test runs with a null root_.
    void SetUp() override {
        engine::ResetEngine();
        engine::Screen::SetLogicalSize(108, 192);
        ASSERT_TRUE(engine::Graphics::InitSoftware(108, 192));
        auto& ui = engine::GameObject::CreateUI("UI");
        ui.AddComponent<engine::Canvas>();
        root_ = ui.rectTransform();
    }
    // The renderer goes down before the objects are reset, and Screen::Reset comes last so that
    // the 108 x 192 size doesn't carry over into other tests.
    void TearDown() override {
        engine::Graphics::Shutdown();
        engine::ResetEngine();
        engine::Screen::Reset();
    }
    // Anchors and pivot sit at the bottom-left, so `pos` is the box's lower left corner in pixels
    // when the parent is the canvas root.
    engine::Image& Box(engine::Transform* parent, Vec2 pos, Vec2 size, Color c) {
        auto& go = engine::GameObject::CreateUI("box", parent);
        auto& rt = *go.rectTransform();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.pivot = {0, 0};
        rt.anchoredPosition = pos;
        rt.sizeDelta = size;
        auto& img = go.AddComponent<engine::Image>();
        img.SetColor(c);
        return img;
    }
    // Colour at logical (x, y), y up.
    Color At(const std::shared_ptr<engine::Texture>& shot, int x, int y) { return shot->GetPixel(x, 191 - y); }
    engine::RectTransform* root_ = nullptr;
};

// Alpha is not compared. The tolerance of 0.03 is between 7 and 8 steps of an 8-bit channel.
void Near(Color got, Color want, const char* where) {
    EXPECT_NEAR(got.r, want.r, 0.03f) << where;
    EXPECT_NEAR(got.g, want.g, 0.03f) << where;
    EXPECT_NEAR(got.b, want.b, 0.03f) << where;
}

TEST_F(UiRenderTest, LaterSiblingsDrawOverEarlierOnesAndCanvasesBySortOrder) {
    Box(root_, {10, 10}, {40, 40}, Color::red());
    Box(root_, {30, 30}, {40, 40}, Color::green());
    auto& top = engine::GameObject::CreateUI("Top");
    top.AddComponent<engine::Canvas>().SetSortingOrder(5);
    Box(top.rectTransform(), {60, 60}, {30, 30}, Color::blue());
    // Created last and as large as the screen, this canvas would hide everything if creation order
    // decided; its order of -1 has to put it at the back.
    auto& under = engine::GameObject::CreateUI("Under");
    under.AddComponent<engine::Canvas>().SetSortingOrder(-1);
    Box(under.rectTransform(), {0, 0}, {108, 192}, Color::white());
    auto shot = engine::ScreenCapture::CaptureToTexture();
    ASSERT_TRUE(shot);
    Near(At(shot, 15, 15), Color::red(), "first sibling");
    // Red covers 10 to 50 on both axes and green 30 to 70, so (40, 40) is in both boxes and shows
    // which one was drawn later. In the same way (65, 65) is in both green and blue.
    Near(At(shot, 40, 40), Color::green(), "second sibling on top");
    Near(At(shot, 65, 65), Color::blue(), "higher canvas");
    Near(At(shot, 100, 5), Color::white(), "lower canvas under everything");
}

TEST_F(UiRenderTest, FillsSlicesGroupsAndMasks) {
    auto& h = Box(root_, {0, 150}, {100, 20}, Color::red());
    h.SetType(engine::Image::Type::Filled);
    h.SetFillMethod(engine::Image::FillMethod::Horizontal);
    // 30 percent of 100 pixels fills x from 0 to 30, so the points at x 10 and x 50 fall on either
    // side of the edge.
    h.SetFillAmount(0.3f);
    auto& radial = Box(root_, {0, 60}, {80, 80}, Color::green());
    radial.SetType(engine::Image::Type::Filled);
    radial.SetFillMethod(engine::Image::FillMethod::Radial360);
    // The box spans 0 to 80 by 60 to 140, so its centre is at x 40 and the points at x 20 and 60
    // test one half each.
    radial.SetFillAmount(0.5f);  // clockwise from the bottom: the left half
    auto& faded = Box(root_, {0, 0}, {40, 40}, Color::white());
    faded.gameObject().AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
    auto& mask = Box(root_, {60, 0}, {20, 20}, Color::black());
    mask.gameObject().AddComponent<engine::RectMask>();
    // Relative to the mask this box starts at -10, so it covers x 50 to 90 on screen while the
    // mask covers 60 to 80. The point (85, 10) is therefore inside the box but must be clipped.
    Box(&mask.rectTransform(), {-10, -10}, {40, 40}, Color::yellow());

    auto shot = engine::ScreenCapture::CaptureToTexture();
    ASSERT_TRUE(shot);
    // No box reaches x 105, so this reads the plain background, and the test needn't know its
    // colour.
    Color bg = At(shot, 105, 100);
    Near(At(shot, 10, 160), Color::red(), "filled part");
    Near(At(shot, 50, 160), bg, "unfilled part");
    Near(At(shot, 20, 100), Color::green(), "radial left half");
    Near(At(shot, 60, 100), bg, "radial right half");
    Color half = At(shot, 20, 20);
    // White at half alpha over the background gives 0.5 * 1 + 0.5 * bg, which is (1 + bg) / 2.
    EXPECT_NEAR(half.r, (1 + bg.r) / 2, 0.03f);
    Near(At(shot, 70, 10), Color::yellow(), "inside the mask");
    Near(At(shot, 85, 10), bg, "clipped outside the mask");
}

TEST_F(UiRenderTest, TextDrawsInItsColour) {
    auto& go = engine::GameObject::CreateUI("Label", root_);
    go.rectTransform()->sizeDelta = {100, 60};
    auto& t = go.AddComponent<engine::Text>();
    t.SetText("\u2588\u2588");  // full blocks: solid ink
    t.SetFontSize(40);
    t.SetColor(Color::green());
    t.SetAlignment(engine::TextAnchor::MiddleCenter);
    auto shot = engine::ScreenCapture::CaptureToTexture();
    ASSERT_TRUE(shot);
    int greenPixels = 0;
    // The ranges are the label's own rect: 100 x 60 centred on the 108 x 192 screen.
    for (int y = 66; y < 126; ++y)
        for (int x = 4; x < 104; ++x) {
            Color c = At(shot, x, y);
            // Adds 1 for a nearly pure green pixel; blended edge pixels don't count. The bound of
            // 300 is a twentieth of the 6000 pixels scanned.
            greenPixels += c.g > 0.9f && c.r < 0.1f;
        }
    EXPECT_GT(greenPixels, 300);
}

// Texts showing the same string at the same size and weight draw one shared picture, each in its own colour;
// another size, weight or string has its own, and a new font list draws them all again.
TEST_F(UiRenderTest, TextsSharePicturesOnlyWhenDrawnAlike) {
    struct Case {
        const char* text;
        int size;
        bool bold;
        Color color;
    };
    // The first entry is the reference, and the others differ from it in one thing each: colour,
    // size, weight, string. The checks below use these positions, such as q[3] for the bold text.
    const Case cases[] = {{"12", 20, false, Color::red()},
                          {"12", 20, false, Color::green()},
                          {"12", 24, false, Color::red()},
                          {"12", 20, true, Color::red()},
                          {"13", 20, false, Color::red()}};
    float y = 0;
    for (const Case& c : cases) {
        auto& go = engine::GameObject::CreateUI("Label", root_);
        auto& rt = *go.rectTransform();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        // Labels are stacked 30 units apart and end at 150, within the 192 high screen. Being
        // siblings they are drawn in creation order, so q[i] belongs to cases[i].
        rt.anchoredPosition = {0, y};
        rt.sizeDelta = {100, 30};
        y += 30;
        auto& t = go.AddComponent<engine::Text>();
        t.SetText(c.text);
        t.SetFontSize(c.size);
        t.SetFontStyle(c.bold ? engine::Text::FontStyle::Bold : engine::Text::FontStyle::Normal);
        t.SetColor(c.color);
    }
    // Builds a new draw list on each call, so the second call, after the font reload, sees the
    // redrawn pictures. Text is picked out by its texture's name.
    auto textQuads = [] {
        std::vector<engine::DrawCommand> out;
        for (const engine::DrawCommand& cmd : engine::Graphics::BuildDrawList(1).commands())
            if (cmd.texture && cmd.texture->name() == "text") out.push_back(cmd);
        return out;
    };
    std::vector<engine::DrawCommand> q = textQuads();
    ASSERT_EQ(q.size(), 5u);
    // Same texture but different command colours: the tint travels with the command and is not
    // part of the shared picture.
    EXPECT_EQ(q[0].texture, q[1].texture);
    EXPECT_NEAR(q[0].color.r, 1, 1e-6f);
    EXPECT_NEAR(q[1].color.g, 1, 1e-6f);
    EXPECT_NEAR(q[1].color.r, 0, 1e-6f);
    for (int i = 2; i < 5; ++i) {
        EXPECT_NE(q[i].texture, q[0].texture) << cases[i].text << " " << cases[i].size;
        // Compares the three variants with each other too, so the five texts must use exactly four
        // pictures.
        for (int j = 2; j < i; ++j) EXPECT_NE(q[i].texture, q[j].texture);
    }
    // The regular weight drawn with the bold font's file: a stale picture would keep the old width.
    int regularWidth = q[0].texture->width(), boldWidth = q[3].texture->width();
    // The check after the reload tells the fonts apart by width alone, so it would prove nothing
    // if both weights were equally wide.
    ASSERT_GT(boldWidth, regularWidth);
    std::string list = testing::TempDir() + "/fonts_bold_only.json";
    {
        FILE* f = fopen(list.c_str(), "w");
        fputs(R"({"families": [{"name": "latin", "regular": ["fonts/DejaVuSans-Bold.ttf",
              "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"]}], "default": "latin"})",
              f);
        // Closing the file writes out its buffered text, which has to happen before Reload reads
        // the list.
        fclose(f);
    }
    engine::Fonts::Reload(list);
    q = textQuads();
    ASSERT_EQ(q.size(), 5u);
    EXPECT_EQ(q[0].texture->width(), boldWidth);
    EXPECT_EQ(q[0].texture, q[1].texture);
    // Leaves the temporary list, so that tests run later in this process don't draw with it.
    engine::Fonts::Reload();
}

}  // namespace
