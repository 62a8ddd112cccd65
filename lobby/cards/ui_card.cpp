/*
 * Turns the card service's events into what the card page shows, and builds the page. A list event
 * runs OpenUnit, which ends the detail or equip mode, replaces the cells with a newly sorted set,
 * fills the team slots from the save and starts a short timer for one more layout pass. Select and
 * refresh events hand a card to the detail; the equip event switches the shade and the slots.
 * SetCovered runs on each of these paths and decides which parts take taps. BuildUICard sets the
 * references that the handlers test before use.
 */
#include "lobby/cards/ui_card.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/data/game_data.h"
#include "core/events/event_manager.h"
#include "core/locale/localization.h"
#include "core/rules/growth_formula.h"
#include "core/save/user_save_data.h"
#include "core/save/user_unit_data.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "lobby/cards/card_system.h"
#include "lobby/cards/card_texts.h"
#include "lobby/cards/card_view_info.h"
#include "lobby/cards/card_views.h"
#include "lobby/common/lobby_ui.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/shell/footer_control.h"
#include "ui/widgets/ui_localization.h"

// Built on the first call and shared from then on, so the returned reference stays valid. A name's
// index is its rank in SortUnits: footman is 0, night_elf is 6.
const std::vector<std::string>& UICard::FixedOrder() {
    static const std::vector<std::string> order = {"footman",    "bowman",        "acolyte",  "spearman",
                                                   "elf_archer", "goblin_bomber", "night_elf"};
    return order;
}

void UICard::Awake() {
    EventManager::StartListening<CardListArgs>(CardEvents::EVENT_UNITCARD_OPEN, this, &UICard::OpenUnit);
    EventManager::StartListening<CardSelectArgs>(CardEvents::EVENT_CARD_SELECT_CARD, this, &UICard::OnSelectCard);
    EventManager::StartListening<CardSelectArgs>(CardEvents::EVENT_CARD_REFRESH_INFO, this, &UICard::OnRefreshInfo);
    EventManager::StartListening<CardListArgs>(CardEvents::EVENT_CARD_EQUIP_UNIT, this, &UICard::OnCardEquip);
}

// Each call repeats a pair of event and method from Awake, so a listener added there needs its
// line here too. The layout timer stops as well, as it has no page left to lay out.
void UICard::OnDestroy() {
    EventManager::StopListening<CardListArgs>(CardEvents::EVENT_UNITCARD_OPEN, this, &UICard::OpenUnit);
    EventManager::StopListening<CardSelectArgs>(CardEvents::EVENT_CARD_SELECT_CARD, this, &UICard::OnSelectCard);
    EventManager::StopListening<CardSelectArgs>(CardEvents::EVENT_CARD_REFRESH_INFO, this, &UICard::OnRefreshInfo);
    EventManager::StopListening<CardListArgs>(CardEvents::EVENT_CARD_EQUIP_UNIT, this, &UICard::OnCardEquip);
    rebuild_.Stop();
}

std::vector<CardSlotInfo> UICard::SortUnits(const std::vector<CardSlotInfo>& list) {
    const auto& fixed = FixedOrder();
    const auto& unlockNames = GrowthFormula::UnlockNames();
    auto fixedAt = [&](const std::string& name) {
        auto it = std::find(fixed.begin(), fixed.end(), name);
        return it == fixed.end() ? -1 : static_cast<int>(it - fixed.begin());
    };
    auto unlockAt = [&](const std::string& name) {
        auto it = std::find(unlockNames.begin(), unlockNames.end(), name);
        return it == unlockNames.end() ? -1 : static_cast<int>(it - unlockNames.begin());
    };
    std::vector<CardSlotInfo> sorted = list;
    std::stable_sort(sorted.begin(), sorted.end(), [&](const CardSlotInfo& a, const CardSlotInfo& b) {
        int fa = fixedAt(a.unitName), fb = fixedAt(b.unitName);
        // One fixed and one not: the fixed card goes first. With bowman at 1 and a card outside
        // the fixed list at -1, the test is true and the bowman wins from either side. Past this
        // line both are fixed or neither is, so testing fa alone is enough.
        if ((fa >= 0) != (fb >= 0)) return fa >= 0;
        if (fa >= 0) return fa < fb;
        if (a.rarity != b.rarity) return a.rarity < b.rarity;
        if (a.race != b.race) return a.race < b.race;
        return unlockAt(a.unitName) < unlockAt(b.unitName);
    });
    return sorted;
}

