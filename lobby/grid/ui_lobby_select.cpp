/*
 * Builds the list from which a unit is picked for one formation cell, and fills it each time it is
 * opened. Init shows the list, drops the previous rows and makes one row per result of Entries,
 * handing each the target cell, so that a tap can call UILobbyGrid::SelectCreateCard from the
 * row's own fields. The rows are a snapshot of the save and the grid: a later change shows after
 * the next Init. The two Build functions lay out the objects and wire the references that the Init
 * methods fill.
 */
#include "lobby/grid/ui_lobby_select.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/data/enum_info.h"
#include "core/data/game_data.h"
#include "core/locale/localization.h"
#include "core/save/user_save_data.h"
#include "core/save/user_unit_data.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "lobby/common/lobby_ui.h"
#include "lobby/grid/lobby_grid_save.h"
#include "lobby/grid/ui_lobby_grid.h"
#include "lobby/grid/ui_lobby_info.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/common/ui_icons.h"
#include "ui/widgets/button_feedback_handler.h"
#include "ui/widgets/ui_localization.h"

namespace {
// Runs once per row from UILobbyInfoSlot::Init, so a list of n units makes up to n passes over the
// kColumns * kRows cells.
bool OnGrid(const std::string& unitName) {
    for (int x = 0; x < UILobbyGrid::kColumns; ++x)
        for (int y = 0; y < UILobbyGrid::kRows; ++y)
            if (lobbygrid::Cell(x, y) == unitName) return true;
    return false;
}
}  // namespace

void UILobbyInfoSlot::Init(const std::shared_ptr<UserUnit>& data, const std::shared_ptr<UnitArgs>& args, int cx,
                           int cy) {
    unitData = data;
    unitArgs = args;
    x = cx;
    y = cy;
    // Everything below reads both pointers; with either one missing the row keeps the texts and
    // sprites it was built with.
    if (!unitData || !unitArgs) return;
    if (nameText) nameText->SetText(unitArgs->unitDisplayName);
    // The format is a translated text known only at run time, so fmt cannot check it while
    // compiling. It gets one argument, the level; a text that asks for a second makes fmt throw.
    if (levelText)
        levelText->SetText(fmt::format(fmt::runtime(Localization::Get(LobbyInfoTexts::SELECT_LEVEL)), unitData->level));
    if (countText) countText->SetText(std::to_string(unitArgs->baseNum));
    // The sprite names are put together from the data. At stage 2 the icon is the unit's name, the
    // separator and "2", the stars are "star_2", and an epic unit's frame is "frame_epic".
    // Whatever changes the text EnumName gives for a rarity also changes the frame asked for.
    ui::AssignIcon(unitData->unitName + UILobbyInfo::kIconSeparator + std::to_string(unitData->stage), icon.get());
    lobbyui::SetActive(tickTransform, OnGrid(unitData->unitName));
    ui::AssignIcon(UILobbyInfo::kStarPrefix + std::to_string(unitData->stage), img_star.get());
    ui::AssignSprite(kFramePrefix + lobbyui::Lower(EnumName(unitArgs->rarity)), img_frame.get());
}

void UILobbyInfoSlot::OnClick() {
    if (UILobbyGrid* grid = UILobbyGrid::Instance()) grid->SelectCreateCard(x, y, unitArgs, unitData);
}

// Joins the save's units with the unit table. Without a save, or without its unit dictionary, the
// list is empty rather than an error.
std::vector<UnitSelectEntry> UILobbySelect::Entries() {
    std::vector<UnitSelectEntry> entries;
    const auto& save = GameData::userData;
    if (!save || !save->userUnit || !save->userUnit->unitDict) return entries;
    for (const auto& [name, unit] : *save->userUnit->unitDict) {
        if (!unit) continue;
        // The row is looked up by the unit's own name, not by the dictionary key. A unit without a
        // row is left out, which lets the sort and the rows read UnitArgs without a test.
        auto row = GameData::AllUnit().find(unit->unitName);
        if (row == GameData::AllUnit().end() || !row->second) continue;
        entries.push_back({unit, row->second});
    }
    // A later key counts only when the earlier ones are equal: level 1 of a higher rarity comes
    // before level 9 of a lower one. Full equality has to yield false, as std::stable_sort
    // requires of its comparison.
    std::stable_sort(entries.begin(), entries.end(), [](const UnitSelectEntry& a, const UnitSelectEntry& b) {
        if (a.UnitArgs->rarity != b.UnitArgs->rarity) return a.UnitArgs->rarity > b.UnitArgs->rarity;
        if (a.UnitData->level != b.UnitData->level) return a.UnitData->level > b.UnitData->level;
        return a.UnitData->stage > b.UnitData->stage;
    });
    return entries;
}

