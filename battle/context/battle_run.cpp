#include "battle/context/battle_run.h"

#include "core/base/live_slot.h"
#include "engine/time/frame_loop.h"

namespace {
LiveSlot<BattleRun>& Slot() {
    static LiveSlot<BattleRun> slot;
    static const bool hooked = [] {
        engine::FrameLoop::AddResetHook([] { slot.Clear(); });
        return true;
    }();
    (void)hooked;
    return slot;
}
}  // namespace

BattleRun* BattleRun::Current() { return Slot().get(); }

BattleState BattleRun::State() {
    BattleRun* run = Current();
    return run ? run->GetState() : BattleState::None;
}

void BattleRun::Fill(engine::Component& owner, BattleRun& self) { Slot().Fill(owner, self); }
