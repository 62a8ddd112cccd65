// The layout check on planted pages: each kind of fault it is to find (a text over a text or an icon, a text a
// bar hides, a row cut off at the top of a list, a button covering another, a stand-in for a missing picture)
// is found and named with both elements, and the look-alikes that are no fault (a label on its picture, what
// lies behind an opaque panel or a dialog's dim, a backdrop that takes the taps beside a window) are not.
#include "app/autoplay/layout_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/render/sprites.h"
#include "engine/time/frame_loop.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

using engine::Color;
using engine::Vec2;

class LayoutCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetEngine();
        engine::Sprites::RegisterAssetLoaders();
        auto& ui = engine::GameObject::CreateUI("UI");
        ui.AddComponent<engine::Canvas>();
        root = &ui;
        page = &Place(ui, "Page", {0, 0}, {1080, 1920});
    }
    void TearDown() override { engine::ResetEngine(); }

    /// A child of `parent` with its lower-left corner at `pos` (from the parent's lower-left corner).
    static engine::GameObject& Place(engine::GameObject& parent, const char* name, Vec2 pos, Vec2 size) {
        auto& go = engine::GameObject::CreateUI(name, &parent.transform());
        auto& rt = *go.rectTransform();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = pos;
        rt.sizeDelta = size;
        return go;
    }
    static engine::Text& Label(engine::GameObject& parent, const char* name, const char* text, Vec2 pos, Vec2 size) {
        auto& label = Place(parent, name, pos, size).AddComponent<engine::Text>();
        label.SetText(text);
        label.SetFontSize(40);
        label.SetAlignment(engine::TextAnchor::MiddleCenter);
        label.SetRaycastTarget(false);
        return label;
    }
    static engine::Image& Icon(engine::GameObject& parent, const char* name, Vec2 pos, Vec2 size,
                               const char* sprite = "icon_coin") {
        auto& image = Place(parent, name, pos, size).AddComponent<engine::Image>();
        image.SetSprite(engine::Sprites::Load(sprite));
        image.SetRaycastTarget(false);
        return image;
    }
    /// A plain panel (no picture), `alpha` opaque.
    static engine::Image& Panel(engine::GameObject& parent, const char* name, Vec2 pos, Vec2 size, float alpha,
                                bool takesTaps = false) {
        auto& image = Place(parent, name, pos, size).AddComponent<engine::Image>();
        image.SetColor({0.1f, 0.1f, 0.2f, alpha});
        image.SetRaycastTarget(takesTaps);
        return image;
    }
    static engine::GameObject& ButtonAt(engine::GameObject& parent, const char* name, Vec2 pos, Vec2 size) {
        engine::Image& image = Panel(parent, name, pos, size, 1, /*takesTaps=*/true);
        image.gameObject().AddComponent<engine::Button>();
        return image.gameObject();
    }

    std::vector<autoplay::LayoutIssue> Check() {
        engine::UISystem::UpdateCanvases();
        return autoplay::CheckLayout(*page, "Planted");
    }
    /// The findings' lines, "path: problem".
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (const autoplay::LayoutIssue& issue : Check()) out.push_back(issue.path + ": " + issue.problem);
        return out;
    }
    static std::string Joined(const std::vector<std::string>& lines) {
        std::string all;
        for (const std::string& l : lines) all += l + "\n";
        return all;
    }

    engine::GameObject* root = nullptr;
    engine::GameObject* page = nullptr;
};

TEST_F(LayoutCheckTest, ATextOverAnotherTextIsFoundWithBothNamed) {
    Label(*page, "Version", "Version 0.1.0", {600, 40}, {400, 60});
    Label(*page, "Hint", "Tap to continue", {560, 50}, {400, 60});
    // Side by side, clear of each other: nothing.
    Label(*page, "Left", "Left", {0, 500}, {300, 60});
    Label(*page, "Right", "Right", {320, 500}, {300, 60});
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u) << Joined(lines);
    EXPECT_EQ(lines[0].rfind("Hint: text \"Tap to continue\" lies over text \"Version 0.1.0\" at Version (", 0), 0u)
        << lines[0];
}

