// The rank-up popup: the new rank's icon and name, and a button that closes it.
#pragma once

#include "competition/rank/rank_events.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class PopupRankUp : public engine::Component {
public:
    PopupRankUp() { wantsFrameCalls_ = false; }

    engine::Ref<engine::Image> imgRank;
    engine::Ref<engine::Text> textRank;

    /// Shows the rank of the payload (a RankUpPopupArgs; any other payload shows nothing).
    void OnOpen(PopupArgs* args);
    /// Hides the popup and destroys it a second later.
    void OnClose();
};

/// Builds the rank-up popup's template into `root`.
void BuildPopupRankUp(engine::GameObject& root);
