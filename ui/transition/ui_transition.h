// The transition's full-screen cover, opened as an overlay page; it closes (parks) on the close event.
#pragma once

#include "engine/core/game_object.h"
#include "ui/shell/ui_base.h"
#include "ui/transition/transition_events.h"

class UITransition : public UIBase {
public:
    UITransition() { wantsFrameCalls_ = false; }

    /// The page's name for UIMain::OpenUI.
    static constexpr const char* kPageName = "Transition";

    /// Does nothing (nothing raises the open event).
    void OnOpen(TransitionArgs* args);
    /// Closes the page: its close callback, then parked.
    void OnClose(TransitionArgs* args);

protected:
    void Awake() override;
    void OnDestroy() override;
};

/// Builds the cover's template into `root`.
void BuildUITransition(engine::GameObject& root);
