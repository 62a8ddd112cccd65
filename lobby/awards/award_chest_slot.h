// The award page's chest slot: its claim records the award and opens the big card draw, whose chest page
// shows what it gave; the page redraws when that chest page closes.
#pragma once

#include "core/data/award_info.h"
#include "engine/core/game_object.h"

class AwardChestSlot : public engine::Component {
public:
    AwardChestSlot() { wantsFrameCalls_ = false; }

    engine::Ref<engine::Transform> main, btn, tick, lockIcon, red;
    int rank = 0;
    AwardInfo awardInfo;

    void Init(int rank, int currentRank, const AwardInfo& awardInfo);
    /// The claim: refused below the award's rank (a tip); otherwise recorded and saved, then the big draw
    /// (OpenCardSystem::OpenBigCard) with the page's redraw as its closing action.
    void OnClick();
};

/// Builds the slot's template into `root`.
void BuildAwardChestSlot(engine::GameObject& root);
