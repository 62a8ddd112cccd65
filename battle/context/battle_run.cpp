/*
 * Keeps the one live run controller in a slot that Fill sets and Current reads; State and
 * StepOwner build on Current and fall back when it is null.
 */
#include "battle/context/battle_run.h"

#include "core/base/live_slot.h"
#include "engine/time/reset_on_engine_reset.h"

namespace {
LiveSlot<BattleRun>& Slot() {
    static engine::ResetOnEngineReset<LiveSlot<BattleRun>> slot;
    return *slot;
}
}  // namespace

BattleRun* BattleRun::Current() { return Slot().get(); }

BattleState BattleRun::State() {
    BattleRun* run = Current();
    return run ? run->GetState() : BattleState::None;
}

engine::Object* BattleRun::StepOwner(engine::Object* fallback) {
    BattleRun* run = Current();
    engine::Object* owner = run ? run->RunOwner() : nullptr;
    // A live run without an owner also yields the fallback.
    return owner ? owner : fallback;
}

void BattleRun::Fill(engine::Component& owner, BattleRun& self) { Slot().Fill(owner, self); }
