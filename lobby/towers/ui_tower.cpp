/*
 * Runs the tower page from events: while the page exists it listens for requests to list the
 * cards, to switch selection mode and to show one card's detail. BuildUITower lays out the title,
 * selection row, scrolling card grid, mask and detail view, and stores references that the
 * handlers test before use. Listing clears the grid and creates a card from the template for each
 * arranged row, paired with the player's own unit if there is one. The detail view is a single
 * shared instance that gets refilled.
 */
#include "lobby/towers/ui_tower.h"

#include "lobby/cards/card_views.h"

#include <vector>

#include "core/events/event_manager.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "lobby/cards/card_views.h"
#include "lobby/towers/tower_card_view.h"
#include "lobby/towers/tower_system.h"
#include "lobby/towers/tower_texts.h"
#include "lobby/towers/tower_view_info.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/shell/footer_control.h"
#include "ui/widgets/ui_localization.h"

void UITower::Awake() {
    EventManager::StartListening<CardListArgs>(CardEvents::EVENT_TOWERCARD_OPEN, this, &UITower::OpenUnit);
    EventManager::StartListening<CardListArgs>(CardEvents::EVENT_TOWERCARD_SELECT_MODE, this, &UITower::OnTowerUpgrade);
    EventManager::StartListening<CardSelectArgs>(CardEvents::EVENT_TOWERCARD_SELECT_CARD, this, &UITower::OnSelectCard);
    EventManager::StartListening<CardSelectArgs>(CardEvents::EVENT_TOWERCARD_REFRESH_INFO, this,
                                                 &UITower::OnRefreshInfo);
}

// Mirrors Awake line by line. The event manager was given this page's pointer, so a listener added
// there without its counterpart here could be called after the page is destroyed.
void UITower::OnDestroy() {
    EventManager::StopListening<CardListArgs>(CardEvents::EVENT_TOWERCARD_OPEN, this, &UITower::OpenUnit);
    EventManager::StopListening<CardListArgs>(CardEvents::EVENT_TOWERCARD_SELECT_MODE, this, &UITower::OnTowerUpgrade);
    EventManager::StopListening<CardSelectArgs>(CardEvents::EVENT_TOWERCARD_SELECT_CARD, this, &UITower::OnSelectCard);
    EventManager::StopListening<CardSelectArgs>(CardEvents::EVENT_TOWERCARD_REFRESH_INFO, this,
                                                &UITower::OnRefreshInfo);
}

void UITower::OpenUnit(CardListArgs* args) {
    if (!args) return;
    // A new list makes the open detail and the shade out of date, so both go before anything that
    // can return early.
    if (cardViewInfo) cardViewInfo->OnHide();
    if (mask) mask->SetActive(false);
    engine::Transform* container = containerTower.get();
    if (!container) return;
    // Clearing comes before the template lookup, so a missing template leaves an empty grid
    // instead of old cards.
    engine::DestroyAllChildren(*container);
    const engine::Template* templ = engine::Templates::Find(TowerCardView::kTemplate);
    if (!templ) {
        engine::Log::Error("no template '{}': the tower page shows no cards", TowerCardView::kTemplate);
        return;
    }
    // The rows decide what is shown and in which order. Each is dereferenced untested, so Arrange
    // must not return null rows.
    for (const auto& row : TowerSystem::Arrange(args->listUnitArgs)) {
        // Stays null when no unit has the row's name, and Init then receives a card that is not
        // owned. Null entries in the player's list are skipped, and if two units share a name the
        // first one wins.
        std::shared_ptr<UserUnit> owned;
        for (const auto& unit : args->listUnitData)
            if (unit && unit->unitName == row->unitName) {
                owned = unit;
                break;
            }
        engine::GameObject& card = engine::Instantiate(*templ, container);
        card.SetName(row->unitName);
        if (auto* view = card.GetComponent<TowerCardView>()) view->Init(row, owned);
    }
}

void UITower::OnTowerUpgrade(CardListArgs* args) {
    // A null payload counts as leaving the mode, so the mask and cells are switched off rather
    // than left as they were.
    const bool on = args && args->isMode;
    if (mask) mask->SetActive(on);
    if (!containerTowerSelect) return;
    for (engine::Transform* cell : containerTowerSelect->children()) {
        // The cell is activated before its slot is told, so OnShow runs on an active object; on
        // the way out OnHide runs after the cell is already inactive.
        cell->gameObject().SetActive(on);
        // A cell takes taps and pulses only while the page waits for a choice.
        if (auto* slot = cell->gameObject().GetComponent<TowerSelectViewSlot>()) on ? slot->OnShow() : slot->OnHide();
    }
}

