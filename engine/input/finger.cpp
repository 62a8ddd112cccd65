/*
 * Keeps ten finger slots in one shared state and turns raw pointer calls into touch phases,
 * positions and notifications. Calls arrive once a frame in a fixed order: BeginFrame first ages
 * what the last frame left behind, then Down, Move, Up and Cancel apply the new events on top. The
 * state is updated even while notifications are disabled; the enabled flag only gates the
 * listeners.
 */
#include "engine/input/finger.h"

#include "engine/time/frame_loop.h"
#include "engine/time/time.h"

namespace engine {

MulticastEvent<Finger&> Fingers::onFingerDown;
MulticastEvent<Finger&> Fingers::onFingerMove;
MulticastEvent<Finger&> Fingers::onFingerUp;

namespace {
struct State {
    Finger fingers[Fingers::kMaxFingers];
    bool enabled = false;
    int lastTouchId = 0;
};
State& S() {
    static State s;
    // Runs once, on the first use of the state, so the reset hook is registered only if fingers
    // are ever touched.
    static const bool hooked = [] {
        FrameLoop::AddResetHook([] { Fingers::Reset(); });
        return true;
    }();
    (void)hooked;
    return s;
}
bool Valid(int i) { return i >= 0 && i < Fingers::kMaxFingers; }
}  // namespace

void Fingers::Enable() { S().enabled = true; }
void Fingers::Disable() { S().enabled = false; }
bool Fingers::enabled() { return S().enabled; }

Finger& Fingers::Get(int index) {
    // An index out of range falls back to slot 0. The slot number and the touch's back-pointer are
    // filled in here, so code that hands a finger out goes through Get rather than the array.
    Finger& f = S().fingers[Valid(index) ? index : 0];
    f.index_ = Valid(index) ? index : 0;
    f.touch_.finger = &f;
    return f;
}

std::vector<Finger*> Fingers::activeFingers() {
    std::vector<Finger*> out;
    for (int i = 0; i < kMaxFingers; ++i)
        if (S().fingers[i].touch_.isInProgress) out.push_back(&Get(i));
    return out;
}

int Fingers::FreeSlot(int from) {
    // A negative start is raised to 0; a start of 10 or more finds nothing and gives -1.
    for (int i = std::max(0, from); i < kMaxFingers; ++i)
        if (!S().fingers[i].touch_.isInProgress) return i;
    return -1;
}

void Fingers::BeginFrame() {
    int frame = Time::frameCount();
    for (int i = 0; i < kMaxFingers; ++i) {
        Finger& f = Get(i);
        Touch& t = f.touch_;
        // An ended touch stays readable for the rest of its frame: ended in frame 10, it is still
        // valid there and turns invalid when frame 11 begins.
        if (!t.isInProgress && t.valid && f.endedFrame_ < frame) {
            t.valid = false;
            t.phase = TouchPhase::None;
        } else if (t.isInProgress && f.movedFrame_ < frame) {
            t.phase = TouchPhase::Stationary;
            t.delta = {};
        }
    }
}

void Fingers::Down(int index, Vec2 pos) {
    if (!Valid(index)) return;
    Finger& f = Get(index);
    // A second down on a held slot counts as a move, so the touch keeps its id and start position.
    if (f.touch_.isInProgress) {
        Move(index, pos);
        return;
    }
    Touch& t = f.touch_;
    t.valid = true;
    t.isInProgress = true;
    t.phase = TouchPhase::Began;
    t.touchId = ++S().lastTouchId;
    t.screenPosition = t.startScreenPosition = pos;
    t.delta = {};
    t.startTime = t.time = Time::unscaledTimeAsDouble();
    f.movedFrame_ = Time::frameCount();
    if (S().enabled) onFingerDown.Invoke(f);
}

void Fingers::Move(int index, Vec2 pos) {
    if (!Valid(index)) return;
    Finger& f = Get(index);
    Touch& t = f.touch_;
    if (!t.isInProgress || pos == t.screenPosition) return;
    t.delta = pos - t.screenPosition;
    t.screenPosition = pos;
    t.time = Time::unscaledTimeAsDouble();
    // A move in the same frame as the down keeps Began, so readers polling once a frame still see
    // the start. Down and move in frame 7 leave Began; a move in frame 8 gives Moved.
    if (t.phase != TouchPhase::Began || f.movedFrame_ != Time::frameCount()) t.phase = TouchPhase::Moved;
    f.movedFrame_ = Time::frameCount();
    if (S().enabled) onFingerMove.Invoke(f);
}

void Fingers::Up(int index, Vec2 pos) {
    if (!Valid(index)) return;
    Finger& f = Get(index);
    Touch& t = f.touch_;
    if (!t.isInProgress) return;
    // Listeners get the last stretch as a move before the up, while the touch is still in
    // progress.
    if (pos != t.screenPosition) Move(index, pos);
    t.isInProgress = false;
    t.phase = TouchPhase::Ended;
    t.time = Time::unscaledTimeAsDouble();
    f.endedFrame_ = Time::frameCount();
    if (S().enabled) onFingerUp.Invoke(f);
}

// Ends the touch without telling any listener; it stays valid, with phase Canceled, until the next
// frame begins.
void Fingers::Cancel(int index) {
    if (!Valid(index)) return;
    Finger& f = Get(index);
    Touch& t = f.touch_;
    if (!t.isInProgress) return;
    t.isInProgress = false;
    t.phase = TouchPhase::Canceled;
    f.endedFrame_ = Time::frameCount();
}

void Fingers::Reset() {
    for (int i = 0; i < kMaxFingers; ++i) {
        Finger& f = Get(i);
        f.touch_ = Touch{};
        f.touch_.finger = &f;
        f.endedFrame_ = f.movedFrame_ = -1;
    }
    S().enabled = false;
    // Ids start again at 1. Listeners and the enabled flag go too, so users must register and
    // enable again after a reset.
    S().lastTouchId = 0;
    onFingerDown.RemoveAllListeners();
    onFingerMove.RemoveAllListeners();
    onFingerUp.RemoveAllListeners();
}

}  // namespace engine