TEST_F(LayoutCheckTest, ATextOverTheEdgeOfAnIconIsFoundButALabelInsideItsPictureIsNot) {
    Icon(*page, "Avatar", {440, 1000}, {200, 200});
    Label(*page, "Name", "DarkMoon", {390, 960}, {300, 60});  // over the avatar's lower edge
    Icon(*page, "Badge", {100, 300}, {200, 200});
    Label(*page, "Count", "x5", {150, 370}, {100, 60});  // inside its badge
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u) << Joined(lines);
    EXPECT_NE(lines[0].find("Name: text \"DarkMoon\" lies over icon 'icon_coin' at Avatar"), std::string::npos)
        << lines[0];
}

TEST_F(LayoutCheckTest, AnIconOverATextIsFoundFromEitherSide) {
    engine::GameObject& button = Place(*page, "Confirm", {300, 600}, {400, 120});
    Label(button, "Text", "Confirm", {0, 0}, {400, 120});
    // The tutorial's hand, outside the page, over the label.
    Icon(*root, "Hand", {440, 620}, {120, 160}, "tut_hand");
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u) << Joined(lines);
    EXPECT_NE(lines[0].find("Confirm/Text: text \"Confirm\" lies under icon 'tut_hand' at Hand"), std::string::npos)
        << lines[0];
}

TEST_F(LayoutCheckTest, WhatShowsThroughAPanelCountsAndWhatAPanelHidesDoesNot) {
    struct Case {
        float panelAlpha;
        bool found;
    } cases[] = {{0.5f, true}, {0.85f, true}, {0.95f, false}, {1.0f, false}};
    for (const Case& c : cases) {
        SetUp();
        Label(*page, "Under", "Play", {300, 300}, {400, 100});
        Panel(*page, "Window", {200, 200}, {600, 300}, c.panelAlpha);
        Label(*page, "Over", "Tap to continue", {300, 300}, {400, 100});
        auto lines = Lines();
        EXPECT_EQ(!lines.empty(), c.found) << "a panel of alpha " << c.panelAlpha << ":\n" << Joined(lines);
    }
}

TEST_F(LayoutCheckTest, BehindADialogsDimOnlyATextOverATextCounts) {
    Label(*page, "Play", "Play", {300, 300}, {400, 100});
    Icon(*page, "Enemy", {300, 800}, {200, 200});
    // A dialog above the page: a dim over the whole screen that still lets 20 % through, then its contents.
    engine::GameObject& dialog = Place(*root, "Dialog", {0, 0}, {1080, 1920});
    Panel(dialog, "Dim", {0, 0}, {1080, 1920}, 0.8f, /*takesTaps=*/true);
    Label(dialog, "Prompt", "Tap to continue", {300, 300}, {400, 100});
    Icon(dialog, "Pointer", {350, 850}, {100, 100}, "tut_hand");  // an icon over the dimmed icon: no matter
    Label(dialog, "Title", "Rewards", {300, 830}, {400, 100});    // a text over the dimmed icon: no matter
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u) << Joined(lines);
    EXPECT_NE(lines[0].find("Play: text \"Play\" lies under text \"Tap to continue\" at Dialog/Prompt"),
              std::string::npos)
        << lines[0];
}

TEST_F(LayoutCheckTest, ATextABarFromElsewhereHidesIsFound) {
    Label(*page, "Version", "Version 0.1.0", {600, 30}, {450, 60});
    Label(*page, "Title", "Landing", {300, 900}, {450, 60});
    // The footer, outside the page and over it: opaque, taking taps.
    engine::GameObject& footer = Place(*root, "Footer", {0, 0}, {1080, 200});
    Panel(footer, "Bar", {0, 0}, {1080, 200}, 0.95f, /*takesTaps=*/true);
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u) << Joined(lines);
    EXPECT_NE(lines[0].find("Version: text \"Version 0.1.0\" lies under panel at Footer/Bar"), std::string::npos)
        << lines[0];
}

