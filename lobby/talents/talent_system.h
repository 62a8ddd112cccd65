// Talents: a track of permanent bonuses bought with coins one after the other, from the first (index 0)
// to the last. The save keeps how many are bought (userTalent.talentLevel), which is also the index of the
// next; the bonuses of the bought ones add up to the talent buff a battle takes when it prepares its run.
//   TalentSystem::Instance()->Open();            // the talent page, scrolled to the next talent
//   TalentSystem::Instance()->OnActionTalent();  // buys the next talent (the item service's tip when short)
//   auto buff = TalentSystem::Instance()->GetTalentBuff();   // a new sum, kept as talentBuff
// The track has as many talents as the generated table (1000); a saved level outside 0..that count is
// clamped when the save is read, so a damaged save never makes a battle start sum up billions of talents.
// Costs come from GrowthFormula::GetTalentCostByLevel, which saturates at the 32-bit limit.
#pragma once

#include <memory>
#include <string>

#include "battle/context/battle_pawn_data.h"
#include "core/base/singleton.h"
#include "engine/task/task.h"

class CardSelectArgs;

class TalentSystem : public Singleton<TalentSystem> {
public:
    /// Name of the talent page (a home page) and of its footer tab.
    static constexpr const char* kPageName = "Talent";
    /// The localization key of its title (the footer tab's label).
    static constexpr const char* kTitleKey = "home/talent";
    /// The sound of a purchase.
    static constexpr const char* kTalentSfx = "level_up";
    /// Registers the page's footer tab (FooterTabs), before the footer is built.
    static void RegisterFooterTab();

    TalentSystem() { wantsFrameCalls_ = false; }

    /// The bonuses last handed out: rebuilt at Init (from the save, so a restart never keeps an old sum), when
    /// the page opens, after each purchase and when a battle prepares its run.
    std::shared_ptr<TalentBuff> talentBuff = std::make_shared<TalentBuff>();

    /// Installs the battle's talent link and the tab's opening, rebuilds the buff, creates the talent page as
    /// a sub-page of the home mode, waits for it, then raises the page's init event.
    engine::Task<> Init();
    /// Rebuilds the buff, slides the home screen to the talent page scrolled to the next talent, shows the
    /// footer on the talent tab.
    void Open();
    /// Buys the next talent: its cost in coins through the item service (whose tip is the only message of
    /// a shortage); then the level rises, the save is written, the sound plays, the buff is rebuilt and the
    /// page and the footer redraw. With every talent bought it does nothing.
    void OnActionTalent();
    /// The bonuses of the talents bought so far, as a new record kept as talentBuff.
    std::shared_ptr<TalentBuff> GetTalentBuff();
    /// Raises the page's refresh (with `isJump`, to the next talent).
    void OnRefresh(bool isJump);
    /// Opens the talent page; when a talent unlocks the unit `name`, the page jumps to it.
    void JumpToName(const std::string& name);
    /// The footer's talent badge: the player's coins reach the cost of the next talent (false with none left).
    bool IsTalentRedShow() const;

    /// The number of talents bought (the save's level, 0 without a save).
    static int TalentLevel();
    /// The number of talents of the track.
    static int TalentCount();
    /// The cost of the talent of index `level` (the next one when `level` is the talents bought).
    static int CostOf(int level);
    /// The data index the page's list jumps to: for `jumpLevel` >= 1 the row that brings talent
    /// `jumpLevel` + 3 to the top, else the one that brings talent `talentLevel` + 2 there, clamped to the
    /// list. The list shows the last talent first: data index d is talent `count` - 1 - d.
    static int JumpDataIndex(int jumpLevel, int talentLevel, int count);

protected:
    /// Hears the card detail's request to show the talent that unlocks a card.
    void Awake() override;
    void OnDestroy() override;

private:
    void OnCardFind(CardSelectArgs* args);
};
