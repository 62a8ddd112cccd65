#include "battle/units/unit_field.h"

#include "core/base/live_slot.h"
#include "engine/time/frame_loop.h"

namespace {
LiveSlot<UnitField>& Slot() {
    static LiveSlot<UnitField> slot;
    static const bool hooked = [] {
        engine::FrameLoop::AddResetHook([] { slot.Clear(); });
        return true;
    }();
    (void)hooked;
    return slot;
}
}  // namespace

UnitField* UnitField::Current() { return Slot().get(); }

engine::Component* UnitField::TaskOwner() { return Slot().owner(); }

void UnitField::Fill(engine::Component& owner, UnitField& self) { Slot().Fill(owner, self); }