TEST_F(LayoutCheckTest, ARowCutOffAtTheTopOfAListAtItsStartIsFound) {
    for (float offset : {0.0f, 60.0f}) {
        SetUp();
        engine::GameObject& view = Place(*page, "List", {100, 400}, {800, 570});
        view.AddComponent<engine::RectMask>();
        // Content no taller than the view: the list rests at its start.
        engine::GameObject& content = Place(view, "Content", {0, 0}, {800, 570});
        auto& scroll = view.AddComponent<engine::ScrollRect>();
        scroll.SetContent(content.rectTransform());
        scroll.SetViewport(view.rectTransform());
        scroll.SetHorizontal(false);
        // Rows of 130, 140 apart from the content's foot: with no offset the view's top (570) falls between the
        // fourth and the fifth row; 60 lower, across the fifth.
        const char* names[] = {"Row0", "Row1", "Row2", "Row3", "Row4", "Row5"};
        for (int i = 0; i < 6; ++i)
            Panel(content, names[i], {0, 10 + 140.0f * static_cast<float>(i) - offset}, {800, 130}, 1);
        auto lines = Lines();
        if (offset == 0) {
            EXPECT_TRUE(lines.empty()) << Joined(lines);
        } else {
            ASSERT_EQ(lines.size(), 1u) << Joined(lines);
            EXPECT_EQ(lines[0], "List/Content/Row4: row cut off at the top of the list List: 60 of its 130 px show");
        }
    }
}

TEST_F(LayoutCheckTest, AListScrolledDownMayShowPartOfTheRowAbove) {
    engine::GameObject& view = Place(*page, "List", {100, 400}, {800, 570});
    view.AddComponent<engine::RectMask>();
    // Content taller than the view, its foot at the view's foot: scrolled to its end, as a jump to a row
    // near the end leaves it.
    engine::GameObject& content = Place(view, "Content", {0, 0}, {800, 1000});
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.SetContent(content.rectTransform());
    scroll.SetViewport(view.rectTransform());
    scroll.SetHorizontal(false);
    const char* names[] = {"Row0", "Row1", "Row2", "Row3", "Row4", "Row5"};
    for (int i = 0; i < 6; ++i) Panel(content, names[i], {0, 10 + 140.0f * static_cast<float>(i) - 60}, {800, 130}, 1);
    ASSERT_LT(scroll.verticalNormalizedPosition(), 1.0f);
    auto lines = Lines();
    EXPECT_TRUE(lines.empty()) << Joined(lines);
}

TEST_F(LayoutCheckTest, AButtonCoveringPartOfAnotherIsFoundButABackdropOverThePageIsNot) {
    ButtonAt(*page, "Play", {300, 300}, {400, 150});
    ButtonAt(*page, "Close", {620, 400}, {120, 120});  // over Play's upper right corner
    ButtonAt(*page, "Shop", {100, 1200}, {300, 150});
    // A window opened over the page: its backdrop takes the taps beside it, over every button of the page.
    engine::GameObject& window = Place(*root, "Window", {0, 0}, {1080, 1920});
    ButtonAt(window, "Backdrop", {0, 0}, {1080, 1920});
    ButtonAt(window, "Ok", {400, 1100}, {300, 120});
    auto lines = Lines();
    std::vector<std::string> covers;
    for (const std::string& l : lines)
        if (l.find("button") != std::string::npos && l.find("cover") != std::string::npos) covers.push_back(l);
    ASSERT_EQ(covers.size(), 1u) << Joined(lines);
    EXPECT_EQ(covers[0], "Close: button covers part of button Play (80 x 50 px)");
}

// A dim that closes its own window when tapped beside it is reached there; a button whose centre a child
// button covers, with no room beside it, is not.
TEST_F(LayoutCheckTest, ABackdropIsReachedBesideItsOwnWindow) {
    struct Case {
        Vec2 windowPos, windowSize;
        bool found;
    } cases[] = {{{140, 300}, {800, 1200}, false}, {{0, 0}, {1080, 1600}, true}};
    for (const Case& c : cases) {
        SetUp();
        engine::GameObject& dim = ButtonAt(*page, "Dim", {0, 100}, {1080, 1600});
        ButtonAt(dim, "Window", c.windowPos, c.windowSize);
        auto lines = Lines();
        bool found = false;
        for (const std::string& l : lines) found |= l.rfind("Dim: button a tap cannot reach (Dim/Window", 0) == 0;
        EXPECT_EQ(found, c.found) << "a window of " << c.windowSize.x << " x " << c.windowSize.y << ":\n"
                                  << Joined(lines);
    }
}

TEST_F(LayoutCheckTest, AStandInForAMissingPictureIsFoundByItsAddress) {
    Icon(*page, "Unit", {100, 100}, {150, 150}, "icon_no_such_unit_1");
    Icon(*page, "Coin", {400, 100}, {150, 150}, "icon_coin");
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u) << Joined(lines);
    EXPECT_EQ(lines[0], "Unit: stand-in shows for the picture 'icon_no_such_unit_1'");
}

}  // namespace
