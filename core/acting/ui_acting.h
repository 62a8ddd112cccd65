// The acting overlay page: a full-screen blocker, hidden until the acting request and hidden again by the
// stop request. Created once at start-up outside the page groups, above every page, dialog and effect.
#pragma once

#include "core/acting/acting_events.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

class UIActing : public engine::Component {
public:
    /// Swallows every touch while shown.
    engine::Ref<engine::GameObject> objMask;
    /// Hidden from the start and never shown.
    engine::Ref<engine::GameObject> objDebugHint;

    void OnActing(ActingArgs* args);
    void StopActing(ActingArgs* args);

protected:
    void Start() override;
    void OnDestroy() override;
};

/// The overlay page's template.
void BuildUIActing(engine::GameObject& root);
