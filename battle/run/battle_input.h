// The player's drag input as the run sees it: switched on while the run is in Select (the card phase) and
// off when it leaves it. The battle screen's drag input (BattleInputControl, battle_ui/input) is the one
// implementation and fills the slot while it lives; without it the card phase runs with no drag input.
//   if (BattleInput* input = BattleInput::Current()) input->OnEnableControl();
#pragma once

namespace engine {
class Component;
}

class BattleInput {
public:
    /// The live drag input, or null.
    static BattleInput* Current();

    virtual void OnEnableControl() = 0;
    virtual void OnDisableControl() = 0;

protected:
    /// Makes `self`, implemented by `owner`, the live drag input.
    static void Fill(engine::Component& owner, BattleInput& self);
    ~BattleInput() = default;
};
