// One row of the award page: a rank's icon, name and trophy threshold at the foot of its stretch of the
// track, the track filled as far as the player's trophies reach into the rank (with a bubble of the count
// on the player's own rank), and a slot per award of the rank (unlocks first, then chests).
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/recycling_list.h"
#include "lobby/awards/award_rank_info.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class TopDownSlicedBar;

class ScrollAwardSlotView : public engine::RecyclingListCell {
public:
    ScrollAwardSlotView() { wantsFrameCalls_ = false; }

    AwardRankInfo data;
    /// The slots' templates: weather cards, chests, unit cards.
    std::string weatherrUnlockObj, awardObj, cardUnlockObj;
    engine::Ref<TopDownSlicedBar> bar;
    engine::Ref<engine::Transform> nullBar, bubble, main;
    engine::Ref<engine::Text> numText, currentTrophyText;
    engine::Ref<engine::Image> rankImage;
    /// Not set.
    engine::Ref<engine::Text> winText, lostText;
    engine::Ref<engine::Text> rankText;
    engine::Ref<engine::Transform> unlockTransform, chestTransform, unlockTextTransform, chestTextTransform;

    void SetData(const AwardRankInfo& data);
    void RefreshView();
    void RefreshCellView() override { RefreshView(); }

    /// The track's fill in rank `rank` for a player of rank `currentRank` with `trophies`: empty above the
    /// player's rank, full below it, and on it the share of the band the trophies reach, kept in 0..1 (the
    /// rank comes from the leaderboard, so the count may lie outside the band).
    static float Fill(int rank, int currentRank, int trophies);
};

/// Builds a row's template into `root`.
void BuildScrollAwardSlotView(engine::GameObject& root);
