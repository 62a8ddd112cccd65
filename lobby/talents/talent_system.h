// Talents. Not built yet: Init creates the talent page (an empty home page for now); the footer's talent
// badge reads the save.
#pragma once

#include "core/base/singleton.h"
#include "engine/task/task.h"

class TalentSystem : public Singleton<TalentSystem> {
public:
    /// Name of the talent page (a home page) and of its footer tab.
    static constexpr const char* kPageName = "Talent";

    /// Creates the talent page as a sub-page of the home mode, waits for it, then raises the talent page's init event.
    engine::Task<> Init();
    /// The footer's talent badge: the player's coins reach the cost of the next talent.
    bool IsTalentRedShow() const;
};