void UILobbySelect::Init(int x, int y) {
    Open();
    if (!conster) return;
    // The old rows go before the template is looked up, so a missing template leaves an empty list
    // and not rows that still aim at the previous cell.
    engine::DestroyAllChildren(*conster);
    const engine::Template* templ = engine::Templates::Find(kItemTemplate);
    if (!templ) {
        engine::Log::Error("the selector's item template '{}' is not registered", kItemTemplate);
        return;
    }
    for (const UnitSelectEntry& entry : Entries()) {
        engine::GameObject& go = engine::Instantiate(*templ, conster.get());
        go.SetName("Item_" + entry.UnitData->unitName);
        // The component is used without a test: the template registered under kItemTemplate must
        // carry a UILobbyInfoSlot on its root, as BuildUILobbyInfoSlot gives it.
        go.GetComponent<UILobbyInfoSlot>()->Init(entry.UnitData, entry.UnitArgs, x, y);
    }
    // 1 is the top end of the list, where the best entry stands; otherwise a reopened list could
    // keep its earlier scroll position.
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(1);
}

void UILobbySelect::Open() { gameObject().SetActive(true); }

void UILobbySelect::Close() { gameObject().SetActive(false); }

// ---------------------------------------------------------------- templates

namespace {
using engine::Color;
const Color kListBack = Color::FromBytes(22, 28, 48);

using ui::Box;
}  // namespace

void BuildUILobbySelect(engine::GameObject& root) {
    ui::Stretch(root);
    auto& select = root.AddComponent<UILobbySelect>();
    engine::Ref<UILobbySelect> ref = &select;
    ui::Panel(root, "", ui::theme::Alpha(ui::theme::kBackdrop, 190), /*raycastTarget=*/true);
    // The root is the dimmed backdrop and a button as well, so a tap beside the panel closes the
    // selector. The handler keeps a Ref and tests it instead of trusting the component's address.
    ui::MakeButton(root).onClick.AddListener([ref] {
        if (ref) ref->Close();
    });

    engine::GameObject& panel = Box(root, "Panel", {0, 0}, {960, 1360});
    ui::Panel(panel, "", ui::theme::kPanel, /*raycastTarget=*/true);
    engine::GameObject& title = Box(panel, "Title", {-60, 610}, {780, 100});
    ui::LocalizedLabel(title, "Text", LobbyInfoTexts::SELECT_TITLE, ui::theme::kFontHeading,
                       engine::TextAnchor::MiddleLeft, ui::theme::kPageAccent);
    engine::GameObject& close = Box(panel, "Close", {410, 610}, {110, 110});
    ui::Panel(close, "", ui::theme::kButtonDismiss, /*raycastTarget=*/true);
    ui::Label(close, "Text", "X", ui::theme::kFontHeading, engine::TextAnchor::MiddleCenter, ui::theme::kPageText);
    close.AddComponent<ButtonFeedbackHandler>().SfxType = UISfxType::Close;
    ui::MakeButton(close).onClick.AddListener([ref] {
        if (ref) ref->Close();
    });

    engine::GameObject& scroll = Box(panel, "Scroll", {0, -60}, {920, 1200});
    ui::Panel(scroll, "", kListBack, /*raycastTarget=*/true);
    scroll.AddComponent<engine::RectMask>();
    engine::GameObject& content = engine::GameObject::CreateUI("Content", &scroll.transform());
    // Only the width is tied to the scroll area; the height of 0 is replaced by the fitter. With
    // rows of 150, spacing 12 and padding 10, seven rows take 7 * 150 + 6 * 12 + 20 = 1142 and fit
    // into 1200, while eight take 1304 and scroll.
    ui::Place(content, {0.5f, 1}, {0.5f, 1}, {0, 0}, {0, 0}, /*stretchX=*/true);
    auto& column = content.AddComponent<engine::VerticalLayoutGroup>();
    column.SetSpacing(12);
    column.padding = {10, 10, 10, 10};
    column.SetChildAlignment(engine::TextAnchor::UpperCenter);
    column.SetChildControlWidth(true);
    column.SetChildControlHeight(true);
    column.SetChildForceExpandWidth(true);
    column.SetChildForceExpandHeight(false);
    content.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    auto& scroller = scroll.AddComponent<engine::ScrollRect>();
    scroller.SetContent(content.rectTransform());
    scroller.SetHorizontal(false);
    select.conster = &content.transform();
    select.scrollRect = &scroller;
    // Built hidden; Init shows it through Open.
    root.SetActive(false);
}

