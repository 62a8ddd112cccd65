// Pointer events for the UI. Each finger's down, move and up (from engine::Input) is ray-tested against
// the UI; the front-most graphic under it is the target, and each event goes to the nearest object at or
// above the target that has a component handling it (so a label inside a button never eats the click):
//   down   IPointerDownHandler (the press target; else the click handler counts as pressed)
//   move   IBeginDragHandler / IDragHandler once the finger has moved pixelDragThreshold from its start;
//          a drag taken by another object than the press target ends the press (up, no click)
//   up     IPointerUpHandler on the press target; IPointerClickHandler when released over the same
//          object; IEndDragHandler after a drag
// Selection (for input fields) follows the pressed ISelectHandler.
//   class Knob : public engine::Component, public engine::IDragHandler {
//       void OnDrag(engine::PointerEventData& e) override { Move(e.delta); }
//   };
#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"

namespace engine {

class PointerEventData {
public:
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    Vec2 position;
    Vec2 delta;
    Vec2 pressPosition;
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    /// The object that took the press, the object first hit, and the object being dragged.
    GameObject* pointerPress() const { return press_.get(); }
    GameObject* rawPointerPress() const { return rawPress_.get(); }
    GameObject* pointerDrag() const { return drag_.get(); }
    void SetPointerPress(GameObject* g) { press_ = g; }
    void SetRawPointerPress(GameObject* g) { rawPress_ = g; }
    void SetPointerDrag(GameObject* g) { drag_ = g; }
    bool used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }

private:
    Ref<GameObject> press_, rawPress_, drag_;
    bool used_ = false;
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct ISelectHandler {
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
struct IDeselectHandler {
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

class EventSystem {
public:
    /// Hooks the UI onto the input stream (done when the first canvas wakes).
    static void EnsureInstalled();
    /// Switches pointer event delivery on or off (the ray test works either way).
    static void SetEnabled(bool on);
    static bool enabled();

    /// Distance a finger must move before a drag begins, in logical pixels.
    static float pixelDragThreshold();
    static void SetPixelDragThreshold(float px);

    static GameObject* currentSelectedGameObject();
    /// Selects `go` (null clears): the old one gets OnDeselect, the new one OnSelect.
    static void SetSelectedGameObject(GameObject* go);

    /// Every raycast-target graphic under the point, front-most first.
    static void RaycastAll(Vec2 screenPoint, std::vector<RaycastResult>& out) {
        UISystem::RaycastAll(screenPoint, out);
    }
    /// True when the pointer (any when -1) is over a raycast-target UI graphic.
    static bool IsPointerOverGameObject(int pointerId = -1);
    /// The event state of a pointer slot.
    static PointerEventData& pointer(int pointerId);

    /// The nearest object at or above `go` with an enabled component handling H; null when none.
    template <class H>
    static GameObject* GetEventHandler(GameObject* go) {
        for (GameObject* g = go; g; g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
            if (CanHandle<H>(*g)) return g;
        return nullptr;
    }
    template <class H>
    static bool CanHandle(const GameObject& go) {
        for (Component* c : go.GetAllComponents())
            if (c->isActiveAndEnabled() && dynamic_cast<H*>(c)) return true;
        return false;
    }
    /// Calls `fn` on every enabled H of `go`; false when it has none.
    template <class H, class F>
    static bool Execute(GameObject* go, F&& fn) {
        if (!go) return false;
        bool any = false;
        // Held weakly: a handler may destroy its neighbours.
        std::vector<Ref<Component>> targets;
        for (Component* c : go->GetAllComponents())
            if (dynamic_cast<H*>(c)) targets.emplace_back(c);
        for (auto& ref : targets) {
            Component* c = ref.get();
            if (!c || !c->isActiveAndEnabled()) continue;
            any = true;
            RunGuarded([&] { fn(*dynamic_cast<H*>(c)); }, c);
        }
        return any;
    }
    /// Executes on the nearest handler at or above `go`; returns that object.
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* go, F&& fn) {
        GameObject* target = GetEventHandler<H>(go);
        if (target) Execute<H>(target, std::forward<F>(fn));
        return target;
    }

    /// Handles one pointer event now (Input calls this for every pointer event).
    static void HandlePointerEvent(const InputEvent& e);

private:
    static void RunGuarded(const std::function<void()>& fn, Component* c);
};

}  // namespace engine
