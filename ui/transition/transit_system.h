// A covered switch: a full-screen cover page opens as an overlay, a second of game time passes (it does
// not run out while the game is paused), the caller's switch runs beneath it, and CloseTransit lifts the
// cover. An optional service: nothing in the game creates it; a feature that wants a covered switch adds
// it and calls it.
//   co_await TransitSystem::Instance()->OnTransit([] { UIMain::Instance()->OnModeUI(UIMain::kBattleMode); });
//   TransitSystem::Instance()->CloseTransit();
#pragma once

#include <functional>

#include "core/base/singleton.h"
#include "engine/task/task.h"

class TransitSystem : public Singleton<TransitSystem> {
public:
    TransitSystem() { wantsFrameCalls_ = false; }

    /// Does nothing.
    void Init() {}
    /// Opens the cover, waits 1,000 ms of game time, then runs `callback` when given.
    engine::Task<> OnTransit(std::function<void()> callback);
    /// Closes the cover (an event that nobody hears before the cover exists).
    void CloseTransit();
};
