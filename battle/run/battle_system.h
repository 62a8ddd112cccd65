// The controller of one battle run: its state machine over rooms, the hand of cards and the room work.
#pragma once

#include "battle/run/battle_state.h"
#include "core/base/singleton.h"
#include "engine/task/task.h"

class BattleSystem : public Singleton<BattleSystem> {
public:
    /// Cleared by the tutorial at the end of each step.
    bool timeStop = false;

    /// Start-up set-up; awaited by the start-up.
    engine::Task<> Init();
    /// Loads and starts a normal run (in the background).
    void OnLoadingBattle();
    /// Loads and starts the tutorial battle (in the background).
    void OnTutBattle();
    /// The current battle state.
    BattleState GetState() const { return state_; }

private:
    BattleState state_ = BattleState::None;
};
