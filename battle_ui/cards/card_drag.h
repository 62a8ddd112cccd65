// The drag of a card in progress as the hand bar sees it: when the bar rebuilds its row, a drag of one of the
// old views is abandoned. The battle's drag input (BattleInputControl, battle_ui/input) is the one
// implementation and fills the slot while it lives; without it there is no drag to abandon.
//   if (CardDrag* drag = CardDrag::Current()) drag->ForceReset();
#pragma once

namespace engine {
class Component;
}

class CardDrag {
public:
    /// The live drag input, or null.
    static CardDrag* Current();

    /// Abandons any drag: its indicator and follower go and the card shows in the hand again.
    virtual void ForceReset() = 0;

protected:
    /// Makes `self`, implemented by `owner`, the live drag input.
    static void Fill(engine::Component& owner, CardDrag& self);
    ~CardDrag() = default;
};
