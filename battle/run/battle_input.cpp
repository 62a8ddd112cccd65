/*
 * Keeps the one slot behind Current and Fill, built on first use and wrapped so that an engine
 * reset renews it.
 */
#include "battle/run/battle_input.h"

#include "core/base/live_slot.h"
#include "engine/time/reset_on_engine_reset.h"

namespace {
LiveSlot<BattleInput>& Slot() {
    static engine::ResetOnEngineReset<LiveSlot<BattleInput>> slot;
    return *slot;
}
}  // namespace

BattleInput* BattleInput::Current() { return Slot().get(); }

void BattleInput::Fill(engine::Component& owner, BattleInput& self) { Slot().Fill(owner, self); }
