// The special rooms of a run (spring, card chest, relic chest, sacrifice, thief, merchant). For now a
// special room offers nothing: its doors open and the run goes on to the door choice.
#pragma once

#include <memory>
#include <vector>

#include "core/data/battle_item_data.h"
#include "engine/core/component.h"
#include "engine/task/task.h"

class BattleRoomSystem : public engine::Component {
public:
    BattleRoomSystem() { wantsFrameCalls_ = false; }
    std::vector<std::shared_ptr<const BattleItemArgs>> currentSelectItems;
    std::shared_ptr<const BattleItemArgs> currentSelectItem;

    /// Completes at once.
    engine::Task<> SpecialStartBattle() { co_return; }
    /// Runs the special room (in the background).
    void InRoom();
    /// Raises EVENT_BATTLE_ROOM_CLOSE_UI.
    void CloseUI();

private:
    engine::Task<> InRoomRoutine();
};
