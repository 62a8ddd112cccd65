// Talents. Built so far: the bonuses of a run (GetTalentBuff); the talent page is not.
#pragma once

#include <memory>

#include "battle/context/battle_pawn_data.h"
#include "core/base/singleton.h"
#include "engine/task/task.h"

class TalentSystem : public Singleton<TalentSystem> {
public:
    /// The bonuses last handed out.
    std::shared_ptr<TalentBuff> talentBuff;

    /// Not built yet: finishes at once.
    engine::Task<> Init();
    /// The bonuses of the talents learnt so far (the save's talent level), as a new record kept as talentBuff.
    std::shared_ptr<TalentBuff> GetTalentBuff();
};
