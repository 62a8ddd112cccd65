/*
 * Collects input events in a queue stamped with the frame they belong to, and applies the due ones
 * once per frame to fingers, keyboard, mouse position and text. Device events from the pump and
 * injected ones share this queue, so both take the same path. Within a frame the pump runs first,
 * then the per-frame state is aged, then events are applied, and post-process callbacks run last
 * and see the finished state.
 */
#include "engine/input/input.h"

#include <deque>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/finger.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"

namespace engine {

namespace {
struct Queued {
    InputEvent e;
    int dueFrame;  // the frame number whose Input phase applies it
    // Rising number that keeps events of the same frame in the order they were queued.
    uint64_t seq;
};
struct State {
    bool installed = false;
    std::vector<Queued> queue;
    uint64_t seq = 0;
    Vec2 mouse;
    std::string text;
    std::function<void()> pump;
    bool pumping = false;
    std::function<void(const InputEvent&)> sink;
    std::vector<std::function<void()>> post;
};
State& S() {
    static State s;
    return s;
}

void Apply(const InputEvent& e) {
    State& s = S();
    switch (e.type) {
        case InputEventType::PointerDown:
            s.mouse = e.position;
            Fingers::Down(e.finger, e.position);
            break;
        case InputEventType::PointerMove:
            s.mouse = e.position;
            Fingers::Move(e.finger, e.position);
            break;
        case InputEventType::PointerUp:
            s.mouse = e.position;
            Fingers::Up(e.finger, e.position);
            break;
        case InputEventType::PointerCancel:
            Fingers::Cancel(e.finger);
            break;
        case InputEventType::KeyDown:
            Keyboard::KeyDown(e.key, e.repeat);
            // Key and text events return here and never reach the pointer sink.
            return;
        case InputEventType::KeyUp:
            Keyboard::KeyUp(e.key);
            return;
        case InputEventType::Text:
            s.text += e.text;
            return;
        case InputEventType::FocusLost:
            // Touches end without an up event; held keys are let go.
            for (Finger* f : Fingers::activeFingers()) {
                Fingers::Cancel(f->index());
                InputEvent cancel;
                cancel.type = InputEventType::PointerCancel;
                cancel.finger = f->index();
                // The sink gets one cancel for each finger that was held, not the focus event
                // itself.
                if (s.sink) s.sink(cancel);
            }
            Keyboard::ReleaseAll();
            return;
    }
    // Called after the finger state has changed, so the sink can read the new touch.
    if (s.sink) s.sink(e);
}
}  // namespace

void Input::EnsureInstalled() {
    State& s = S();
    // A second installation would run ProcessFrame twice a frame. The reset hook drops queued
    // events, text and mouse position but keeps the pump, sink and post-process callbacks.
    if (s.installed) return;
    s.installed = true;
    FrameLoop::AddHook(FramePhase::Input, [] { ProcessFrame(); });
    FrameLoop::AddResetHook([] {
        State& st = S();
        st.queue.clear();
        st.text.clear();
        st.mouse = {};
    });
}

void Input::ProcessFrame() {
    State& s = S();
    if (s.pump) {
        s.pumping = true;
        try {
            s.pump();
        } catch (const std::exception& ex) {
            Log::Error("input pump threw: {}", ex.what());
        }
        // Cleared before events are applied, so input queued by a handler gets the next frame's
        // number, not this one's.
        s.pumping = false;
    }
    Fingers::BeginFrame();
    Keyboard::BeginFrame();
    // Text lasts one frame: it is emptied here and filled again by this frame's Text events.
    s.text.clear();
    int frame = Time::frameCount();
    // Events may queue further events (a handler injecting input): those wait for their own frame.
    std::vector<Queued> due, later;
    for (auto& q : s.queue) (q.dueFrame <= frame ? due : later).push_back(std::move(q));
    // The queue is replaced before anything is applied, because handlers may push to it; doing
    // this afterwards would lose their events.
    s.queue = std::move(later);
    // The due list can hold events of earlier frames too, so it is ordered by frame first, then by
    // queueing order.
    std::stable_sort(due.begin(), due.end(), [](const Queued& a, const Queued& b) {
        return a.dueFrame != b.dueFrame ? a.dueFrame < b.dueFrame : a.seq < b.seq;
    });
    for (auto& q : due) Apply(q.e);
    for (size_t i = 0; i < s.post.size(); ++i) s.post[i]();
}

void Input::Enqueue(InputEvent e, int framesLater) {
    EnsureInstalled();
    State& s = S();
    // Queued between frames, an event belongs to the next frame's Input phase; a device's events pulled
    // at the start of this one belong to this one.
    int base = s.pumping ? Time::frameCount() : Time::frameCount() + 1;
    // With frame count 20 and no delay, an event pulled by the pump is due in 20 and applied right
    // after the pump returns; one queued elsewhere is due in 21. A negative delay counts as 0.
    s.queue.push_back({std::move(e), base + std::max(0, framesLater), ++s.seq});
}

namespace {
InputEvent Pointer(InputEventType t, int finger, Vec2 pos) {
    InputEvent e;
    e.type = t;
    e.finger = finger;
    e.position = pos;
    return e;
}
InputEvent KeyEvent(InputEventType t, Key k) {
    InputEvent e;
    e.type = t;
    e.key = k;
    return e;
}
}  // namespace

void Input::InjectFingerDown(int f, Vec2 p, int later) { Enqueue(Pointer(InputEventType::PointerDown, f, p), later); }
void Input::InjectFingerMove(int f, Vec2 p, int later) { Enqueue(Pointer(InputEventType::PointerMove, f, p), later); }
void Input::InjectFingerUp(int f, Vec2 p, int later) { Enqueue(Pointer(InputEventType::PointerUp, f, p), later); }
void Input::InjectFingerCancel(int f, int later) { Enqueue(Pointer(InputEventType::PointerCancel, f, {}), later); }

void Input::InjectClick(Vec2 pos, int later) {
    InjectFingerDown(0, pos, later);
    // The up comes one frame later, so the press is visible as held for a frame.
    InjectFingerUp(0, pos, later + 1);
}

// Spreads the drag over frames: with 4 steps from x 0 to x 100 and no delay, the down comes first,
// moves to 25, 50, 75 and 100 follow in the next four frames, and the up in the fifth. Fewer than
// one step counts as one, which also avoids dividing by zero.
void Input::InjectDrag(Vec2 from, Vec2 to, int steps, int later) {
    steps = std::max(1, steps);
    InjectFingerDown(0, from, later);
    for (int i = 1; i <= steps; ++i)
        InjectFingerMove(0, Vec2::Lerp(from, to, static_cast<float>(i) / steps), later + i);
    InjectFingerUp(0, to, later + steps + 1);
}

void Input::InjectKeyDown(Key k, int later) { Enqueue(KeyEvent(InputEventType::KeyDown, k), later); }
void Input::InjectKeyUp(Key k, int later) { Enqueue(KeyEvent(InputEventType::KeyUp, k), later); }
void Input::InjectKeyPress(Key k, int later) {
    InjectKeyDown(k, later);
    InjectKeyUp(k, later + 1);
}

void Input::InjectText(std::string utf8, int later) {
    InputEvent e;
    e.type = InputEventType::Text;
    e.text = std::move(utf8);
    Enqueue(std::move(e), later);
}

Vec2 Input::mousePosition() { return S().mouse; }
void Input::SetMousePosition(Vec2 p) { S().mouse = p; }
const std::string& Input::textThisFrame() { return S().text; }
// Counts events still waiting, including those delayed to later frames; the ones being applied
// right now have already left the queue.
int Input::pendingCount() { return static_cast<int>(S().queue.size()); }

void Input::SetEventPump(std::function<void()> pump) {
    // Installs the frame hook, without which nothing would call the pump.
    EnsureInstalled();
    S().pump = std::move(pump);
}

void Input::SetPointerSink(std::function<void(const InputEvent&)> sink) {
    EnsureInstalled();
    S().sink = std::move(sink);
}

int Input::AddPostProcess(std::function<void()> fn) {
    EnsureInstalled();
    S().post.push_back(std::move(fn));
    // The number of callbacks after adding, so the first one gets 1.
    return static_cast<int>(S().post.size());
}

}  // namespace engine
