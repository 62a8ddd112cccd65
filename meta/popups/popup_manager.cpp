/*
 * Turns popup calls into events. The helpers fill in a target name and go through OnPopup, which
 * passes the caller's own arguments by address for the call.
 */
#include "meta/popups/popup_manager.h"

#include "core/events/event_manager.h"

void PopupManager::Init() {}

void PopupManager::OnPopup(PopupArgs& args) { EventManager::TriggerEvent(PopupEvents::EVENT_POPUP_UI, &args); }

void PopupManager::OnPopupRate() {
    PopupArgs args;
    args.target = kRatePopup;
    OnPopup(args);
}

void PopupManager::OnPopupAdTicket(PopupAdTicketArgs& args) {
    if (args.target.empty()) args.target = kAdTicketPopup;
    OnPopup(args);
}

void PopupManager::CloseAll() { EventManager::TriggerEvent(PopupEvents::EVENT_CLOSE_ALL_POPUP_UI, PopupArgs{}); }
