/*
 * Runs a caller's switch under a cover page: OnTransit opens the cover through the page manager,
 * waits, then calls back. CloseTransit only raises the close event, which the cover page hears and
 * answers by closing itself.
 */
#include "ui/transition/transit_system.h"

#include "core/events/event_manager.h"
#include "engine/core/log.h"
#include "ui/shell/ui_main.h"
#include "ui/transition/transition_events.h"
#include "ui/transition/ui_transition.h"

// The callback is taken by value because a coroutine keeps its own copy of a value parameter
// across the waits. Awaiting the open first means the delay starts only after that task has
// finished; without a page manager the delay and the callback still run.
engine::Task<> TransitSystem::OnTransit(std::function<void()> callback) {
    if (UIMain* ui = UIMain::Instance()) {
        auto open = ui->OpenUI(UITransition::kPageName, UIPageType::Overlay);
        co_await open;
    } else {
        engine::Log::Warning("a transition without a page manager: no cover");
    }
    co_await engine::DelayMs(1000);
    if (callback) callback();
}

void TransitSystem::CloseTransit() {
    EventManager::TriggerEvent<TransitionArgs>(TransitionEvents::EVENT_TRANSITION_CLOSE_UI, nullptr);
}
