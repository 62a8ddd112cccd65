// The game window: an SDL window showing the 1080 x 1920 logical screen scaled to fit (by default as large
// as the desktop's usable area allows, in the screen's shape; bars fill what a resized window adds), its events turned into engine::Input events (the mouse is finger 0, the right button or
// Ctrl+left finger 1, touch-screen fingers the lowest free slots; SDL's emulated mouse events from
// touches are dropped so nothing is reported twice), focus and minimise turned into application focus and
// pause, and the main loop that steps the frame loop in real time.
//   if (engine::Window::DisplayAvailable() && engine::Window::Open({"My Game"})) engine::Window::RunMainLoop();
#pragma once

#include <string>

#include "engine/core/math.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowOptions {
    std::string title = "Game";
    /// The size in window points; 0 x 0 fits the logical screen's shape into the desktop's usable area. A size
    /// larger than that area is scaled down to fit it, its shape kept.
    int width = 0;
    int height = 0;
    bool vsync = true;
    bool resizable = true;
};

/// A window size in window points.
struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

class Window {
public:
    /// True when a real display can be opened (a DISPLAY or WAYLAND_DISPLAY, and not SDL's dummy driver).
    static bool DisplayAvailable();
    /// Opens the window and draws into it from now on; false (logged) when it cannot.
    static bool Open(const WindowOptions& options = {});
    /// Closes the window; drawing falls back to the None back end.
    static void Close();
    static bool isOpen();
    static SDL_Window* sdl();
    /// The open window's size (0 x 0 when none is open).
    static WindowSize size();
    /// The size to open at: `wanted` when it fits into `usable` (the desktop's area less the window's frame),
    /// scaled down to fit with its shape kept when it does not; with no size wanted (0 x 0), the largest size of
    /// the `shape` (the logical screen) that fits.
    static WindowSize FitSize(WindowSize wanted, WindowSize usable, WindowSize shape);
    /// Runs frames in real time until the application quits, or for `maxFrames` frames when positive,
    /// stepping `speed` frames (of the measured time each) per displayed frame. Returns the frames run.
    static int RunMainLoop(int maxFrames = 0, int speed = 1);
    /// A window position (SDL coordinates, top-left origin) as a logical screen point.
    static Vec2 WindowToLogical(Vec2 windowPoint);
    /// Turns one SDL event into engine input and application events.
    static void HandleEvent(const SDL_Event& e);
};

}  // namespace engine
