// A button: click listeners run when a finger presses and releases over it while it is interactable.
// Pointer down and up reach OnPointerDown/OnPointerUp (override them, or add a component implementing
// IPointerDownHandler/IPointerUpHandler on the same object for press feedback).
//   auto& play = go.AddComponent<engine::Button>();
//   int id = play.onClick.AddListener([] { StartGame(); });
//   play.onClick.RemoveListener(id);
//   play.onClick.RemoveAllListeners();
#pragma once

#include "engine/core/multicast_event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    MulticastEvent<> onClick;

    /// Runs the click listeners as a click would (nothing when not interactable).
    void Press();
    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine
