/*
 * Left clicks and direct calls meet in Press, which ignores them while not interactable.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    Press();
}

}  // namespace engine
