/*
 * Turns static calls into footer events, so a caller needs no reference to the bar itself. Only
 * OnSelect sends a payload; the other calls raise their event with a null one.
 */
#include "ui/shell/footer_control.h"

#include "core/events/event_manager.h"
#include "ui/shell/footer_events.h"

namespace {
// The payload type is spelled out because nullptr alone gives the template nothing to deduce it
// from.
void RaiseEmpty(const char* key) { EventManager::TriggerEvent<FooterArgs>(key, nullptr); }
}  // namespace

void FooterControl::OnShow() { RaiseEmpty(FooterEvents::EVENT_SHOW_FOOTER_UI); }
void FooterControl::OnHide() { RaiseEmpty(FooterEvents::EVENT_HIDE_FOOTER_UI); }

void FooterControl::OnSelect(std::string_view tabName) {
    FooterArgs args;
    args.tabName = std::string(tabName);
    // The payload is a local, so a listener must copy what it wants to keep.
    EventManager::TriggerEvent(FooterEvents::EVENT_ON_SELECT_FOOTER_UI, &args);
}

void FooterControl::OnRefresh() { RaiseEmpty(FooterEvents::EVENT_ON_REFRESH_FOOTER_UI); }
void FooterControl::OnLockPlay() { RaiseEmpty(FooterEvents::EVENT_ON_LOCK_PLAY_FOOTER_UI); }
void FooterControl::OnUnlockPlay() { RaiseEmpty(FooterEvents::EVENT_ON_UNLOCK_PLAY_FOOTER_UI); }
void FooterControl::OnTick() { RaiseEmpty(FooterEvents::EVENT_ON_TICK_FOOTER_UI); }
