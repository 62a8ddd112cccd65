// Towers: the twin of the card page for the player's tower cards. The tower button only shows a tip (the
// towers are not open); the page, its list in the tower order and its experience level-ups work once Init
// has created the page, which the start-up does not do.
//   TowerSystem::Instance()->Open();                 // the tip
//   TowerSystem::Instance()->OnUpgradeCard(unit);    // one level for the experience of the current level
// A level-up needs the experience of the current level and stops at the unit row's maximum level, as the
// card collection's do; one call raises the level by one at most.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/base/singleton.h"
#include "core/data/unit_args.h"
#include "core/save/user_unit.h"
#include "engine/task/task.h"

class TowerSystem : public Singleton<TowerSystem> {
public:
    /// Name of the tower page (a home page).
    static constexpr const char* kPageName = "Tower";
    /// The sound of a level-up: that of a talent purchase.
    static constexpr const char* kUpgradeSfx = "level_up";

    TowerSystem() { wantsFrameCalls_ = false; }

    /// The row last selected (null until the first selection).
    std::shared_ptr<UnitArgs> selectedUnitArgs;
    /// Copied into every list payload.
    bool isOpenUnit = true;

    /// Creates the tower page as a sub-page of the home mode and waits for it.
    engine::Task<> Init();
    /// Shows the tip that the towers are not open yet.
    void Open();
    /// Raises the tower list: every player unit row in table order and the owned ones' records.
    void OnRefresh();
    void OnOpenUnit();
    void OnOpenTower();
    /// Asks the page for its selection mode.
    void SelectMode();
    /// Keeps the row and raises its detail (with the owned record, or none).
    void OnSelectCard(const std::shared_ptr<UnitArgs>& args);
    /// The detail of the selected row again (nothing without a selection).
    void OnRefreshInfo();
    /// One level for the experience of the current level: nothing with too little experience or at the
    /// row's maximum level; otherwise saved at once, with the sound, the detail and the footer redrawn.
    void OnUpgradeCard(const std::shared_ptr<UserUnit>& unitData);
    /// An owned player unit below its maximum level has the experience of its next level.
    bool IsTowerRedShow() const;
    /// False.
    bool RedShow() const;
    /// Shows the footer.
    void Close();
    /// Opens the talent page at the talent that unlocks the selected row (nothing without a selection).
    void OnFind();

    /// The rows arranged as the page shows them: player units in the order of GrowthFormula::TowerList,
    /// rows missing from it first, ties in table order.
    static std::vector<std::shared_ptr<UnitArgs>> Arrange(const std::vector<std::shared_ptr<UnitArgs>>& rows);
};
