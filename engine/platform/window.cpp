#include "engine/platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

#include "engine/core/log.h"
#include "engine/input/finger.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/render/graphics.h"
#include "engine/render/render_device.h"
#include "engine/render/screen.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"

namespace engine {

namespace {

// Game time one displayed frame may catch up on in fixed steps, whatever their length: below about 20 frames
// a second at the fastest game speed the game slows down instead of stalling on catch-up steps.
constexpr float kMaxFixedSecondsPerFrame = 0.1f;

struct State {
    SDL_Window* window = nullptr;
    bool mouseDown[2] = {false, false};          // fingers 0 and 1 held by the mouse
    int leftFinger = 0;                          // the finger the left button is acting as
    std::map<SDL_FingerID, int> touches;         // touch-screen finger -> finger slot
};
State& S() {
    static State s;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        FrameLoop::AddResetHook([] {  // what the mouse and touches hold belongs to the run
            S().mouseDown[0] = S().mouseDown[1] = false;
            S().leftFinger = 0;
            S().touches.clear();
        });
    }
    return s;
}

Key FromSdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN: return Key::Enter;
        case SDLK_KP_ENTER: return Key::NumpadEnter;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_INSERT: return Key::Insert;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_PAGEUP: return Key::PageUp;
        case SDLK_PAGEDOWN: return Key::PageDown;
        case SDLK_LEFT: return Key::LeftArrow;
        case SDLK_RIGHT: return Key::RightArrow;
        case SDLK_UP: return Key::UpArrow;
        case SDLK_DOWN: return Key::DownArrow;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftCtrl;
        case SDLK_RCTRL: return Key::RightCtrl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        case SDLK_MINUS: return Key::Minus;
        case SDLK_EQUALS: return Key::Equals;
        case SDLK_COMMA: return Key::Comma;
        case SDLK_PERIOD: return Key::Period;
        case SDLK_SLASH: return Key::Slash;
        case SDLK_BACKSLASH: return Key::Backslash;
        case SDLK_SEMICOLON: return Key::Semicolon;
        case SDLK_QUOTE: return Key::Quote;
        case SDLK_LEFTBRACKET: return Key::LeftBracket;
        case SDLK_RIGHTBRACKET: return Key::RightBracket;
        case SDLK_BACKQUOTE: return Key::Backquote;
        default: return Key::None;
    }
}

void Pointer(InputEventType type, int finger, Vec2 pos, PointerButton button = PointerButton::Left) {
    InputEvent e;
    e.type = type;
    e.finger = finger;
    e.position = pos;
    e.button = button;
    Input::Enqueue(std::move(e));
}

void PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Window::HandleEvent(e);
}

bool IsDummyDriver(const char* name) {
    return name && (std::strcmp(name, "dummy") == 0 || std::strcmp(name, "offscreen") == 0 ||
                    std::strcmp(name, "evdev") == 0);
}

}  // namespace

bool Window::DisplayAvailable() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) return false;
    if (IsDummyDriver(std::getenv("SDL_VIDEODRIVER"))) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    bool ok = !IsDummyDriver(SDL_GetCurrentVideoDriver()) && SDL_GetNumVideoDisplays() > 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok;
}

WindowSize Window::FitSize(WindowSize wanted, WindowSize usable, WindowSize shape) {
    usable.width = std::max(1, usable.width);
    usable.height = std::max(1, usable.height);
    WindowSize want = wanted.width > 0 && wanted.height > 0 ? wanted : shape;
    if (want.width <= 0 || want.height <= 0) return usable;
    // Without a size asked for, the shape grows to the largest that fits; a size asked for only shrinks.
    double scale = std::min(static_cast<double>(usable.width) / want.width,
                            static_cast<double>(usable.height) / want.height);
    if (wanted.width > 0 && wanted.height > 0) scale = std::min(scale, 1.0);
    return {std::max(1, static_cast<int>(want.width * scale)), std::max(1, static_cast<int>(want.height * scale))};
}

