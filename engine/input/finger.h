// Fingers: one object per finger slot with a stable identity (compare with ==), its current touch, and
// down/move/up notifications. The mouse is finger 0 (the right button finger 1); touch-screen fingers
// take the lowest free slot. Positions are logical screen pixels, origin bottom-left.
// The notifications reach listeners only while the finger facility is enabled (Fingers::Enable()).
// A touch that ends without an up event (focus lost while held) is Canceled: no longer in progress.
//   engine::Fingers::Enable();
//   engine::Fingers::onFingerDown.AddListener(this, &Drag::OnFingerDown);
//   void Drag::OnFingerDown(engine::Finger& f) {
//       if (f.currentTouch().isInProgress) start = f.currentTouch().screenPosition;
//   }
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/multicast_event.h"

namespace engine {

class Finger;

enum class TouchPhase { None, Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    /// False when the finger has no touch now (it ended in an earlier frame, or never began).
    bool valid = false;
    /// True from Began until Ended or Canceled.
    bool isInProgress = false;
    TouchPhase phase = TouchPhase::None;
    /// Tells the touches of one finger slot apart: each Began gets a new one (a touch that ended without an
    /// up event, followed by a new touch in the same slot, is a different touch).
    int touchId = 0;
    Vec2 screenPosition;
    Vec2 startScreenPosition;
    /// Movement since the previous event of this touch.
    Vec2 delta;
    double startTime = 0;
    double time = 0;
    Finger* finger = nullptr;
};

class Finger {
public:
    int index() const { return index_; }
    /// True while the finger touches.
    bool isActive() const { return touch_.isInProgress; }
    /// The touch of this frame (valid while in progress and in the frame it ended).
    const Touch& currentTouch() const { return touch_; }
    /// The finger's latest screen position.
    Vec2 screenPosition() const { return touch_.screenPosition; }

private:
    friend class Fingers;
    int index_ = 0;
    Touch touch_;
    int endedFrame_ = -1;
    int movedFrame_ = -1;
};

class Fingers {
public:
    static constexpr int kMaxFingers = 10;

    /// Turns the finger notifications on (the touch-finger facility).
    static void Enable();
    static void Disable();
    static bool enabled();

    static MulticastEvent<Finger&> onFingerDown;
    static MulticastEvent<Finger&> onFingerMove;
    static MulticastEvent<Finger&> onFingerUp;

    /// The finger of slot `index` (0..kMaxFingers-1); the same object every time.
    static Finger& Get(int index);
    /// Fingers touching now, by slot.
    static std::vector<Finger*> activeFingers();
    /// The lowest slot not touching now (for touch-screen fingers), or -1.
    static int FreeSlot(int from = 0);

    // ---- fed by engine::Input ----
    static void BeginFrame();
    static void Down(int index, Vec2 pos);
    static void Move(int index, Vec2 pos);
    static void Up(int index, Vec2 pos);
    static void Cancel(int index);
    static void Reset();
};

}  // namespace engine
