// The talent page, a home page: its title, what the bought talents give every battle, and the track as a
// recycling list of rows (the last talent at the top, talent 1 at the bottom). It builds its rows once on
// the init event, redraws them on each refresh and, when asked, jumps so that the row above the next talent
// stands near the top. Its detail window (TalentViewInfo) stays hidden: the rows show what a talent gives.
#pragma once

#include "engine/core/game_object.h"
#include "lobby/talents/talent_events.h"
#include "ui/shell/ui_base.h"

namespace engine {
class Text;
}

class ScrollTalent;
class TalentViewInfo;

class UITalent : public UIBase {
public:
    UITalent() { wantsFrameCalls_ = false; }

    engine::Ref<ScrollTalent> scroll;
    engine::Ref<TalentViewInfo> viewInfo;
    /// "3 of 1000 bought" and what the bought talents give.
    engine::Ref<engine::Text> textProgress, textTotal;

    /// One row per talent, the last first, then the list reloads.
    void InitUI(TalentPageArgs* args);
    /// Redraws the visible rows and the totals; with `isJump` scrolls (TalentSystem::JumpDataIndex).
    void RefreshUI(TalentPageArgs* args);
    /// Does nothing (nothing raises the info event).
    void OnInfoUI(TalentSlotArgs*) {}

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void RefreshTotals();
};

/// Builds the page's template into `root`.
void BuildUITalent(engine::GameObject& root);
