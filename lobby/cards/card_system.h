// The player's unit cards and towers. Not built yet: Init creates the card page (an empty home page for
// now); the footer's unit badge reads the save.
#pragma once

#include "core/base/singleton.h"
#include "engine/task/task.h"

class CardSystem : public Singleton<CardSystem> {
public:
    /// Name of the card page (a home page), its footer tab and its fly target.
    static constexpr const char* kPageName = "Card";

    /// Creates the card page as a sub-page of the home mode and waits for it.
    engine::Task<> Init();
    /// The footer's unit badge: an owned player card below its maximum level whose next level the
    /// player's coins pay for.
    bool IsUnitRedShow() const;
};
