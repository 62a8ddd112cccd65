// The acting overlay: while a page plays a sequence the player must not interrupt (a chest opening, an
// unlock reveal), a full-screen blocker swallows every touch.
//   ActingSystem::Instance()->OnActing();
//   co_await PlayTheSequence();
//   ActingSystem::Instance()->StopActing();
// The overlay is one flag, not a count: the first StopActing after any number of OnActing calls lifts the
// blocker, so overlapping sequences always end with input unblocked. Delivered at once: the blocker is up
// before OnActing returns. Until the overlay page exists (its creation is not awaited) nothing is blocked.
#pragma once

#include <functional>
#include <string>

#include "core/base/singleton.h"
#include "engine/core/game_object.h"
#include "engine/task/task.h"

class ActingSystem : public Singleton<ActingSystem> {
public:
    /// The overlay page's name.
    static constexpr const char* kPageName = "Acting";

    /// Makes a page outside the page groups (UIMain::CreateStaticPage); core cannot name the page manager,
    /// so the UI installs it. Reset with the engine.
    using StaticPageCreator = std::function<engine::Task<engine::GameObject*>(std::string name)>;
    static void SetStaticPageCreator(StaticPageCreator creator);

    ActingSystem() { wantsFrameCalls_ = false; }

    /// Creates the acting overlay page; the start-up does not wait for it.
    engine::Task<> Init();
    /// Shows the blocker (then a line in the log).
    void OnActing();
    /// Hides the blocker (then a line in the log).
    void StopActing();
};
