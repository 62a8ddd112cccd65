// The one live implementation of an interface that lower code calls upward, filled by the component of a
// higher folder that implements it (in its constructor, as Singleton<T> registers) and read by the lower code.
//   // battle_run.cpp:   BattleRun* BattleRun::Current() { return Slot().get(); }   // a LiveSlot<BattleRun>
//   // battle_system.cpp: BattleSystem::BattleSystem() { BattleRun::Fill(*this, *this); }
// The slot reads null once that component is destroyed, so it never dangles, and the newest filler wins. A
// slot is process-wide state: the file that defines one keeps it in an engine::ResetOnEngineReset.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

template <class I>
class LiveSlot {
public:
    /// `impl`, implemented by `owner` (usually the same object), is the live one from now on.
    void Fill(engine::Component& owner, I& impl) {
        owner_ = &owner;
        impl_ = &impl;
    }
    /// The live implementation, or null before one filled the slot and after its component was destroyed.
    I* get() const { return owner_ ? impl_ : nullptr; }
    /// The component behind the live implementation, or null.
    engine::Component* owner() const { return owner_.get(); }

private:
    engine::Ref<engine::Component> owner_;
    I* impl_ = nullptr;
};
