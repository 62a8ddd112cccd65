// The upgrade page's events and their payload, raised by the upgrade service.
//   EventManager::StartListening<UpgradeRefreshArgs>(UpgradeEvents::EVENT_UPGRADE_REFRESH_UI, this,
//   &UIUpgrade::OnRefresh);
#pragma once

#include "core/events/base_args.h"

struct UpgradeEvents {
    /// The page redraws (UpgradeRefreshArgs).
    static constexpr const char* EVENT_UPGRADE_REFRESH_UI = "EVENT_UPGRADE_REFRESH_UI";
    /// The page plays its upgrade effect (UpgradeRefreshArgs); nothing raises it.
    static constexpr const char* EVENT_UPGRADE_UPVFX_UI = "EVENT_UPGRADE_UPVFX_UI";
};

class UpgradeRefreshArgs : public BaseArgs {
public:
    /// The sum of both levels (saturated at the 32-bit limit), both levels, and the band the bar shows.
    int baseLevel = 0, atkLevel = 0, hpLevel = 0, rank = 0;
    /// The values and their gains; nothing fills them, so they read 0.
    float atk = 0, hp = 0, atkAdd = 0, hpAdd = 0;
    /// The prices of a step; a step is free.
    int atkCost = 0, hpCost = 0;
    /// The bar's fill in the band, 0 to 1.
    float fill = 0;
    bool isMaxAtk = false, isMaxHp = false;
};
