/*
 * Works a page of UI controls through SDL's event queue and checks how each control responds. For
 * each row of the case table the world is reset, BuildPage fills a new scene and a Page with
 * pointers to its controls, and the row's act pushes events through Events and runs frames that
 * read them. The row's check then looks at the Page. One window stays open for all rows, so
 * whatever a row leaves in the application flags is cleared before the next.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/input/finger.h"
#include "engine/platform/application.h"
#include "engine/platform/window.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "tests/support/harness.h"

namespace {

using engine::Vec2;

// The window shows the 1080 x 1920 screen at a third of its size (small enough for the dummy driver's
// 1024 x 768 desktop, which a window never outgrows): window points, top-left origin.
constexpr int kWindowW = 360, kWindowH = 640;
// Flips y, as the logical origin is at the bottom and the window's at the top: kButton {300, 1560}
// lands at window point (100, 120). Callers cut the result to whole points, and one point is 3
// logical units, so scroll distances can be off by a few units.
Vec2 AtWindow(Vec2 logical) { return {logical.x / 3, (1920 - logical.y) / 3}; }

struct Row : engine::RecyclingListCell {};
struct Rows : engine::Component, engine::IRecyclingListDelegate {
    // 100 rows of 100 units make 10000 units of content in a list 800 high, so no drag here
    // reaches the end.
    int GetNumberOfCells(engine::RecyclingList&) override { return 100; }
    float GetCellViewSize(engine::RecyclingList&, int) override { return 100; }
    engine::RecyclingListCell* GetCellView(engine::RecyclingList& list, int, int) override {
        return list.GetCellView("Row", [](engine::Transform& parent) -> engine::RecyclingListCell* {
            auto& go = engine::GameObject::CreateUI("Row", &parent);
            go.AddComponent<engine::Image>();
            return &go.AddComponent<Row>();
        });
    }
};

// What the scene holds, for the checks.
struct Page {
    int clicks = 0;
    // These point at components of the scene BuildPage makes. Each case gets its own Page, so no
    // pointer is carried into the next scene.
    engine::Toggle* toggle = nullptr;
    engine::Dropdown* dropdown = nullptr;
    engine::InputField* field = nullptr;
    engine::RecyclingList* list = nullptr;
};

// Logical places (bottom-left origin) of the controls.
constexpr Vec2 kButton{300, 1560}, kToggle{700, 1560}, kDropdown{300, 1250}, kField{800, 1250};
// The drop-down is 100 high around y 1250, so its bottom edge is at 1200. The third option spans
// 1080 down to 1020, and its middle is 1050.
constexpr Vec2 kThirdOption{300, 1200 - 60 * 2 - 30};  // options hang below the drop-down, 60 each
// The low start leaves room for a drag of 400 units, from 150 to 550, inside the list's 100 to
// 900.
constexpr Vec2 kListLow{500, 150}, kListMiddle{500, 500};

engine::GameObject& Ui(engine::Transform& parent, const char* name, Vec2 center, Vec2 size) {
    auto& go = engine::GameObject::CreateUI(name, &parent);
    auto& rt = *go.rectTransform();
    // Both anchors sit at the parent's bottom-left corner, so center can be given directly in
    // logical coordinates.
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.anchoredPosition = center;
    rt.sizeDelta = size;
    go.AddComponent<engine::Image>();
    return go;
}

engine::Text& Caption(engine::GameObject& parent) {
    auto& go = engine::GameObject::CreateUI("Text", &parent.transform());
    auto& t = go.AddComponent<engine::Text>();
    // The caption must not take the press meant for the control under it.
    t.SetRaycastTarget(false);
    return t;
}

// Built as a game page is: inside a scene build, under a canvas scaled to the reference screen.
void BuildPage(Page& page) {
    auto& ui = engine::GameObject::CreateUI("UI");
    ui.AddComponent<engine::Canvas>();
    // The reference equals the logical screen, so the sizes and places below are in the same units
    // as the constants above.
    ui.AddComponent<engine::CanvasScaler>().SetReferenceResolution({1080, 1920});
    auto& root = ui.transform();
    // The listener keeps a reference to page, so page has to outlive the frames run on this scene.
    Ui(root, "Button", kButton, {400, 120}).AddComponent<engine::Button>().onClick.AddListener([&page] {
        ++page.clicks;
    });
    page.toggle = &Ui(root, "Toggle", kToggle, {200, 120}).AddComponent<engine::Toggle>();
    // Starts on, so that a single click has to turn it off.
    page.toggle->SetIsOnWithoutNotify(true);
    auto& dd = Ui(root, "Dropdown", kDropdown, {400, 100});
    auto& caption = Caption(dd);
    page.dropdown = &dd.AddComponent<engine::Dropdown>();
    page.dropdown->SetCaptionText(&caption);
    page.dropdown->AddOptions({"Easy", "Normal", "Hard"});
    auto& field = Ui(root, "Field", kField, {400, 100});
    auto& text = Caption(field);
    page.field = &field.AddComponent<engine::InputField>();
    page.field->SetTextComponent(&text);
    auto& listGo = Ui(root, "List", {500, 500}, {800, 800});  // logical y 100..900
    page.list = &engine::RecyclingList::Build(listGo);
    // The delegate is set before ReloadData because it supplies the row count, sizes and cells.
    page.list->SetDelegate(&listGo.AddComponent<Rows>());
    page.list->ReloadData();
}

// Real SDL events, queued in SDL and read by the window back end at the start of the next frame.
class Events {
public:
    explicit Events(Uint32 windowId) : window_(windowId) {}
    void Down(Vec2 logical) { Button(SDL_MOUSEBUTTONDOWN, logical); }
    void Up(Vec2 logical) { Button(SDL_MOUSEBUTTONUP, logical); }
    // At a window point, which may lie outside the window.
    void UpAtWindow(int x, int y) { ButtonAt(SDL_MOUSEBUTTONUP, x, y); }
    void Move(Vec2 logical) {
        Vec2 w = AtWindow(logical);
        MoveAtWindow(static_cast<int>(w.x), static_cast<int>(w.y));
    }
    void MoveAtWindow(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = window_;
        // Motion reports the left button as held between Down and Up, as a real drag does.
        e.motion.state = held_ ? SDL_BUTTON_LMASK : 0;
        e.motion.x = x;
        e.motion.y = y;
        // The relative motion is taken from the previous point, so it has to be worked out before
        // lastX_ and lastY_ change.
        e.motion.xrel = x - lastX_;
        e.motion.yrel = y - lastY_;
        lastX_ = x, lastY_ = y;
        Push(e);
    }
    void Click(Vec2 logical) {  // as a quick real click arrives: both in one frame
        Down(logical);
        Up(logical);
    }
    void Text(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = window_;
        // Copies into the event's fixed buffer; longer text would be cut to fit and still end in a
        // null.
        SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
        Push(e);
    }
    // Pushes the press and the release together, so both are queued for the same frame.
    void Key(SDL_Keycode key) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.windowID = window_;
            e.key.keysym.sym = key;
            Push(e);
        }
    }
    void FocusLost() {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = window_;
        e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        Push(e);
        // No button release is pushed, yet later motion must no longer report a held button.
        held_ = false;
    }
    void Frames(int n) { testsupport::RunFrames(n); }

private:
    void Button(Uint32 type, Vec2 logical) {
        Vec2 w = AtWindow(logical);
        ButtonAt(type, static_cast<int>(w.x), static_cast<int>(w.y));
    }
    void ButtonAt(Uint32 type, int x, int y) {
        if (x != lastX_ || y != lastY_) MoveAtWindow(x, y);  // the pointer gets there first
        SDL_Event e{};
        e.type = type;
        e.button.windowID = window_;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        // Set after the move above, so the motion leading to a press reports no button and the
        // motion leading to a release still reports it.
        held_ = type == SDL_MOUSEBUTTONDOWN;
        Push(e);
    }
    // SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a negative
    // value on error. A failed assertion leaves only Push; the row goes on, but the test is marked
    // failed.
    static void Push(SDL_Event& e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    Uint32 window_;
    bool held_ = false;
    // Starts outside the window, so the first press at a point inside it is preceded by a motion
    // event.
    int lastX_ = -1, lastY_ = -1;
};

// The window back end over SDL's dummy video driver: no screen, but SDL's own event queue.
class WindowUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL picks its video driver when video starts, so the hint has to be set before the
        // window opens.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        testsupport::ResetWorld();
        engine::Application::ResetFlags();
        ASSERT_TRUE(engine::Window::Open({"window input test", kWindowW, kWindowH, false, false}));
        // Drops the events that opening the window queued, so that the first case reads only its
        // own.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        testsupport::ResetWorld();
        engine::Window::Close();
        engine::Application::ResetFlags();
    }
};

float Scrolled(const Page& p) { return p.list->scrollPosition(); }

// One row per thing a player does with the mouse and keyboard in the window.
struct Case {
    const char* name;
    // Checks that need a state between events are made inside act. A failed ASSERT there leaves
    // only act, and check still runs.
    std::function<void(Events&, Page&)> act;   // pushes events and runs frames
    std::function<void(const Page&)> check;
};

const Case kCases[] = {
    {"button click, down and up in one frame",
     [](Events& ev, Page&) {
         ev.Click(kButton);
         ev.Frames(2);
     },
     [](const Page& p) { EXPECT_EQ(p.clicks, 1); }},
    {"button pressed and released outside the window: no click",
     [](Events& ev, Page&) {
         ev.Down(kButton);
         ev.Frames(1);
         ev.MoveAtWindow(-30, 90);
         // The same point as the move before it, so no second motion is added.
         ev.UpAtWindow(-30, 90);
         ev.Frames(2);
     },
     [](const Page& p) { EXPECT_EQ(p.clicks, 0); }},
    {"toggle clicked off",
     [](Events& ev, Page&) {
         ev.Click(kToggle);
         ev.Frames(2);
     },
     [](const Page& p) { EXPECT_FALSE(p.toggle->isOn()); }},
    {"drop-down opened and its third option chosen",
     [](Events& ev, Page& p) {
         ev.Click(kDropdown);
         ev.Frames(2);
         // The options must be showing before the next click, or it would land on no option.
         ASSERT_TRUE(p.dropdown->isExpanded());
         ev.Click(kThirdOption);
         ev.Frames(2);
     },
     [](const Page& p) {
         EXPECT_EQ(p.dropdown->value(), 2);
         EXPECT_FALSE(p.dropdown->isExpanded());
     }},
    {"text typed into the field, one character taken back",
     [](Events& ev, Page&) {
         // The click gives the field the keyboard before any text arrives.
         ev.Click(kField);
         ev.Frames(2);
         // One accented letter in two UTF-8 bytes, so the result also shows that multi-byte text
         // comes through whole.
         ev.Text("H\xc3\xa9");
         ev.Text("ros");
         ev.Frames(1);
         ev.Key(SDLK_BACKSPACE);
         ev.Frames(2);
     },
     [](const Page& p) { EXPECT_EQ(p.field->text(), "H\xc3\xa9ro"); }},
    {"list dragged up and released with the last move",
     [](Events& ev, Page& p) {
         ev.Down(kListLow);
         for (int i = 1; i <= 5; ++i) {
             // The frame runs before each move, so the fifth move is still queued when the loop
             // ends and shares a frame with the release.
             ev.Frames(1);
             ev.Move(kListLow + Vec2{0, 80.0f * i});
         }
         ev.Up(kListLow + Vec2{0, 400});  // the release came with the last move, as X delivers it
         ev.Frames(1);
         // Taken in the frame of the release, to tell the distance dragged from the distance
         // coasted afterwards.
         float released = Scrolled(p);
         EXPECT_GE(released, 400 - 80 - 1);  // the first move is the drag threshold's
         ev.Frames(60);
         EXPECT_GT(Scrolled(p), released + 50);  // coasts on
     },
     [](const Page& p) { EXPECT_GT(Scrolled(p), 400); }},
    {"list dragged up, held still, then released",
     [](Events& ev, Page&) {
         ev.Down(kListLow);
         for (int i = 1; i <= 5; ++i) {
             ev.Frames(1);
             ev.Move(kListLow + Vec2{0, 80.0f * i});
         }
         // Holding still lets the drag's speed die away, so the release adds no coasting and the
         // list stays near 320.
         ev.Frames(36);
         ev.Up(kListLow + Vec2{0, 400});
         ev.Frames(60);
     },
     [](const Page& p) { EXPECT_NEAR(Scrolled(p), 400 - 80, 5); }},
    {"list dragged with every event in one frame",
     [](Events& ev, Page&) {
         ev.Down(kListLow);
         // The whole drag falls within one frame, and the list is expected to move by the same 320
         // without coasting, even after 60 frames. The tolerance of 5 covers the rounding to whole
         // window points.
         for (int i = 1; i <= 5; ++i) ev.Move(kListLow + Vec2{0, 80.0f * i});
         ev.Up(kListLow + Vec2{0, 400});
         ev.Frames(60);
     },
     [](const Page& p) { EXPECT_NEAR(Scrolled(p), 400 - 80, 5); }},
    {"list dragged out of the window and released there",
     [](Events& ev, Page&) {
         ev.Down(kListMiddle);
         for (int i = 1; i <= 4; ++i) {
             ev.Frames(1);
             ev.Move(kListMiddle + Vec2{0, 100.0f * i});
         }
         ev.Frames(1);
         // Window y 333 is logical 921, a little above the last move at 900. Counted from the
         // first move's window y of 440, that makes 107 points or 321 units, which passes the 300
         // checked below even before any coasting.
         ev.MoveAtWindow(-40, 333);
         ev.UpAtWindow(-40, 333);
         ev.Frames(60);
         ev.Click(kButton);  // the mouse is free again
         ev.Frames(2);
     },
     [](const Page& p) {
         EXPECT_GT(Scrolled(p), 300);
         EXPECT_FALSE(p.list->scrollRect()->isDragging());
         EXPECT_EQ(p.clicks, 1);
     }},
    {"list drag cancelled by focus loss",
     [](Events& ev, Page& p) {
         ev.Down(kListLow);
         for (int i = 1; i <= 3; ++i) {
             ev.Frames(1);
             ev.Move(kListLow + Vec2{0, 80.0f * i});
         }
         // Lets the third move take effect before the focus goes.
         ev.Frames(1);
         ASSERT_TRUE(p.list->scrollRect()->isDragging());
         ev.FocusLost();
         ev.Frames(1);
         EXPECT_FALSE(p.list->scrollRect()->isDragging());
         float kept = Scrolled(p);
         // The three moves end at window y 510 and the first one ended at 563. That is 53 points
         // or 159 units, hence the one unit given away.
         EXPECT_GE(kept, 240 - 80 - 1);
         ev.Move(kListLow + Vec2{0, 700});  // the mouse moves on, no button held: no drag
         ev.Frames(1);
         // Motion without a button must not bring the cancelled finger back.
         EXPECT_FALSE(engine::Fingers::Get(0).isActive());
         EXPECT_FALSE(p.list->scrollRect()->isDragging());
         ev.Frames(60);
         EXPECT_GE(Scrolled(p), kept);  // where the drag left it, coasting on
         ev.Click(kButton);  // and the next press is a press
         ev.Frames(2);
     },
     [](const Page& p) { EXPECT_EQ(p.clicks, 1); }},
};

TEST_F(WindowUiTest, MouseAndKeyboardEventsOfTheWindowWorkTheUi) {
    // The window stays open across the cases, so its id is read once.
    Uint32 id = SDL_GetWindowID(engine::Window::sdl());
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        testsupport::ResetWorld();
        Page page;
        // A failure here ends the whole test, as the Page pointers would still be null.
        ASSERT_TRUE(testsupport::BuildScene("Page", [&page] { BuildPage(page); }));
        testsupport::RunFrames(2);
        // A new Events forgets the last case's pointer position and held button.
        Events events(id);
        c.act(events, page);
        c.check(page);
        engine::Application::ResetFlags();  // a focus loss pauses the application
    }
}

}  // namespace
