/*
 * Turns requests to block or unblock input into two events that the overlay page listens for, and
 * has that page created through a function installed from outside. The creator must be set before
 * Init runs, since Init looks for it only once.
 */
#include "core/acting/acting_system.h"

#include "core/acting/acting_events.h"
#include "core/events/event_manager.h"
#include "engine/core/log.h"
#include "engine/time/reset_on_engine_reset.h"

namespace {
ActingSystem::StaticPageCreator& Creator() {
    static engine::ResetOnEngineReset<ActingSystem::StaticPageCreator> creator;
    return *creator;
}
}  // namespace

void ActingSystem::SetStaticPageCreator(StaticPageCreator creator) { Creator() = std::move(creator); }

engine::Task<> ActingSystem::Init() {
    // A copy in the coroutine's own frame: it stays valid across the co_await even if the shared
    // creator is replaced or reset meanwhile.
    StaticPageCreator creator = Creator();
    if (!creator) {
        engine::Log::Error("no page manager to create the acting overlay: nothing will block input");
        co_return;
    }
    std::string name = kPageName;
    engine::GameObject* page = co_await creator(std::move(name));
    if (!page) engine::Log::Error("the acting overlay page was not created");
}

void ActingSystem::OnActing() {
    EventManager::TriggerEvent<ActingArgs>(ActingEvents::EVENT_ON_ACTING, nullptr);
    engine::Log::Info("acting: input blocked");
}

void ActingSystem::StopActing() {
    EventManager::TriggerEvent<ActingArgs>(ActingEvents::EVENT_STOP_ACTING, nullptr);
    engine::Log::Info("acting: input unblocked");
}
