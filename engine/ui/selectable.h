// The base of UI controls a player operates (Button, Toggle, Dropdown, InputField, ScrollRect's bars):
// an interactable switch combined with the CanvasGroups above, and a colour tint on a target graphic
// that shows normal, pressed and disabled states.
//   auto& b = go.AddComponent<engine::Button>();
//   b.SetInteractable(false);            // greyed, clicks ignored
#pragma once

#include "engine/core/component.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace engine {

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint };
    struct ColorBlock {
        Color normalColor = Color::white();
        Color pressedColor = Color::FromBytes(200, 200, 200);
        Color selectedColor = Color::FromBytes(245, 245, 245);
        Color disabledColor = Color::FromBytes(200, 200, 200, 128);
        float colorMultiplier = 1;
    };

    Selectable();

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    /// Interactable, enabled and not switched off by a CanvasGroup above.
    bool IsInteractable() const;
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void SetTargetGraphic(Graphic* g) { targetGraphic_ = g; }
    Transition transition() const { return transition_; }
    void SetTransition(Transition t) { transition_ = t; }
    ColorBlock colors;
    /// True between a pointer down on this control and its release.
    bool isPointerDown() const { return pointerDown_; }
    /// Makes this the selected object.
    void Select();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnSelect() override { selected_ = true; }
    void OnDeselect() override { selected_ = false; }

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override { ApplyTint(); }
    void ApplyTint();
    bool selected_ = false;

private:
    bool interactable_ = true;
    bool pointerDown_ = false;
    Transition transition_ = Transition::ColorTint;
    Ref<Graphic> targetGraphic_;
};

}  // namespace engine
