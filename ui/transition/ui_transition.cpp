/*
 * A full-screen page that blocks input and closes itself when the close event arrives. The build
 * function puts the component on the root, Awake subscribes it to both transition events and
 * OnDestroy unsubscribes it.
 */
#include "ui/transition/ui_transition.h"

#include "core/events/event_manager.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"

void UITransition::Awake() {
    EventManager::StartListening<TransitionArgs>(TransitionEvents::EVENT_TRANSITION_OPEN_UI, this, &UITransition::OnOpen);
    EventManager::StartListening<TransitionArgs>(TransitionEvents::EVENT_TRANSITION_CLOSE_UI, this,
                                                 &UITransition::OnClose);
}

// Mirrors Awake pair by pair: the event name and the method must match there and here, or a
// subscription outlives the object.
void UITransition::OnDestroy() {
    EventManager::StopListening<TransitionArgs>(TransitionEvents::EVENT_TRANSITION_OPEN_UI, this, &UITransition::OnOpen);
    EventManager::StopListening<TransitionArgs>(TransitionEvents::EVENT_TRANSITION_CLOSE_UI, this,
                                                &UITransition::OnClose);
}

void UITransition::OnOpen(TransitionArgs*) {}

// The close event is raised with null arguments, so this must not read them.
void UITransition::OnClose(TransitionArgs*) { CloseUI(); }

void BuildUITransition(engine::GameObject& root) {
    ui::Stretch(root);
    // As a raycast target the panel catches pointer input, which keeps presses from reaching the
    // pages beneath the cover.
    ui::Panel(root, "", ui::theme::kCover, /*raycastTarget=*/true);
    root.AddComponent<UITransition>();
}
