/*
 * Keeps the keyboard's state for the current frame in one shared State: keys held, keys that went
 * down or up, and the list of presses. BeginFrame has to run before the frame's KeyDown and KeyUp
 * calls, or it would wipe their edges. A version number rises with state changes, so input actions
 * can reuse a reading while it stands still.
 */
#include "engine/input/keyboard.h"

#include <array>
#include <cctype>
#include <string>

#include "engine/time/frame_loop.h"

namespace engine {

namespace {
constexpr int kCount = static_cast<int>(Key::Count);
struct State {
    std::array<bool, kCount> held{}, down{}, up{};
    std::vector<Key> presses;
    uint64_t version = 0;  // bumped whenever held, down or up change
    bool edges = false;    // some down or up flag is set
};
// The first use also registers Reset with the frame loop, once.
State& S() {
    static State s;
    static const bool hooked = [] {
        FrameLoop::AddResetHook([] { Keyboard::Reset(); });
        return true;
    }();
    (void)hooked;
    return s;
}
// None and out-of-range values map to 0, which callers treat as "no key".
int Index(Key k) {
    int i = static_cast<int>(k);
    return i > 0 && i < kCount ? i : 0;
}

// Position is meaning: entry i names the Key with value i, for both Name and FromName. A change to
// the enum's order must be made here too.
constexpr std::string_view kNames[kCount] = {
    "none",      "a",          "b",       "c",         "d",         "e",          "f",           "g",
    "h",         "i",          "j",       "k",         "l",         "m",          "n",           "o",
    "p",         "q",          "r",       "s",         "t",         "u",          "v",           "w",
    "x",         "y",          "z",       "0",         "1",         "2",          "3",           "4",
    "5",         "6",          "7",       "8",         "9",         "space",      "enter",       "escape",
    "backspace", "tab",        "delete",  "insert",    "home",      "end",        "pageup",      "pagedown",
    "leftarrow", "rightarrow", "uparrow", "downarrow", "leftshift", "rightshift", "leftctrl",    "rightctrl",
    "leftalt",   "rightalt",   "f1",      "f2",        "f3",        "f4",         "f5",          "f6",
    "f7",        "f8",         "f9",      "f10",       "f11",       "f12",        "minus",       "equals",
    "comma",     "period",     "slash",   "backslash", "semicolon", "quote",      "leftbracket", "rightbracket",
    "backquote", "numpadenter"};
}  // namespace

bool Keyboard::IsPressed(Key key) { return Index(key) && S().held[Index(key)]; }
bool Keyboard::WasPressedThisFrame(Key key) { return Index(key) && S().down[Index(key)]; }
bool Keyboard::WasReleasedThisFrame(Key key) { return Index(key) && S().up[Index(key)]; }

bool Keyboard::AnyKeyPressedThisFrame() {
    for (bool d : S().down)
        if (d) return true;
    return false;
}

const std::vector<Key>& Keyboard::pressesThisFrame() { return S().presses; }

Key Keyboard::FromName(std::string_view name) {
    std::string lower;
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "return") lower = "enter";
    if (lower == "esc") lower = "escape";
    if (lower == "ctrl") lower = "leftctrl";
    if (lower == "shift") lower = "leftshift";
    if (lower == "alt") lower = "leftalt";
    // "digit7" becomes "7".
    if (lower.size() == 6 && lower.rfind("digit", 0) == 0) lower = lower.substr(5);
    for (int i = 1; i < kCount; ++i)
        if (kNames[i] == lower) return static_cast<Key>(i);
    return Key::None;
}

std::string_view Keyboard::Name(Key key) { return kNames[Index(key)]; }

void Keyboard::BeginFrame() {
    State& s = S();
    // Cleared before the early return, because a repeat adds a press without setting an edge.
    s.presses.clear();
    // Most frames have no key edges to clear: the state, and so the version, stays as it was.
    if (!s.edges) return;
    s.down.fill(false);
    s.up.fill(false);
    s.edges = false;
    ++s.version;
}

void Keyboard::KeyDown(Key key, bool repeat) {
    int i = Index(key);
    if (!i) return;
    State& s = S();
    s.presses.push_back(key);
    // Repeats, and a second down for a held key, are listed in presses but make no new edge and no
    // new version.
    if (repeat || s.held[i]) return;
    s.held[i] = true;
    s.down[i] = true;
    s.edges = true;
    ++s.version;
}

void Keyboard::KeyUp(Key key) {
    int i = Index(key);
    State& s = S();
    // An up without a matching down is ignored. Down and up in one frame leave both edges set and
    // held false, which is how a quick tap stays visible.
    if (!i || !s.held[i]) return;
    s.held[i] = false;
    s.up[i] = true;
    s.edges = true;
    ++s.version;
}

// Sets no up edges, so WasReleasedThisFrame doesn't report these keys. The new version makes
// key-bound actions read again and see them released.
void Keyboard::ReleaseAll() {
    State& s = S();
    s.held.fill(false);
    ++s.version;
}

uint64_t Keyboard::version() { return S().version; }

void Keyboard::Reset() {
    State& s = S();
    s.held.fill(false);
    s.down.fill(false);
    s.up.fill(false);
    s.presses.clear();
    s.edges = false;
    // Raised, not set back to 0: a restarted count could match a version an action has saved and
    // make it reuse an old reading.
    ++s.version;
}

}  // namespace engine