void UICard::CreateCards(const std::vector<CardSlotInfo>& list, engine::Transform* container) {
    if (!container) return;
    const engine::Template* templ = engine::Templates::Find(templateCard);
    if (!templ) {
        engine::Log::Error("no template '{}' for the card list's cells", templateCard);
        return;
    }
    for (const CardSlotInfo& entry : list) {
        engine::GameObject& cell = engine::Instantiate(*templ, container);
        cell.SetName(kCellPrefix + entry.unitName);
        if (auto* view = cell.GetComponent<CardViewSlot>()) view->Init(entry);
    }
}

// Clears all four containers although OpenUnit fills only the common one, so cells put elsewhere
// through CreateCards go too.
void UICard::CloseUnitContainer() {
    for (const auto& container : {containerCommon, containerRare, containerEpic, containerLegendary}) {
        if (!container) continue;
        // Hidden at once, destroyed at the end of the frame: the new cells alone take the layout and the
        // child indices.
        for (engine::Transform* old : std::vector<engine::Transform*>(container->children())) {
            old->gameObject().SetActive(false);
            // Leaving the parent changes the container's own child list, which is why the loop
            // walks a copy of it.
            old->SetParent(nullptr, false);
            engine::Object::Destroy(old->gameObject());
        }
    }
}

// The immediate pass comes first; the fitter and the layout group are then switched off and on,
// and both end enabled whatever they were before.
void UICard::ForceRebuild() {
    if (engine::RectTransform* rt = engine::RectTransform::Of(&transform()))
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
    if (contentSizeFitter) {
        contentSizeFitter->SetEnabled(false);
        contentSizeFitter->SetEnabled(true);
    }
    if (layoutGroup) {
        layoutGroup->SetEnabled(false);
        layoutGroup->SetEnabled(true);
    }
}

// Returns a copy, so changing the result leaves the list's record as it was. Null entries are
// skipped.
UserUnit UICard::FindUnitData(const std::string& unitName, const std::vector<std::shared_ptr<UserUnit>>& list) {
    for (const auto& unit : list)
        if (unit && unit->unitName == unitName) return *unit;
    return UserUnit(unitName, 0);
}

// True means covered, hence the negation. Three states are in use: nothing covered on the plain
// page, both groups under the detail, and the list alone in equip mode, where the team slots must
// still answer.
void UICard::SetCovered(bool list, bool team) {
    if (listGroup) listGroup->SetInteractable(!list);
    if (teamGroup) teamGroup->SetInteractable(!team);
}

void UICard::OpenUnit(CardListArgs* args) {
    if (!args) return;
    if (cardViewInfo) cardViewInfo->gameObject().SetActive(false);
    lobbyui::SetActive(mask, false);
    SetCovered(false, false);
    CloseUnitContainer();
    CreateCards(SortUnits(args->listCardSlotArgs), containerCommon.get());
    if (scrollRect) {
        // The speed is cleared first, or a list still gliding from a fling could move away from
        // the top again. Position 1 is the top, 0 the bottom.
        scrollRect->SetVelocity({0, 0});
        scrollRect->SetVerticalNormalizedPosition(1);
    }

    // The team: slot i shows entry i of the save's selection. A slot past the selection, or naming a unit the
    // table does not know (a stale save), stays hidden instead of showing nothing.
    const auto& save = GameData::userData;
    const std::vector<std::string>* team =
        save && save->userUnit && save->userUnit->selectList ? save->userUnit->selectList.get() : nullptr;
    // The slots that exist bound the loop, so a longer selection is cut. With three slots and a
    // selection of two, the third slot finds no entry, its row stays null and it is hidden.
    if (containerSelect)
        for (int i = 0; i < containerSelect->childCount(); ++i) {
            engine::GameObject& slotObject = containerSelect->GetChild(i)->gameObject();
            auto* slot = slotObject.GetComponent<CardSelectViewSlot>();
            std::shared_ptr<UnitArgs> row;
            if (team && i < static_cast<int>(team->size()))
                if (auto it = GameData::AllUnit().find((*team)[static_cast<size_t>(i)]);
                    it != GameData::AllUnit().end())
                    row = it->second;
            slotObject.SetActive(row != nullptr);
            if (slot && row) slot->Init(i, *row);
        }

    // A second list event within the delay restarts the wait, so one pass serves both. The
    // callback tests its Ref because the page may be gone when the timer fires.
    rebuild_.Stop();
    engine::Ref<UICard> self = this;
    rebuild_ = CoroutineTimer::Start(*this, rebuildDelay, [self] {
        if (self) self->ForceRebuild();
    });
}

