/*
 * Turns each finger's input events into UI handler calls, keeping one PointerEventData per finger
 * slot that carries the press and drag targets from down to up. HandlePointerEvent picks the slot;
 * a down chooses the targets, ProcessMove starts and feeds drags, and ProcessRelease sends up,
 * click and end-drag in that order before clearing them. Handlers run through Execute, so a
 * std::exception is logged and the next handler still runs. Handlers may destroy or change the
 * targets, so these are read again between calls.
 */
#include "engine/ui/event_system.h"

#include "engine/core/log.h"
#include "engine/input/finger.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"

namespace engine {

namespace {
struct State {
    bool enabled = true;
    float threshold = 10;
    Ref<GameObject> selected;
    PointerEventData pointers[Fingers::kMaxFingers];
};
State& S() {
    static State s;
    return s;
}

// Only the front-most hit counts: the UI behind it is not walked.
GameObject* Raycast(Vec2 p, RaycastResult& first) {
    if (!UISystem::RaycastFront(p, first)) {
        first = RaycastResult{};
        return nullptr;
    }
    return first.gameObject;
}

void ProcessMove(PointerEventData& d, Vec2 pos) {
    // Must come before the position update, which would otherwise make the delta zero.
    d.delta = pos - d.position;
    d.position = pos;
    Raycast(pos, d.pointerCurrentRaycast);
    GameObject* drag = d.pointerDrag();
    if (!drag) return;
    float t = S().threshold;
    // Measured from the press point, so small slow moves add up. Both sides are squared: at
    // threshold 10, a move of (6, 8) gives 100 >= 100 and starts the drag.
    if (!d.dragging && (!d.useDragThreshold || (pos - d.pressPosition).sqrMagnitude() >= t * t)) {
        EventSystem::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        // Set after the call, so OnBeginDrag still sees dragging as false.
        d.dragging = true;
    }
    if (!d.dragging) return;
    // A drag taken by something other than the pressed object ends that press without a click.
    if (d.pointerPress() && d.pointerPress() != drag) {
        EventSystem::Execute<IPointerUpHandler>(d.pointerPress(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.SetPointerPress(nullptr);
        d.SetRawPointerPress(nullptr);
    }
    if ((drag = d.pointerDrag())) EventSystem::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
}

void ProcessRelease(PointerEventData& d, bool cancelled) {
    // A cancel leaves no click target, yet the press still gets its up and a running drag its end.
    GameObject* current = cancelled ? nullptr : Raycast(d.position, d.pointerCurrentRaycast);
    if (GameObject* press = d.pointerPress())
        EventSystem::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* clickHandler = current ? EventSystem::GetEventHandler<IPointerClickHandler>(current) : nullptr;
    // pointerPress is read again because OnPointerUp may have destroyed or replaced the object.
    if (!cancelled && d.pointerPress() && d.pointerPress() == clickHandler && d.eligibleForClick) {
        // Clicks at 5.0, 5.2 and 5.6 seconds count 1, 2, 1, as the last gap of 0.4 is too long.
        d.clickCount = (Time::unscaledTime() - d.clickTime < 0.3f) ? d.clickCount + 1 : 1;
        d.clickTime = Time::unscaledTime();
        EventSystem::Execute<IPointerClickHandler>(clickHandler, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    if (GameObject* drag = d.pointerDrag(); drag && d.dragging)
        EventSystem::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    // Cleared after the handlers, which can still read the drag state; clickCount and clickTime
    // stay for the next click.
    d.eligibleForClick = false;
    d.dragging = false;
    d.SetPointerPress(nullptr);
    d.SetRawPointerPress(nullptr);
    d.SetPointerDrag(nullptr);
}
}  // namespace

void EventSystem::EnsureInstalled() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Input::SetPointerSink([](const InputEvent& e) { HandlePointerEvent(e); });
    // The installed flag is not part of the reset, so the sink and this hook are set up only once.
    FrameLoop::AddResetHook([] {
        State& s = S();
        s.enabled = true;
        s.threshold = 10;
        s.selected.reset();
        for (auto& p : s.pointers) p = PointerEventData{};
    });
}

void EventSystem::SetEnabled(bool on) { S().enabled = on; }
bool EventSystem::enabled() { return S().enabled; }
float EventSystem::pixelDragThreshold() { return S().threshold; }
void EventSystem::SetPixelDragThreshold(float px) { S().threshold = std::max(0.0f, px); }
GameObject* EventSystem::currentSelectedGameObject() { return S().selected.get(); }

void EventSystem::SetSelectedGameObject(GameObject* go) {
    State& s = S();
    GameObject* old = s.selected.get();
    if (old == go) return;
    s.selected = go;
    if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    // OnDeselect may itself change the selection; then go is no longer current and gets no
    // OnSelect.
    if (go && s.selected.get() == go) Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    auto over = [](Vec2 p) {
        RaycastResult front;
        return UISystem::RaycastFront(p, front);
    };
    if (pointerId >= 0) {
        Finger& f = Fingers::Get(pointerId);
        return over(f.currentTouch().valid ? f.screenPosition() : Input::mousePosition());
    }
    for (Finger* f : Fingers::activeFingers())
        if (over(f->screenPosition())) return true;
    return over(Input::mousePosition());
}

PointerEventData& EventSystem::pointer(int pointerId) {
    // An id out of range falls back to slot 0, so the state returned can be that of another
    // pointer.
    return S().pointers[pointerId >= 0 && pointerId < Fingers::kMaxFingers ? pointerId : 0];
}

void EventSystem::RunGuarded(const std::function<void()>& fn, Component* c) {
    try {
        fn();
    } catch (const std::exception& ex) {
        Log::Error("UI event handler of '{}' threw: {}", c->name(), ex.what());
    }
}

void EventSystem::HandlePointerEvent(const InputEvent& e) {
    State& s = S();
    if (!s.enabled || e.finger < 0 || e.finger >= Fingers::kMaxFingers) return;
    PointerEventData& d = s.pointers[e.finger];
    // Clears only the used flag; press, drag and position must last from one event to the next.
    d.Reset();
    switch (e.type) {
        case InputEventType::PointerDown: {
            d.pointerId = e.finger;
            d.button = e.button;
            d.position = d.pressPosition = e.position;
            d.delta = {};
            d.dragging = false;
            d.eligibleForClick = true;
            d.useDragThreshold = true;
            GameObject* current = Raycast(e.position, d.pointerCurrentRaycast);
            d.pointerPressRaycast = d.pointerCurrentRaycast;
            // Pressing elsewhere than the selected object takes the selection away.
            GameObject* selectable = current ? GetEventHandler<ISelectHandler>(current) : nullptr;
            // A press on empty space has no selectable, so it clears the selection too.
            if (selectable != currentSelectedGameObject()) SetSelectedGameObject(nullptr);
            GameObject* pressed = current ? ExecuteHierarchy<IPointerDownHandler>(
                                                current, [&](IPointerDownHandler& h) { h.OnPointerDown(d); })
                                          : nullptr;
            // Nothing took the down, so an object that only handles clicks becomes the press
            // target; without this the release would find no match and send no click.
            if (!pressed && current) pressed = GetEventHandler<IPointerClickHandler>(current);
            d.SetPointerPress(pressed);
            d.SetRawPointerPress(current);
            d.SetPointerDrag(current ? GetEventHandler<IDragHandler>(current) : nullptr);
            if (GameObject* drag = d.pointerDrag())
                Execute<IInitializePotentialDragHandler>(
                    drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
            break;
        }
        case InputEventType::PointerMove:
            // With a drag target even an unmoved event goes through, so a drag that skips the
            // threshold can begin without movement.
            if (e.position != d.position || d.pointerDrag()) ProcessMove(d, e.position);
            break;
        case InputEventType::PointerUp:
            // Brings a drag to its final position before it ends.
            if (e.position != d.position) ProcessMove(d, e.position);
            ProcessRelease(d, false);
            break;
        case InputEventType::PointerCancel:
            ProcessRelease(d, true);
            break;
        default:
            break;
    }
}

}  // namespace engine
