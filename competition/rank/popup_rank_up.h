// The rank-up popup: the new rank's icon and name, and a button that closes it.
#pragma once

#include "competition/rank/rank_events.h"
#include "engine/core/game_object.h"
#include "meta/popups/popup_base.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class PopupRankUp : public PopupBase {
public:
    engine::Ref<engine::Image> imgRank;
    engine::Ref<engine::Text> textRank;

    /// Shows the rank of the payload (a RankUpPopupArgs; any other payload shows nothing).
    void OnOpen(PopupArgs* args) override;
};

/// Builds the rank-up popup's template into `root`.
void BuildPopupRankUp(engine::GameObject& root);