// Also serves OnRefreshInfo, so a refresh covers the page just as a tap on a card does. Both
// groups stay covered until a list or equip event changes that.
void UICard::OnSelectCard(CardSelectArgs* args) {
    if (!args || !cardViewInfo) return;
    cardViewInfo->OnRefresh(args->cardInfoArgs);
    SetCovered(true, true);
}

void UICard::OnRefreshInfo(CardSelectArgs* args) { OnSelectCard(args); }

// Handles both directions: with isMode false it hides the shade, uncovers the list and calls
// OnHide on the slots. The team stays open either way, since a tap on a slot picks the place.
void UICard::OnCardEquip(CardListArgs* args) {
    if (!args) return;
    lobbyui::SetActive(mask, args->isMode);
    SetCovered(args->isMode, false);
    if (args->isMode && textEquipHint) {
        CardSystem* cards = CardSystem::Instance();
        std::string name = cards && cards->selectedUnitArgs ? cards->selectedUnitArgs->unitDisplayName : "";
        // The pattern comes from the language table at run time, so the compiler cannot check it.
        // It must be a valid fmt pattern that asks for no argument but the name; otherwise
        // fmt::format throws.
        textEquipHint->SetText(fmt::format(fmt::runtime(Localization::Get(CardPageTexts::EQUIP_HINT)), name));
    }
    if (containerSelect)
        for (int i = 0; i < containerSelect->childCount(); ++i)
            if (auto* slot = containerSelect->GetChild(i)->gameObject().GetComponent<CardSelectViewSlot>())
                args->isMode ? slot->OnShow() : slot->OnHide();
}

void UICard::OnOpenUnit() {
    if (CardSystem* cards = CardSystem::Instance()) {
        // The flag is set before the refresh, so the refresh already runs with the new choice;
        // OnOpenTower follows the same order.
        cards->isOpenUnit = true;
        cards->OnRefresh();
    }
}

void UICard::OnOpenTower() {
    if (CardSystem* cards = CardSystem::Instance()) {
        cards->isOpenUnit = false;
        cards->OnRefresh();
    }
}

void UICard::CloseUI() {
    UIBase::CloseUI();
    FooterControl::OnShow();
}

// ---------------------------------------------------------------- template

namespace {

using engine::TextAnchor;

engine::GridLayoutGroup& CardGrid(engine::GameObject& go) {
    auto& grid = go.AddComponent<engine::GridLayoutGroup>();
    grid.SetCellSize({236, 318});
    grid.SetSpacing({18, 24});
    grid.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetConstraintCount(4);
    grid.SetChildAlignment(TextAnchor::UpperCenter);
    return grid;
}

}  // namespace

