// The player's unit cards: which units are owned and equipped, their level-ups with coins or experience,
// their stage steps and the unlock of new units. The collection lives in the save's unit section; every
// change is made there and saved at once. The card page hears the list and the detail as events.
//   CardSystem::Instance()->OnSelectCard("footman");      // raises the detail of that card
//   CardSystem::Instance()->OnUpgradeUnit({});            // one level for coins (the item service's tip when short)
//   CardSystem::Instance()->UnlockUnit("spearman", true); // the unlock page, then the unit is owned
// Stages run 1 to 4 and levels 1 to the unit row's maximum: steps past either end are refused with a tip,
// and a step never leaves the experience below 0. Unit names the save holds that the unit table does not
// know (a stale or edited save) are skipped wherever the collection is walked.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/singleton.h"
#include "core/data/unit_args.h"
#include "core/save/user_unit.h"
#include "engine/task/task.h"

/// The localization keys of the collection's tips.
struct CardTexts {
    static constexpr const char* TIP_LACK_EXP = "tip/lack_exp";
    static constexpr const char* TIP_MAX_STAGE = "tip/max_stage";
    static constexpr const char* TIP_MAX_LEVEL = "tip/max_level";
    static constexpr const char* kAll[] = {TIP_LACK_EXP, TIP_MAX_STAGE, TIP_MAX_LEVEL};
};

class CardSystem : public Singleton<CardSystem> {
public:
    /// Name of the card page (a home page), its footer tab and its fly target.
    static constexpr const char* kPageName = "Card";
    /// The localization key of its title (the footer tab's label).
    static constexpr const char* kTitleKey = "home/card";
    /// Registers the page's footer tab (FooterTabs), before the footer is built.
    static void RegisterFooterTab();
    /// Name of the evolve page.
    static constexpr const char* kEvolvePageName = "Evolve";
    /// The sound of a level-up.
    static constexpr const char* kUpgradeSfx = "upgrade";
    /// The last stage of a card.
    static constexpr int kMaxStage = 4;

    CardSystem() { wantsFrameCalls_ = false; }

    /// Row of the card last selected for the detail, and its record (the save's own record for an owned
    /// card, a detached one otherwise). Empty until the first selection.
    std::shared_ptr<UnitArgs> selectedUnitArgs;
    std::shared_ptr<UserUnit> selectedUnitData;
    /// Copied into every list payload: the page shows units (true) or towers.
    bool isOpenUnit = true;

    /// Creates the card page as a sub-page of the home mode and waits for it.
    engine::Task<> Init();
    /// Slides the home screen to the card page, refreshes the list, shows the footer on the card tab.
    void Open();
    /// Shows the footer.
    void Close();
    /// Raises the card list: every player unit of the table, in table order.
    void OnRefresh();
    void OnOpenUnit();
    void OnOpenTower();
    /// Selects a card and raises its detail; an unknown name is logged and changes nothing.
    void OnSelectCard(const std::string& unitName);
    /// The detail of the selected card again (nothing while none is selected).
    void OnRefreshInfo();
    /// Asks the equip slots to take the selected card.
    void OnSelectEquipMode();
    /// Puts the selected card in equip slot `index`, saves and refreshes the list. An index outside the
    /// slots, or no selection, is logged and changes nothing.
    void OnEquipUnit(int index);
    /// One level for coins on the selected card: the coins are taken, the level rises, the save is written,
    /// the detail refreshed, then `callback` runs. Refused with a tip at the maximum level, and for a card
    /// that is not owned; a shortage shows the item service's tip and changes nothing.
    void OnUpgradeUnit(std::function<void()> callback);
    /// One level for experience (that of the current level); refused with a tip when the experience is short
    /// or the card is at its maximum level.
    void OnUpgradeCard(const std::shared_ptr<UserUnit>& unitData);
    /// One stage for the experience of the current level; refused with a tip at the last stage or when the
    /// experience is short.
    void OnUpgradeStage(const std::shared_ptr<UserUnit>& unitData);
    /// One stage of the selected card with the evolve page (in the background); the same refusals.
    void OnEvolveUnit();
    /// The unit is owned.
    bool IsUnitUnlocked(const std::string& unitName) const;
    /// Unlocks a player unit that is not owned (in the background): the unlock page opens (its header and
    /// footer return on close when `isshow`), the unit becomes owned and is saved, the lobby refreshes. Any
    /// other name only refreshes the lobby.
    void UnlockUnit(const std::string& unitName, bool isshow);
    /// Adds the new-unit record {exp 1, level 1, stage 1} of each row not owned yet, in order; saves once.
    void OnUnlockUnit(const std::vector<std::shared_ptr<UnitArgs>>& listUnitArgs);
    /// The first player unit in table order that is not owned and unlocks at `level` or below.
    bool IsUnlockUnit(int level, std::string& unlockUnit) const;
    /// Adds the new-unit record of the last row of the table that is not owned; does not save.
    void OnUnlockNextUnit();
    /// A new empty list.
    std::vector<std::shared_ptr<UnitArgs>> OnLevelIdUp() { return {}; }
    /// Every player unit not owned, through OnUnlockUnit (one save, no page).
    void DebugUnlockAllWeapon();
    /// The footer's unit badge: an owned player card below its maximum level whose next level the
    /// player's coins pay for.
    bool IsUnitRedShow() const;
    /// Reads the coins and answers false.
    bool RedShow() const;
    /// Where the selected card comes from: a unit the award track unlocks (a card award of ranks 1 and 2)
    /// opens the award page, any other card the talent that unlocks it. Nothing while no card is selected.
    void OnFind();
    /// The award track unlocks `unitName` (a card award of rank 1 or 2).
    static bool IsAwardUnit(const std::string& unitName);

private:
    /// Units whose unlock page is opening: asked again meanwhile, they are not shown twice.
    std::vector<std::string> unlocking_;
    engine::Task<> UnlockRoutine(std::vector<std::shared_ptr<UnitArgs>> rows, bool isshow);
    engine::Task<> EvolveRoutine();
};
