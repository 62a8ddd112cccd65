// Device input, one path for everything: the window back end, tests and the autoplay bot all queue
// InputEvent records, and the frame loop's Input phase applies them in order at the start of the next
// frame: fingers (and their notifications), keyboard state, text, then the UI's pointer events, then
// input actions. Positions are logical screen pixels, origin bottom-left.
//   engine::Input::InjectClick({540, 300});                 // down now, up one frame later
//   engine::Input::InjectFingerDown(0, {100, 100});
//   engine::Input::InjectFingerMove(0, {300, 100}, /*framesLater=*/2);
//   engine::Input::InjectKeyPress(engine::Key::S);
#pragma once

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/input/keyboard.h"

namespace engine {

enum class InputEventType { PointerDown, PointerMove, PointerUp, PointerCancel, KeyDown, KeyUp, Text, FocusLost };
enum class PointerButton { Left, Right, Middle };

struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    int finger = 0;  // the finger slot of pointer events
    PointerButton button = PointerButton::Left;
    Vec2 position;
    Key key = Key::None;
    bool repeat = false;  // an auto-repeated key-down
    std::string text;     // UTF-8, for Text events
};

class Input {
public:
    /// Queues an event for the Input phase `framesLater` frames from the next one.
    static void Enqueue(InputEvent e, int framesLater = 0);

    // ---- injection (tests, the autoplay bot) ----
    static void InjectFingerDown(int finger, Vec2 pos, int framesLater = 0);
    static void InjectFingerMove(int finger, Vec2 pos, int framesLater = 0);
    static void InjectFingerUp(int finger, Vec2 pos, int framesLater = 0);
    /// Ends a touch without an up event, as losing focus while pressed does.
    static void InjectFingerCancel(int finger, int framesLater = 0);
    /// A tap: finger 0 down at `pos`, up there one frame later.
    static void InjectClick(Vec2 pos, int framesLater = 0);
    /// A drag of finger 0 from `from` to `to`: down, `steps` moves one frame apart, then up.
    static void InjectDrag(Vec2 from, Vec2 to, int steps = 5, int framesLater = 0);
    static void InjectKeyDown(Key key, int framesLater = 0);
    static void InjectKeyUp(Key key, int framesLater = 0);
    /// Down now, up one frame later.
    static void InjectKeyPress(Key key, int framesLater = 0);
    static void InjectText(std::string utf8, int framesLater = 0);

    /// The latest pointer position (the mouse when it hovers).
    static Vec2 mousePosition();
    static void SetMousePosition(Vec2 p);
    /// Text typed during this frame (UTF-8).
    static const std::string& textThisFrame();
    /// Events still queued.
    static int pendingCount();

    /// Called at the start of each Input phase to pull events from a device (the window).
    static void SetEventPump(std::function<void()> pump);
    /// Receives every pointer event after the fingers have seen it (the UI event system).
    static void SetPointerSink(std::function<void(const InputEvent&)> sink);
    /// Runs after the events of a frame are applied (input actions).
    static int AddPostProcess(std::function<void()> fn);

    /// Installs the Input-phase hook (done on first use).
    static void EnsureInstalled();
    /// The Input phase's work, for callers outside the frame loop.
    static void ProcessFrame();
};

}  // namespace engine
