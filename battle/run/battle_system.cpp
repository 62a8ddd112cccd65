#include "battle/run/battle_system.h"

#include "engine/core/log.h"

engine::Task<> BattleSystem::Init() {
    // TODO(battle run): co_await the battle mode's sub-page, build the state machine and add the room, item,
    // skill and coin-drop components.
    state_ = BattleState::None;
    timeStop = false;
    co_return;
}

void BattleSystem::OnLoadingBattle() {
    // TODO(battle run): the normal run load.
    engine::Log::Warning("a battle was asked for, but the battle run is not built yet");
}

void BattleSystem::OnTutBattle() {
    // TODO(battle run): the tutorial battle load.
    engine::Log::Warning("the tutorial battle was asked for, but the battle run is not built yet");
}
