/*
 * Keeps the one slot that holds the live drag input, created on first use; Fill sets it and
 * Current reads it.
 */
#include "battle_ui/cards/card_drag.h"

#include "core/base/live_slot.h"
#include "engine/time/reset_on_engine_reset.h"

namespace {
LiveSlot<CardDrag>& Slot() {
    static engine::ResetOnEngineReset<LiveSlot<CardDrag>> slot;
    return *slot;
}
}  // namespace

CardDrag* CardDrag::Current() { return Slot().get(); }

void CardDrag::Fill(engine::Component& owner, CardDrag& self) { Slot().Fill(owner, self); }
