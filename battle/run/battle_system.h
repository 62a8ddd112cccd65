// The controller of one battle run. Not built yet: it stays in None, and asking for a run only logs a warning.
#pragma once

#include "battle/run/battle_state.h"
#include "core/base/singleton.h"
#include "engine/task/task.h"

class BattleSystem : public Singleton<BattleSystem> {
public:
    /// Nothing sets or reads it yet.
    bool timeStop = false;

    /// Sets the state to None and clears timeStop; awaited by the start-up.
    engine::Task<> Init();
    /// Not built yet: logs a warning.
    void OnLoadingBattle();
    /// Not built yet: logs a warning.
    void OnTutBattle();
    /// The current battle state.
    BattleState GetState() const { return state_; }

private:
    BattleState state_ = BattleState::None;
};
