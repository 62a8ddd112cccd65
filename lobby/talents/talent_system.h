// Talents. Built so far: Init creates the talent page (an empty home page for now); the footer's talent
// badge reads the save; the bonuses of a run (GetTalentBuff).
#pragma once

#include <memory>

#include "battle/context/battle_pawn_data.h"
#include "core/base/singleton.h"
#include "engine/task/task.h"

class TalentSystem : public Singleton<TalentSystem> {
public:
    /// Name of the talent page (a home page) and of its footer tab.
    static constexpr const char* kPageName = "Talent";
    /// The localization key of its title (the footer tab's label).
    static constexpr const char* kTitleKey = "home/talent";
    /// Registers the page's footer tab (FooterTabs), before the footer is built.
    static void RegisterFooterTab();

    /// The bonuses last handed out.
    std::shared_ptr<TalentBuff> talentBuff;

    /// Creates the talent page as a sub-page of the home mode, waits for it, then raises the talent page's init event.
    engine::Task<> Init();
    /// The footer's talent badge: the player's coins reach the cost of the next talent.
    bool IsTalentRedShow() const;
    /// The bonuses of the talents learnt so far (the save's talent level), as a new record kept as talentBuff.
    std::shared_ptr<TalentBuff> GetTalentBuff();
};
