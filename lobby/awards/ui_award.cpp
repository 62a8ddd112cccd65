/*
 * Runs the award page from three events: one builds the rank rows and hands them to the scroll
 * component, one redraws them and can move to the player's rank, one closes the page. The refresh
 * passes no rows of its own, so the init event has to come first. Both rely on the same order, the
 * highest rank at index 0. BuildUIAward lays out the page and ties the list, the scroll component
 * and the close button to it.
 */
#include "lobby/awards/ui_award.h"

#include <algorithm>
#include <vector>

#include "competition/rank/trophy_helper.h"
#include "core/data/game_data.h"
#include "core/events/event_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/recycling_list.h"
#include "lobby/awards/award_texts.h"
#include "lobby/awards/scroll_award.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/shell/footer_control.h"
#include "ui/shell/header_control.h"
#include "ui/widgets/button_feedback_handler.h"
#include "ui/widgets/ui_localization.h"

void UIAward::Awake() {
    EventManager::StartListening<AwardOpenArgs>(AwardEvents::EVENT_AWARD_INIT_UI, this, &UIAward::InitUI);
    EventManager::StartListening<AwardOpenArgs>(AwardEvents::EVENT_AWARD_REFRESH_UI, this, &UIAward::RefreshUI);
    EventManager::StartListening<AwardOpenArgs>(AwardEvents::EVENT_AWARD_CLOSE_UI, this, &UIAward::OnCloseUI);
}

// Mirrors Awake event for event: a listener left behind would be called on a destroyed page.
void UIAward::OnDestroy() {
    EventManager::StopListening<AwardOpenArgs>(AwardEvents::EVENT_AWARD_INIT_UI, this, &UIAward::InitUI);
    EventManager::StopListening<AwardOpenArgs>(AwardEvents::EVENT_AWARD_REFRESH_UI, this, &UIAward::RefreshUI);
    EventManager::StopListening<AwardOpenArgs>(AwardEvents::EVENT_AWARD_CLOSE_UI, this, &UIAward::OnCloseUI);
}

void UIAward::InitUI(AwardOpenArgs*) {
    std::vector<AwardRankInfo> rows;
    // A rank without awards still gets its row. Were it left out, the list index would no longer
    // equal MAX_RANK minus the rank, which RefreshUI counts on.
    for (int rank = 0; rank <= TrophyHelper::MAX_RANK; ++rank) {
        AwardRankInfo row;
        row.index = rank;
        if (auto it = GameData::AllAward().find(rank); it != GameData::AllAward().end()) row.awardInfos = it->second;
        rows.push_back(std::move(row));
    }
    std::reverse(rows.begin(), rows.end());
    if (scroll) scroll->Init(rows);
}

void UIAward::RefreshUI(AwardOpenArgs* args) {
    if (!scroll) return;
    scroll->Refresh();
    // Without arguments this is a plain redraw. The subtraction turns a rank into its place in the
    // reversed list: with a MAX_RANK of 8, rank 3 is at index 5.
    if (args && args->isJump) scroll->JumpToIndex(TrophyHelper::MAX_RANK - TrophyHelper::GetPlayerRank());
}

void UIAward::OnCloseUI(AwardOpenArgs*) { CloseUI(); }

// The close button and the close event both end here, so the bars come back either way.
void UIAward::CloseUI() {
    UIBase::CloseUI();
    HeaderControl::OnShow();
    FooterControl::OnShow();
}

void BuildUIAward(engine::GameObject& root) {
    ui::Stretch(root);
    // The panel catches taps, so they do not reach what lies behind the page.
    ui::Panel(root, "", ui::theme::kPage, /*raycastTarget=*/true);
    auto& page = root.AddComponent<UIAward>();
    engine::Ref<UIAward> ref = &page;

    ui::LocalizedLabel(ui::Box(root, "Title", {0.5f, 1}, {0, -100}, {1000, 100}, {0.5f, 0.5f}), "Text",
                       AwardTexts::TITLE, ui::theme::kFontTitle, engine::TextAnchor::MiddleCenter,
                       ui::theme::kPageAccent);

    engine::GameObject& listGo = engine::GameObject::CreateUI("List", &root.transform());
    auto& rect = *listGo.rectTransform();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    // The margins clear the fixed parts: the close button reaches up to 100 + 60 = 160 of the 200
    // at the bottom, and the title down to 100 + 50 = 150 of the 180 at the top.
    rect.SetOffsetMin({20, 200});
    rect.SetOffsetMax({-20, -180});
    auto& list = engine::RecyclingList::Build(listGo);
    auto& scroll = listGo.AddComponent<ScrollAward>();
    scroll.scroller = &list;
    list.SetDelegate(&scroll);
    page.scroll = &scroll;

    engine::GameObject& close = ui::Box(root, "BtnClose", {0.5f, 0}, {0, 100}, {420, 120}, {0.5f, 0.5f});
    ui::Panel(close, "", ui::theme::kButtonNeutral, /*raycastTarget=*/true);
    // The listener holds a reference it can test, not a bare pointer, so a tap after the page is
    // gone does nothing.
    ui::MakeButton(close).onClick.AddListener([ref] {
        if (ref) ref->CloseUI();
    });
    close.AddComponent<ButtonFeedbackHandler>().SfxType = UISfxType::Close;
    ui::LocalizedLabel(close, "Text", AwardTexts::CLOSE, ui::theme::kFontButton, engine::TextAnchor::MiddleCenter,
                       ui::theme::kTextBright);
}
