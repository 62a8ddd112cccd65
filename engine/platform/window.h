// The game window: an SDL window showing the 1080 x 1920 logical screen scaled to fit (540 x 960 by
// default), its events turned into engine::Input events (the mouse is finger 0, the right button or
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
    int width = 540;
    int height = 960;
    bool vsync = true;
    bool resizable = true;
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
    /// Runs frames in real time until the application quits, or for `maxFrames` frames when positive,
    /// stepping `speed` frames (of the measured time each) per displayed frame. Returns the frames run.
    static int RunMainLoop(int maxFrames = 0, int speed = 1);
    /// A window position (SDL coordinates, top-left origin) as a logical screen point.
    static Vec2 WindowToLogical(Vec2 windowPoint);
    /// Turns one SDL event into engine input and application events.
    static void HandleEvent(const SDL_Event& e);
};

}  // namespace engine