// No separate show call is needed, since OnRefresh activates the view itself.
void UITower::OnSelectCard(CardSelectArgs* args) {
    if (args && cardViewInfo) cardViewInfo->OnRefresh(args->unitArgs, args->unitData);
}

void UITower::CloseUI() {
    // The base closes the page before the footer returns, the opposite order to UIUnlock::CloseUI.
    UIBase::CloseUI();
    FooterControl::OnShow();
}

void BuildUITower(engine::GameObject& root) {
    ui::Stretch(root);
    ui::Panel(root, "", ui::theme::kPage);
    auto& page = root.AddComponent<UITower>();
    ui::LocalizedLabel(ui::Box(root, "Title", {0.5f, 1}, {0, -260}, {1000, 90}, {0.5f, 0.5f}), "Text",
                       TowerTexts::TITLE, ui::theme::kFontTitle, engine::TextAnchor::MiddleCenter,
                       ui::theme::kPageAccent);

    // The selection cells (none are placed yet) under the title, shown in selection mode only.
    engine::GameObject& select = ui::Box(root, "ContainerTowerSelect", {0.5f, 1}, {0, -400}, {1000, 160}, {0.5f, 0.5f});
    auto& selectRow = select.AddComponent<engine::HorizontalLayoutGroup>();
    selectRow.SetSpacing(20);
    selectRow.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    page.containerTowerSelect = &select.transform();

    // The cards, four a row, in a scroll view between the title and the footer bar.
    engine::GameObject& scroll = engine::GameObject::CreateUI("Scroll", &root.transform());
    auto& scrollRect = *scroll.rectTransform();
    scrollRect.anchorMin = {0, 0};
    scrollRect.anchorMax = {1, 1};
    // The offsets keep 240 free at the bottom and 340 at the top. The title is centred 260 down
    // and 90 high, so it ends at 305, above the scroll area.
    scrollRect.SetOffsetMin({20, 240});
    scrollRect.SetOffsetMax({-20, -340});
    // Invisible, but it takes raycasts, so a drag that starts in a gap between cards still
    // scrolls.
    ui::Panel(scroll, "", engine::Color::clear(), /*raycastTarget=*/true);
    scroll.AddComponent<engine::RectMask>();
    engine::GameObject& content = engine::GameObject::CreateUI("ContainerTower", &scroll.transform());
    ui::Place(content, {0.5f, 1}, {0.5f, 1}, {0, 0}, {0, 0}, /*stretchX=*/true);
    auto& grid = content.AddComponent<engine::GridLayoutGroup>();
    // Four columns need 4 * 240 + 3 * 16 = 1008 units. The scroll area is 40 narrower than the
    // page, so the page must be at least 1048 wide; check this when changing cell size, spacing or
    // margins.
    grid.SetCellSize({240, 300});
    grid.SetSpacing({16, 16});
    grid.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetConstraintCount(4);
    grid.SetChildAlignment(engine::TextAnchor::UpperCenter);
    // The content is placed with zero height and takes its real height from the grid. Nine cards
    // make three rows, 3 * 300 + 2 * 16 = 932. Without the fitter there would be nothing to
    // scroll.
    content.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    auto& scroller = scroll.AddComponent<engine::ScrollRect>();
    scroller.SetContent(content.rectTransform());
    scroller.SetViewport(scroll.rectTransform());
    scroller.SetHorizontal(false);
    page.containerTower = &content.transform();

    engine::GameObject& mask = ui::Child(root, "Mask");
    ui::Panel(mask, "", ui::theme::Alpha(ui::theme::kShade, 150));
    mask.SetActive(false);
    page.mask = &mask;

    // Created last, so that the detail covers the cards and the mask.
    engine::GameObject& info = engine::GameObject::CreateUI("TowerViewInfo", &root.transform());
    BuildTowerViewInfo(info);
    page.cardViewInfo = info.GetComponent<TowerViewInfo>();
}
