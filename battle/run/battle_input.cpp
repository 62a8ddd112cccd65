#include "battle/run/battle_input.h"

#include "core/base/live_slot.h"
#include "engine/time/frame_loop.h"

namespace {
LiveSlot<BattleInput>& Slot() {
    static LiveSlot<BattleInput> slot;
    static const bool hooked = [] {
        engine::FrameLoop::AddResetHook([] { slot.Clear(); });
        return true;
    }();
    (void)hooked;
    return slot;
}
}  // namespace

BattleInput* BattleInput::Current() { return Slot().get(); }

void BattleInput::Fill(engine::Component& owner, BattleInput& self) { Slot().Fill(owner, self); }
