/*
 * Keeps the one slot through which units reach the live battlefield and the component that owns
 * its tasks; an engine reset renews the slot.
 */
#include "battle/units/unit_field.h"

#include "core/base/live_slot.h"
#include "engine/time/reset_on_engine_reset.h"

namespace {
LiveSlot<UnitField>& Slot() {
    static engine::ResetOnEngineReset<LiveSlot<UnitField>> slot;
    return *slot;
}
}  // namespace

UnitField* UnitField::Current() { return Slot().get(); }

engine::Component* UnitField::TaskOwner() { return Slot().owner(); }

void UnitField::Fill(engine::Component& owner, UnitField& self) { Slot().Fill(owner, self); }
