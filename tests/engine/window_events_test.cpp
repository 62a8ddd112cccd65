/*
 * Feeds hand-built SDL events straight into Window::HandleEvent and checks what they become as
 * fingers and application flags. Finger checks come after an engine::Step that follows the events,
 * while the pause and quit flags are read right after HandleEvent. A separate table at the end
 * checks the arithmetic of Window::FitSize, which needs neither events nor the fixture.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/finger.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/window.h"
#include "engine/time/frame_loop.h"

namespace {

// SDL events turned into engine input, without opening a window (positions pass through unchanged).
class WindowEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetEngine();
        engine::Application::ResetFlags();
        engine::Input::EnsureInstalled();
        engine::Fingers::Enable();
        // Collects slot numbers in the order the downs are reported, so a touch counted twice
        // would show up as an extra entry.
        engine::Fingers::onFingerDown.AddListener([this](engine::Finger& f) { downs.push_back(f.index()); });
    }
    void TearDown() override {
        engine::ResetEngine();
        // The quit test ends with a quit requested, and that must not reach the next test.
        engine::Application::ResetFlags();
    }
    // The default which of 0 stands for an ordinary mouse; SDL_TOUCH_MOUSEID marks a mouse event
    // that SDL made from a touch.
    static SDL_Event Mouse(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event TouchEvent(Uint32 type, SDL_TouchID touch, SDL_FingerID finger) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = finger;
        // SDL gives touch positions as fractions of the window, so 0.5 is the middle, unlike the
        // mouse's window points.
        e.tfinger.x = 0.5f;
        e.tfinger.y = 0.5f;
        return e;
    }
    std::vector<int> downs;
};

TEST_F(WindowEventsTest, MouseIsFingerZeroRightButtonFingerOneAndTouchesAreNotDoubled) {
    engine::Window::HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
    engine::Window::HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20));
    engine::Step(1.0f / 60);
    EXPECT_EQ(downs, (std::vector<int>{0, 1}));

    // A touch arrives both as a touch and as SDL's emulated mouse: only the touch counts.
    engine::Window::HandleEvent(TouchEvent(SDL_FINGERDOWN, 7, 42));
    engine::Window::HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID));
    // And the mouse reported as a touch is dropped as well.
    engine::Window::HandleEvent(TouchEvent(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 1));
    engine::Step(1.0f / 60);
    // The list still holds the first step's 0 and 1, so three events added one entry. Slots 0 and
    // 1 are taken because neither mouse button was released.
    EXPECT_EQ(downs, (std::vector<int>{0, 1, 2}));  // the touch took the lowest free slot
    // The release carries the same touch and finger ids as the press, 7 and 42, which is what ties
    // it to slot 2.
    engine::Window::HandleEvent(TouchEvent(SDL_FINGERUP, 7, 42));
    engine::Step(1.0f / 60);
    EXPECT_FALSE(engine::Fingers::Get(2).isActive());
}

TEST_F(WindowEventsTest, FocusLossCancelsHeldFingersAndQuitEndsTheLoop) {
    engine::Window::HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
    engine::Step(1.0f / 60);
    // Without a held finger here, the inactive check after the focus loss would pass without
    // proving anything.
    ASSERT_TRUE(engine::Fingers::Get(0).isActive());
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    engine::Window::HandleEvent(focus);
    engine::Step(1.0f / 60);
    EXPECT_FALSE(engine::Fingers::Get(0).isActive());
    // The last touch stays readable on an inactive finger, and its phase tells a cancel from an
    // ordinary release.
    EXPECT_EQ(engine::Fingers::Get(0).currentTouch().phase, engine::TouchPhase::Canceled);

    SDL_Event minimise{};
    minimise.type = SDL_WINDOWEVENT;
    minimise.window.event = SDL_WINDOWEVENT_MINIMIZED;
    engine::Window::HandleEvent(minimise);
    EXPECT_TRUE(engine::Application::isPaused());
    // No focus-gained event is sent, so the restore alone has to clear the pause.
    minimise.window.event = SDL_WINDOWEVENT_RESTORED;
    engine::Window::HandleEvent(minimise);
    EXPECT_FALSE(engine::Application::isPaused());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    engine::Window::HandleEvent(quit);
    EXPECT_TRUE(engine::Application::quitRequested());
}

}  // namespace

namespace {

// The window's size on the desktop: the screen's 9:16 shape as large as the usable area allows, or the size
// asked for, shrunk (shape kept) only when it does not fit.
TEST(WindowSize, FitsTheShapeOrTheSizeAskedForIntoTheDesktop) {
    using engine::WindowSize;
    // Used when no size is asked for, which a wanted size of {0, 0} means. For a usable 1920 x
    // 1050, the width is 1050 * 1080 / 1920 = 590.6, cut to 590; for 600 x 1900, the height is 600
    // * 1920 / 1080 = 1066.7, cut to 1066.
    const WindowSize shape{1080, 1920};
    struct Case {
        const char* what;
        WindowSize wanted, usable, expected;
    } cases[] = {
        {"a landscape desktop: as tall as it is", {0, 0}, {1920, 1050}, {590, 1050}},
        {"a tall, narrow desktop: as wide as it is", {0, 0}, {600, 1900}, {600, 1066}},
        {"a screen larger than the logical screen: it grows", {0, 0}, {3840, 2100}, {1181, 2100}},
        {"the size kept from the last start", {450, 800}, {1920, 1050}, {450, 800}},
        {"another shape asked for stays as it is", {800, 800}, {1920, 1050}, {800, 800}},
        {"a size kept on a larger desktop shrinks to fit, its shape kept", {900, 1600}, {1920, 1050}, {590, 1050}},
        {"a size too wide shrinks by its width", {2000, 500}, {1000, 1000}, {1000, 250}},
        {"no usable area known: one point", {0, 0}, {0, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        WindowSize got = engine::Window::FitSize(c.wanted, c.usable, shape);
        // All rows fail on this same line, so the message names the row and the size it got.
        EXPECT_EQ(got, c.expected) << c.what << ": " << got.width << "x" << got.height;
    }
}

}  // namespace