void BuildUILobbyInfoSlot(engine::GameObject& root) {
    ui::Place(root, {0.5f, 1}, {0.5f, 1}, {0, 0}, {900, 150});
    // The column controls the height of its rows and takes it from this preferred height, so it
    // has to agree with the 150 above.
    root.AddComponent<engine::LayoutElement>().SetPreferredHeight(150);
    ui::Panel(root, "", ui::theme::kSlot, /*raycastTarget=*/true);
    auto& item = root.AddComponent<UILobbyInfoSlot>();

    // The frame is made before the icon so that the icon lies on top; 136 against 112 leaves a rim
    // of 12 on each side.
    item.img_frame = &ui::Icon(root, "Frame", "ui_placeholder", {-370, 0}, {136, 136});
    item.icon = &ui::Icon(root, "Icon", "ui_placeholder", {-370, 0}, {112, 112});
    engine::GameObject& name = Box(root, "Name", {-90, 30}, {400, 64});
    item.nameText =
        &ui::Label(name, "Text", "", ui::theme::kFontEntry, engine::TextAnchor::MiddleLeft, ui::theme::kPageText);
    engine::GameObject& level = Box(root, "Level", {-90, -34}, {400, 56});
    item.levelText =
        &ui::Label(level, "Text", "", ui::theme::kFontDetail, engine::TextAnchor::MiddleLeft, ui::theme::kPageTextDim);
    item.img_star = &ui::Icon(root, "Stars", "ui_placeholder", {190, 30}, {180, 50});
    engine::GameObject& count = Box(root, "Count", {190, -34}, {220, 56});
    engine::GameObject& countLabel = Box(count, "Label", {-40, 0}, {140, 56});
    ui::LocalizedLabel(countLabel, "Text", LobbyInfoTexts::ATTR_PAWNS, ui::theme::kFontNote,
                       engine::TextAnchor::MiddleRight, ui::theme::kPageTextDim);
    engine::GameObject& countValue = Box(count, "Value", {70, 0}, {70, 56});
    item.countText = &ui::Label(countValue, "Text", "", ui::theme::kFontDetail, engine::TextAnchor::MiddleLeft,
                                ui::theme::kPageAccent);
    engine::GameObject& tick = Box(root, "Tick", {370, 0}, {130, 110});
    ui::Panel(tick, "", ui::theme::kButtonPrimary);
    ui::LocalizedLabel(tick, "Text", LobbyInfoTexts::SELECT_ON_GRID, ui::theme::kFontFootnote,
                       engine::TextAnchor::MiddleCenter, ui::theme::kPageText);
    item.tickTransform = &tick.transform();
    // Hidden until Init has compared the unit with the grid.
    tick.SetActive(false);

    root.AddComponent<ButtonFeedbackHandler>();
    engine::Ref<UILobbyInfoSlot> ref = &item;
    ui::MakeButton(root).onClick.AddListener([ref] {
        if (ref) ref->OnClick();
    });
}
