/*
 * Turns dialog calls into events: each kind of dialog fills a MessageArgs with its target and goes
 * out through OnShowMessage.
 */
#include "ui/popups/message_manager.h"

#include "core/events/event_manager.h"
#include "engine/core/log.h"

void MessageManager::Init() {}

void MessageManager::OnLoading() {
    engine::Log::Info("showing the loading dialog");
    MessageArgs args;
    args.target = kLoadingDialog;
    OnShowMessage(args);
}

void MessageManager::CloseLoading() {
    EventManager::TriggerEvent<MessageArgs>(MessageEvents::EVENT_MESSAGE_CLOSE_LOADING_UI, nullptr);
}

void MessageManager::OnTimeout(std::function<void()> onConfirm) {
    MessageArgs args;
    args.target = kTimeoutDialog;
    args.onConfrim = std::move(onConfirm);
    OnShowMessage(args);
}

// Listeners get a pointer to args, which is a local of OnLoading or OnTimeout, so they must copy
// whatever they need after the call.
void MessageManager::OnShowMessage(MessageArgs& args) {
    EventManager::TriggerEvent(MessageEvents::EVENT_MESSAGE_UI, &args);
}
