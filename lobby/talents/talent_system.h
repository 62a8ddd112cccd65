// Talents: their page and the bonuses of a run.
#pragma once

#include <memory>

#include "battle/context/battle_pawn_data.h"
#include "core/base/singleton.h"
#include "engine/task/task.h"

class TalentSystem : public Singleton<TalentSystem> {
public:
    /// The bonuses last handed out.
    std::shared_ptr<TalentBuff> talentBuff;

    /// Creates the talent page as a sub-page of the home mode, waits for it, then raises the talent page's init event.
    engine::Task<> Init();
    /// The bonuses of the talents learnt so far (the save's talent level), as a new record kept as talentBuff.
    std::shared_ptr<TalentBuff> GetTalentBuff();
};
