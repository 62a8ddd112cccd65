// The run controller as the parts of the battle below it see it: the state of the run and the moments they
// report to it (a side's last death, a chest's end, a door's tap, a special room's hand and coins). The run
// controller (BattleSystem, battle/run) is the one implementation and fills the slot while it lives.
//   if (BattleRun* run = BattleRun::Current()) run->OnWin();
//   if (BattleRun::State() == BattleState::End) return;   // None without a run
// Without a run (a bare battlefield in a test or a benchmark) Current() is null and the parts carry on on
// their own: a last death reports nothing, a chest opens for nobody, a dead pawn drops no coin.
#pragma once

#include "battle/context/battle_state.h"
#include "battle/context/battle_types.h"
#include "engine/core/math.h"

namespace engine {
class Component;
class Object;
}

class BattleRun {
public:
    /// The live run controller, or null.
    static BattleRun* Current();
    /// The state of the live run; None without one.
    static BattleState State();
    /// What a step started for the run waits as: the live run's owner, or `fallback` without a run.
    static engine::Object* StepOwner(engine::Object* fallback);

    virtual BattleState GetState() const = 0;
    /// Something moved the run on (a spawn, a death, a blow that dealt damage): its stall clock starts again.
    virtual void NoteProgress() = 0;
    /// The last enemy / own pawn of the room died.
    virtual void OnWin() = 0;
    virtual void OnDefeat() = 0;
    /// A chest's opening has ended.
    virtual void OnOpenChest() = 0;
    /// The player chose the door of `selectedDoorType`.
    virtual void DetermineRoomType(DoorType selectedDoorType) = 0;
    /// The doors are offered.
    virtual void OnSelectDoor() = 0;
    /// Replaces the hand with `num` new cards.
    virtual void CardRefresh(int num) = 0;
    /// A dead pawn's coin drops at `position`.
    virtual void DropCoin(engine::Vec3 position) = 0;
    /// The object the run's own steps wait as: a step of a room started for the run waits as it, so that
    /// leaving the run ends it too.
    virtual engine::Object* RunOwner() = 0;

protected:
    /// Makes `self`, implemented by `owner`, the live run controller.
    static void Fill(engine::Component& owner, BattleRun& self);
    ~BattleRun() = default;
};
