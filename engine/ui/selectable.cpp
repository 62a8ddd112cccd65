/*
 * Tracks a left-button press and turns it, together with interactability, into a tint on the
 * target graphic. Pointer events apply the tint at once, and LateUpdate reapplies it so changes
 * made elsewhere also show.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"

namespace engine {

Selectable::Selectable() = default;

void Selectable::Awake() {
    // A graphic assigned beforehand is kept.
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::IsInteractable(transform());
}

void Selectable::Select() { EventSystem::SetSelectedGameObject(&gameObject()); }

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    // Recorded even when not interactable; only selection depends on that.
    pointerDown_ = true;
    if (IsInteractable()) Select();
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    pointerDown_ = false;
    ApplyTint();
}

void Selectable::OnDisable() {
    pointerDown_ = false;
    // Clears the tint so a pressed or disabled colour doesn't linger.
    if (Graphic* g = targetGraphic_.get(); g && transition_ == Transition::ColorTint) g->SetTint(Color::white());
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic_.get();
    if (!g || transition_ != Transition::ColorTint) return;
    // Disabled takes precedence over pressed. The multiplier below leaves alpha unchanged.
    Color c = !IsInteractable() ? colors.disabledColor : pointerDown_ ? colors.pressedColor : colors.normalColor;
    c = {c.r * colors.colorMultiplier, c.g * colors.colorMultiplier, c.b * colors.colorMultiplier, c.a};
    g->SetTint(c);
}

}  // namespace engine
