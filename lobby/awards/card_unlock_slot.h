// The award page's unit-card slot: the unit's icon and name; its claim records the award and unlocks the
// unit through the card collection, whose unlock page shows it without the bars.
#pragma once

#include "lobby/awards/unlock_slot.h"

class CardUnlockSlot : public UnlockSlot {
public:
    void Init(int rank, int currentRank, const AwardInfo& awardInfo) override;
    /// The claim: refused below the award's rank (a tip); otherwise recorded and saved, the page redraws and
    /// the unit is unlocked (CardSystem::UnlockUnit; nothing more when it is owned already).
    void OnClick();
};

/// Builds the slot's template into `root`.
void BuildCardUnlockSlot(engine::GameObject& root);
