// Upgrades: two base levels, attack and health, raised one free step at a time up to a cap of
// 10 x rank + 10 (GrowthFormula::MaxLevel of the player's trophy rank), and their sum shown as a base level
// on a bar in bands of 20 levels between two rank icons. The levels live in the save's upgrade section.
//   UpgradeSystem::Instance()->Open();          // the upgrade page, a home page
//   UpgradeSystem::Instance()->OnUpgradeAtk();  // one step, saved at once (a tip at the cap)
// A later rank raises the cap; nothing lowers a level above it (an old save), and a step there shows the
// tip. Sums and caps are worked out in 64 bits and saturate, so levels near the 32-bit limit never wrap.
#pragma once

#include "core/base/singleton.h"
#include "engine/task/task.h"
#include "lobby/upgrades/upgrade_events.h"

class UpgradeSystem : public Singleton<UpgradeSystem> {
public:
    /// Name of the upgrade page (a home page).
    static constexpr const char* kPageName = "Upgrade";
    /// The localization key of its title.
    static constexpr const char* kTitleKey = "upgrade/title";
    /// Levels per band of the base level's bar.
    static constexpr int kBandLevels = 20;

    UpgradeSystem() { wantsFrameCalls_ = false; }

    /// Creates the upgrade page as a sub-page of the home mode and waits for it.
    engine::Task<> Init();
    /// Brings the upgrade page forward, refreshes it and shows the footer.
    void Open();
    /// Raises the page's refresh with the save's levels.
    void OnRefresh();
    /// One step of attack / health: the maximum-level tip at the cap; otherwise the level rises, the save is
    /// written, the sound plays and the page and the footer redraw.
    void OnUpgradeAtk();
    void OnUpgradeHp();
    /// The footer's upgrade badge: false.
    bool IsUpgradeRedShow() const { return false; }

    /// The payload of a refresh for these levels at the trophy rank `rank`.
    static UpgradeRefreshArgs BuildRefreshArgs(int atkLevel, int hpLevel, int rank);
    /// The band of a base level: the smallest c >= 0 with 20 c + 20 >= `baseLevel`, and the bar's fill
    /// (`baseLevel` - 20 c) / 20 (0 to 1).
    static void Band(long long baseLevel, int& band, float& fill);

private:
    void Step(bool attack);
};
