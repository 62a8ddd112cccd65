#include "battle_ui/cards/card_drag.h"

#include "core/base/live_slot.h"
#include "engine/time/frame_loop.h"

namespace {
LiveSlot<CardDrag>& Slot() {
    static LiveSlot<CardDrag> slot;
    static const bool hooked = [] {
        engine::FrameLoop::AddResetHook([] { slot.Clear(); });
        return true;
    }();
    (void)hooked;
    return slot;
}
}  // namespace

CardDrag* CardDrag::Current() { return Slot().get(); }

void CardDrag::Fill(engine::Component& owner, CardDrag& self) { Slot().Fill(owner, self); }
