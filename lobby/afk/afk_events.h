// The idle slot machine's requests and payload. The four keys are declared for an idle-award flow that
// does not exist yet: nothing raises or hears them. The machine is shown by a direct call:
//   AfkSlotMachineArgs args;
//   args.listSelectIndex = {2, 5, 7};
//   args.awardNum = 150;
//   args.action = [] { ... };           // when the player closes the panel
//   afk.Show(args);
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/events/ui_args.h"

struct AfkEvents {
    static constexpr const char* EVENT_AFK_INIT_UI = "EVENT_AFK_INIT_UI";
    static constexpr const char* EVENT_AFK_REFRESH_MULTIPLIER = "EVENT_AFK_REFRESH_MULTIPLIER";
    static constexpr const char* EVENT_AFK_REFRESH_AFK_INFO = "EVENT_AFK_REFRESH_AFK_INFO";
    static constexpr const char* EVENT_AFK_START_SLOT_MACHINE = "EVENT_AFK_START_SLOT_MACHINE";
};

class AfkSlotMachineArgs : public UIArgs {
public:
    /// The icon each reel stops on, one per reel.
    std::vector<int> listSelectIndex;
    /// The award's item (not shown).
    std::string awardName;
    /// The count shown once the reels have stopped.
    int awardNum = 0;
    /// Run when the player closes the panel.
    std::function<void()> action;
};