// The order of creation matters: the shade comes after the list and before the team, and the
// detail comes last, which gives the layers that equip mode and the detail rely on.
void BuildUICard(engine::GameObject& root) {
    ui::Stretch(root);
    ui::Panel(root, "", ui::theme::kPage);
    auto& page = root.AddComponent<UICard>();
    page.templateCard = CardViewSlot::kTemplate;

    engine::GameObject& teamTitle = ui::Box(root, "TeamTitle", {0.5f, 1}, {0, -228}, {1000, 56}, {0.5f, 0.5f});
    ui::LocalizedLabel(teamTitle, "Text", CardPageTexts::TEAM, ui::theme::kFontBody, TextAnchor::MiddleLeft,
                       ui::theme::kPageTextDim);
    engine::GameObject& collectionTitle =
        ui::Box(root, "CollectionTitle", {0.5f, 1}, {0, -612}, {1000, 56}, {0.5f, 0.5f});
    ui::LocalizedLabel(collectionTitle, "Text", CardPageTexts::COLLECTION, ui::theme::kFontBody, TextAnchor::MiddleLeft,
                       ui::theme::kPageTextDim);

    // Every card, scrolling between the team and the footer.
    engine::GameObject& scroll = engine::GameObject::CreateUI("Scroll", &root.transform());
    auto& scrollRect = *scroll.rectTransform();
    scrollRect.anchorMin = {0, 0};
    scrollRect.anchorMax = {1, 1};
    // The list starts 645 below the top: the collection title is centred at 612 and 56 high, so it
    // ends at 640. Moving the title means changing this number too.
    scrollRect.SetOffsetMin({20, 220});
    scrollRect.SetOffsetMax({-20, -645});
    engine::GameObject& viewport = ui::Child(scroll, "Viewport");
    // Clear but still a raycast target, so a drag that starts in the gap between two cells reaches
    // the list.
    ui::Panel(viewport, "", engine::Color::clear(), /*raycastTarget=*/true);
    viewport.AddComponent<engine::RectMask>();
    engine::GameObject& content = engine::GameObject::CreateUI("Content", &viewport.transform());
    ui::Place(content, {0.5f, 1}, {0.5f, 1}, {0, 0}, {0, 0}, /*stretchX=*/true);
    auto& column = content.AddComponent<engine::VerticalLayoutGroup>();
    column.SetSpacing(24);
    column.padding = {0, 0, 12, 24};
    column.SetChildAlignment(TextAnchor::UpperCenter);
    column.SetChildControlWidth(true);
    column.SetChildControlHeight(true);
    column.SetChildForceExpandWidth(true);
    column.SetChildForceExpandHeight(false);
    auto& fitter = content.AddComponent<engine::ContentSizeFitter>();
    fitter.SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    page.content = &content.transform();
    page.contentSizeFitter = &fitter;
    page.layoutGroup = &column;
    // Entry i here receives the container named by entry i of the names below, so both arrays must
    // keep the same order. The first name is also part of kContainerCommonPath.
    engine::Ref<engine::Transform>* containers[] = {&page.containerCommon, &page.containerRare, &page.containerEpic,
                                                    &page.containerLegendary};
    const char* names[] = {"ContainerCommon", "ContainerRare", "ContainerEpic", "ContainerLegendary"};
    for (int i = 0; i < 4; ++i) {
        engine::GameObject& container = engine::GameObject::CreateUI(names[i], &content.transform());
        CardGrid(container);
        *containers[i] = &container.transform();
    }
    page.listGroup = &scroll.AddComponent<engine::CanvasGroup>();
    auto& scroller = scroll.AddComponent<engine::ScrollRect>();
    page.scrollRect = &scroller;
    scroller.SetContent(content.rectTransform());
    scroller.SetViewport(viewport.rectTransform());
    scroller.SetHorizontal(false);

    // Equip mode: a shade over the list and its hint; the team slots stay over it. A tap on it ends the mode.
    engine::GameObject& shade = ui::Child(root, "Mask");
    ui::Panel(shade, "", ui::theme::Alpha(ui::theme::kShade, 190), /*raycastTarget=*/true);
    ui::MakeButton(shade).onClick.AddListener([] {
        if (CardSystem* cards = CardSystem::Instance()) cards->OnRefresh();
    });
    engine::GameObject& hint = ui::Box(shade, "Hint", {0.5f, 0.5f}, {0, -60}, {960, 200}, {0.5f, 0.5f});
    page.textEquipHint =
        &ui::Label(hint, "Text", "", ui::theme::kFontTitle, TextAnchor::MiddleCenter, ui::theme::kPageAccent);
    page.textEquipHint->SetHorizontalOverflow(engine::Text::HorizontalWrapMode::Wrap);
    page.mask = &shade;
    shade.SetActive(false);

    // The team's slots.
    engine::GameObject& team = ui::Box(root, "ContainerSelect", {0.5f, 1}, {0, -420}, {1020, 290}, {0.5f, 0.5f});
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& slot = engine::GameObject::CreateUI("Select" + std::to_string(i), &team.transform());
        // The index minus 1 centres the row: the offsets are -340, 0 and 340. Slots 300 wide leave
        // gaps of 40 and take 980 of the box's 1020.
        ui::Place(slot, {0.5f, 0.5f}, {0.5f, 0.5f}, {static_cast<float>(i - 1) * 340, 0}, {300, 290});
        BuildCardSelectViewSlot(slot);
    }
    page.containerSelect = &team.transform();
    page.teamGroup = &team.AddComponent<engine::CanvasGroup>();

    // The detail, over the team and the list, between the header and the footer.
    engine::GameObject& info = engine::GameObject::CreateUI("CardViewInfo", &root.transform());
    auto& infoRect = *info.rectTransform();
    infoRect.anchorMin = {0, 0};
    infoRect.anchorMax = {1, 1};
    infoRect.SetOffsetMin({0, 210});
    infoRect.SetOffsetMax({0, -200});
    page.cardViewInfo = &BuildCardViewInfo(info);
    info.SetActive(false);
}
