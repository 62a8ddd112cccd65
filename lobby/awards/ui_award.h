// The award page: the award track as a list of rank rows, the highest rank at the top, opened over the home
// screen with the bars hidden. It builds its rows once per opening, redraws them after each claim, and on
// opening eases to the player's own rank. Its close button (or the tutorial's last step) closes it and
// brings the bars back.
#pragma once

#include "engine/core/game_object.h"
#include "lobby/awards/award_events.h"
#include "ui/shell/ui_base.h"

class ScrollAward;

class UIAward : public UIBase {
public:
    UIAward() { wantsFrameCalls_ = false; }

    engine::Ref<ScrollAward> scroll;

    /// The nine rows (ranks 0 to 8), the highest first.
    void InitUI(AwardOpenArgs* args);
    /// Redraws the visible rows; with isJump eases to the player's rank.
    void RefreshUI(AwardOpenArgs* args);
    void OnCloseUI(AwardOpenArgs* args);
    /// Closes the page and shows the header and the footer.
    void CloseUI() override;

protected:
    void Awake() override;
    void OnDestroy() override;
};

/// Builds the page's template into `root`.
void BuildUIAward(engine::GameObject& root);
