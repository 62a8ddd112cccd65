/*
 * Connects the talent page to its events and draws the track and the totals. The init event fills
 * the list with rows, and refresh events redraw those rows without building them again, so the
 * init event has to come first. The level, the count and the bonuses are read from TalentSystem at
 * each redraw. BuildUITalent lays the page out and fills the references that the handlers test
 * before use.
 */
#include "lobby/talents/ui_talent.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "core/events/event_manager.h"
#include "core/locale/localization.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/text.h"
#include "lobby/common/lobby_ui.h"
#include "lobby/talents/scroll_talent.h"
#include "lobby/talents/talent_system.h"
#include "lobby/talents/talent_texts.h"
#include "lobby/talents/talent_view_info.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/widgets/ui_localization.h"

// Each listener registered here has its match in OnDestroy; an event added to one must be added to
// the other, or the manager would keep a destroyed page as listener.
void UITalent::Awake() {
    EventManager::StartListening<TalentPageArgs>(TalentEvents::EVENT_TALENT_INIT_UI, this, &UITalent::InitUI);
    EventManager::StartListening<TalentPageArgs>(TalentEvents::EVENT_TALENT_REFRESH_UI, this, &UITalent::RefreshUI);
    EventManager::StartListening<TalentSlotArgs>(TalentEvents::EVENT_TALENT_INFO_UI, this, &UITalent::OnInfoUI);
}

void UITalent::OnDestroy() {
    EventManager::StopListening<TalentPageArgs>(TalentEvents::EVENT_TALENT_INIT_UI, this, &UITalent::InitUI);
    EventManager::StopListening<TalentPageArgs>(TalentEvents::EVENT_TALENT_REFRESH_UI, this, &UITalent::RefreshUI);
    EventManager::StopListening<TalentSlotArgs>(TalentEvents::EVENT_TALENT_INFO_UI, this, &UITalent::OnInfoUI);
}

void UITalent::InitUI(TalentPageArgs*) {
    std::vector<TalentCellData> rows;
    const int count = TalentSystem::TalentCount();
    rows.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) rows.push_back({i});
    // With 1000 talents, data index 0 now holds talent 999 and index 999 holds talent 0.
    // TalentSystem::JumpDataIndex counts on this mirrored order, so the two must change together.
    std::reverse(rows.begin(), rows.end());
    if (scroll) scroll->Init(rows);
    RefreshTotals();
}

void UITalent::RefreshUI(TalentPageArgs* args) {
    if (!scroll) return;
    scroll->Refresh();
    RefreshTotals();
    if (!args || !args->isJump) return;
    // The count comes from the rows the list holds, not from the talent table, so the jump is
    // clamped to what can be scrolled to.
    const int count = static_cast<int>(scroll->dataList.size());
    scroll->JumpToIndex(TalentSystem::JumpDataIndex(args->jumpLevel, TalentSystem::TalentLevel(), count));
}

// Shows the talentBuff last computed and does not rebuild it, so a purchase has to rebuild the
// buff before it raises the refresh.
void UITalent::RefreshTotals() {
    const int level = TalentSystem::TalentLevel();
    // The format is localized text known at run time, hence fmt::runtime; its placeholders are not
    // checked at compile time, and a malformed one throws here.
    if (textProgress)
        textProgress->SetText(
            fmt::format(fmt::runtime(Localization::Get(TalentTexts::PROGRESS)), level, TalentSystem::TalentCount()));
    TalentSystem* talents = TalentSystem::Instance();
    if (textTotal && talents && talents->talentBuff)
        textTotal->SetText(fmt::format(fmt::runtime(Localization::Get(TalentTexts::TOTAL)),
                                       lobbyui::FormatValue(talents->talentBuff->unitAttack),
                                       lobbyui::FormatValue(talents->talentBuff->unitHp)));
}

void BuildUITalent(engine::GameObject& root) {
    ui::Stretch(root);
    ui::Panel(root, "", ui::theme::kPage);
    auto& page = root.AddComponent<UITalent>();

    // Below the header bar: the title, the count bought and what they give.
    engine::GameObject& title = ui::Box(root, "Title", {0.5f, 1}, {0, -260}, {1000, 90}, {0.5f, 0.5f});
    ui::LocalizedLabel(title, "Text", TalentTexts::TITLE, ui::theme::kFontTitle, engine::TextAnchor::MiddleCenter,
                       ui::theme::kPageAccent);
    engine::GameObject& progress = ui::Box(root, "Progress", {0.5f, 1}, {0, -335}, {1000, 56}, {0.5f, 0.5f});
    page.textProgress = &ui::Label(progress, "Text", "", ui::theme::kFontDetail, engine::TextAnchor::MiddleCenter,
                                   ui::theme::kPageTextDim);
    engine::GameObject& total = ui::Box(root, "Total", {0.5f, 1}, {0, -392}, {1000, 56}, {0.5f, 0.5f});
    page.textTotal = &ui::Label(total, "Text", "", ui::theme::kFontDetail, engine::TextAnchor::MiddleCenter,
                                ui::theme::kTextPositive);

    // The track, between the totals and the footer bar: three whole rows high, so the list opened on a row
    // shows no part of the row above it.
    engine::GameObject& listGo = engine::GameObject::CreateUI("List", &root.transform());
    auto& rect = *listGo.rectTransform();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    // The anchors span the parent, so the offsets are insets: 20 at the sides, 260 at the bottom,
    // 460 at the top. The Total box is centred 392 down and 56 high, so it ends at 420, 40 above
    // the list.
    rect.SetOffsetMin({20, 260});
    rect.SetOffsetMax({-20, -460});
    auto& list = engine::RecyclingList::Build(listGo);
    auto& scroll = listGo.AddComponent<ScrollTalent>();
    scroll.scroller = &list;
    list.SetDelegate(&scroll);
    page.scroll = &scroll;

    engine::GameObject& info = engine::GameObject::CreateUI("TalentViewInfo", &root.transform());
    BuildTalentViewInfo(info);
    page.viewInfo = info.GetComponent<TalentViewInfo>();
}