namespace {
/// The desktop's usable area (less task bars and docks) of the display the window shows on, less its frame.
WindowSize UsableArea(SDL_Window* window) {
    int display = window ? std::max(0, SDL_GetWindowDisplayIndex(window)) : 0;
    SDL_Rect area{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(display, &area) != 0 || area.w <= 0 || area.h <= 0) {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(display, &mode) != 0) return {Screen::width() / 2, Screen::height() / 2};
        area.w = mode.w;
        area.h = mode.h;
    }
    int top = 0, left = 0, bottom = 0, right = 0;
    if (window && SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    return {area.w - left - right, area.h - top - bottom};
}
}  // namespace

bool Window::Open(const WindowOptions& o) {
    State& s = S();
    if (s.window) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("cannot start SDL video: {}", SDL_GetError());
        return false;
    }
    // Touches are reported as touches; mouse events SDL would synthesise from them are dropped below.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL drops a click that comes within a few milliseconds of the window gaining focus, timed when it
    // reads the events: in a slow frame a focus change and a later click are read together and the press
    // is lost. Every press is the player's finger, as on a touch screen: keep them all.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Made hidden at a first guess, then sized once its frame is known, then shown centred.
    const WindowSize wanted{o.width, o.height}, shape{Screen::width(), Screen::height()};
    WindowSize first = FitSize(wanted, UsableArea(nullptr), shape);
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN | (o.resizable ? SDL_WINDOW_RESIZABLE : 0);
    s.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, first.width,
                                first.height, flags);
    if (!s.window) {
        Log::Error("cannot open the window: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    WindowSize fitted = FitSize(wanted, UsableArea(s.window), shape);
    if (!(fitted == first)) SDL_SetWindowSize(s.window, fitted.width, fitted.height);
    SDL_SetWindowPosition(s.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    // Below a quarter of the screen's size nothing on it can be read or tapped.
    SDL_SetWindowMinimumSize(s.window, Screen::width() / 4, Screen::height() / 4);
    SDL_ShowWindow(s.window);
    if (!Graphics::InitWindow(s.window, o.vsync)) {
        SDL_DestroyWindow(s.window);
        s.window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_StartTextInput();
    Input::SetEventPump(PumpEvents);
    WindowSize shown = size();
    Log::Info("window open: {}x{}, logical screen {}x{}", shown.width, shown.height, Screen::width(), Screen::height());
    return true;
}

void Window::Close() {
    State& s = S();
    if (!s.window) return;
    Input::SetEventPump({});
    Graphics::Shutdown();
    SDL_DestroyWindow(s.window);
    s.window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::isOpen() { return S().window != nullptr; }

WindowSize Window::size() {
    WindowSize out;
    if (SDL_Window* w = S().window) SDL_GetWindowSize(w, &out.width, &out.height);
    return out;
}
SDL_Window* Window::sdl() { return S().window; }

Vec2 Window::WindowToLogical(Vec2 p) {
    State& s = S();
    RenderDevice* dev = Graphics::device();
    if (!s.window || !dev) return p;
    int ww = 1, wh = 1;
    SDL_GetWindowSize(s.window, &ww, &wh);
    // Window points to output pixels (they differ on high-density displays), then to the logical screen.
    Vec2 out{p.x * dev->outputWidth() / std::max(1, ww), p.y * dev->outputHeight() / std::max(1, wh)};
    return dev->OutputToLogical(out);
}

void Window::HandleEvent(const SDL_Event& e) {
    State& s = S();
    switch (e.type) {
        case SDL_QUIT:
            Application::Quit(0);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST: {
                    Application::NotifyFocus(false);
                    if (!Application::runInBackground()) Application::NotifyPause(true);
                    InputEvent lost;
                    lost.type = InputEventType::FocusLost;
                    Input::Enqueue(lost);
                    s.mouseDown[0] = s.mouseDown[1] = false;
                    s.touches.clear();
                    break;
                }
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    Application::NotifyFocus(true);
                    if (!(SDL_GetWindowFlags(s.window) & SDL_WINDOW_MINIMIZED)) Application::NotifyPause(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    Application::NotifyPause(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    Application::NotifyPause(false);
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // already reported as a touch
            Vec2 p = WindowToLogical({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            Input::SetMousePosition(p);
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (e.button.button == SDL_BUTTON_LEFT) {
                if (down) s.leftFinger = (SDL_GetModState() & KMOD_CTRL) ? 1 : 0;
                int f = s.leftFinger;
                if (down == s.mouseDown[f]) break;
                s.mouseDown[f] = down;
                Pointer(down ? InputEventType::PointerDown : InputEventType::PointerUp, f, p);
            } else if (e.button.button == SDL_BUTTON_RIGHT) {
                if (down == s.mouseDown[1]) break;
                s.mouseDown[1] = down;
                Pointer(down ? InputEventType::PointerDown : InputEventType::PointerUp, 1, p, PointerButton::Right);
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Vec2 p = WindowToLogical({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            Input::SetMousePosition(p);
            for (int f = 0; f < 2; ++f)
                if (s.mouseDown[f]) Pointer(InputEventType::PointerMove, f, p);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // the mouse, already reported
            int ww = 1, wh = 1;
            SDL_GetWindowSize(s.window, &ww, &wh);
            Vec2 p = WindowToLogical({e.tfinger.x * ww, e.tfinger.y * wh});
            if (e.type == SDL_FINGERDOWN) {
                int slot = -1;
                for (int i = 0; i < Fingers::kMaxFingers && slot < 0; ++i) {
                    bool used = (i < 2 && s.mouseDown[i]) || Fingers::Get(i).isActive();
                    for (auto& [id, sl] : s.touches) used = used || sl == i;
                    if (!used) slot = i;
                }
                if (slot < 0) break;
                s.touches[e.tfinger.fingerId] = slot;
                Pointer(InputEventType::PointerDown, slot, p);
            } else {
                auto it = s.touches.find(e.tfinger.fingerId);
                if (it == s.touches.end()) break;
                int slot = it->second;
                if (e.type == SDL_FINGERUP) s.touches.erase(it);
                Pointer(e.type == SDL_FINGERUP ? InputEventType::PointerUp : InputEventType::PointerMove, slot, p);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            Key k = FromSdl(e.key.keysym.sym);
            if (k == Key::None) break;
            InputEvent ke;
            ke.type = e.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
            ke.key = k;
            ke.repeat = e.key.repeat != 0;
            Input::Enqueue(std::move(ke));
            break;
        }
        case SDL_TEXTINPUT: {
            InputEvent te;
            te.type = InputEventType::Text;
            te.text = e.text.text;
            Input::Enqueue(std::move(te));
            break;
        }
        default:
            break;
    }
}

int Window::RunMainLoop(int maxFrames, int speed) {
    speed = std::max(1, speed);
    // Real frames vary: a hitch must not turn into a burst of physics steps in one frame.
    Time::SetMaximumFixedTimePerFrame(kMaxFixedSecondsPerFrame);
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    int frames = 0;
    while (!Application::quitRequested() && (maxFrames <= 0 || frames < maxFrames)) {
        Uint64 start = SDL_GetPerformanceCounter();
        double dt = (start - last) / freq;
        last = start;
        if (Application::isPaused() && !Application::runInBackground()) {
            PumpEvents();  // wait for the window to come back without burning a core
            SDL_Delay(50);
            continue;
        }
        for (int k = 0; k < speed && (maxFrames <= 0 || frames < maxFrames); ++k) {
            Step(static_cast<float>(std::min(dt, 0.1)));
            ++frames;
        }
        // Keep to the target rate even where the display does not wait for vertical sync.
        int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
        double spent = (SDL_GetPerformanceCounter() - start) / freq, budget = 1.0 / fps;
        if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000));
    }
    return frames;
}

}  // namespace engine
