// The base of the popups the popup layer makes. Closing hides a popup at once and destroys it a second of
// real time later (so a popup closed while the game is paused goes away too); closing it again meanwhile
// does nothing.
#pragma once

#include "engine/core/component.h"
#include "engine/task/task.h"
#include "meta/popups/popup_events.h"

class PopupBase : public engine::Component {
public:
    PopupBase() { wantsFrameCalls_ = false; }

    /// Seconds between hiding and destroying.
    static constexpr float kDestroyDelay = 1.0f;

    /// Hides the popup now and destroys it kDestroyDelay later.
    virtual void OnClose();
    /// Does nothing.
    virtual void OnOpen(PopupArgs* args);
    /// True once OnClose ran.
    bool isClosing() const { return closing_; }

private:
    engine::Task<> DestroyLater();
    bool closing_ = false;
};
