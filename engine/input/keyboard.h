// The keyboard as the frame sees it: which keys are held, and which went down or up during this frame's
// input phase. Back ends and tests feed it through engine::Input.
//   if (engine::Keyboard::WasPressedThisFrame(engine::Key::S)) TakeScreenshot();
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

enum class Key : int {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Space,
    Enter,
    Escape,
    Backspace,
    Tab,
    Delete,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    LeftShift,
    RightShift,
    LeftCtrl,
    RightCtrl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Minus,
    Equals,
    Comma,
    Period,
    Slash,
    Backslash,
    Semicolon,
    Quote,
    LeftBracket,
    RightBracket,
    Backquote,
    NumpadEnter,
    Count
};

class Keyboard {
public:
    /// True while the key is held.
    static bool IsPressed(Key key);
    /// True when the key went down during this frame.
    static bool WasPressedThisFrame(Key key);
    /// True when the key went up during this frame.
    static bool WasReleasedThisFrame(Key key);
    /// True when any key went down this frame.
    static bool AnyKeyPressedThisFrame();
    /// Every key-down of this frame in order, auto-repeats included (for text editing).
    static const std::vector<Key>& pressesThisFrame();
    /// Changes whenever what IsPressed, WasPressedThisFrame or WasReleasedThisFrame answer may change: while
    /// it stays the same, so do their answers (AnyKeyPressedThisFrame's too).
    static uint64_t version();
    /// Either Ctrl key held.
    static bool ctrl() { return IsPressed(Key::LeftCtrl) || IsPressed(Key::RightCtrl); }
    static bool shift() { return IsPressed(Key::LeftShift) || IsPressed(Key::RightShift); }

    /// The key of a binding name ("s", "f12", "space", "enter", "escape", "leftCtrl", "1"...), or None.
    static Key FromName(std::string_view name);
    static std::string_view Name(Key key);

    // ---- fed by engine::Input ----
    static void BeginFrame();
    static void KeyDown(Key key, bool repeat);
    static void KeyUp(Key key);
    /// Releases every held key without up events (focus lost).
    static void ReleaseAll();
    static void Reset();
};

}  // namespace engine
