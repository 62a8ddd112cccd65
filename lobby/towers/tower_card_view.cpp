/*
 * Fills a tower card from a unit row and its owned record, and passes a tap on to TowerSystem.
 * BuildTowerCardView makes the template and its references; Init can then run again on the same
 * card with another row, since it sets the icon, the texts and the lock anew. The level text and
 * the lock both follow from whether an owned record was given.
 */
#include "lobby/towers/tower_card_view.h"

#include <fmt/format.h>

#include "core/locale/localization.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "lobby/common/lobby_ui.h"
#include "lobby/towers/tower_system.h"
#include "lobby/towers/tower_texts.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/common/ui_icons.h"
#include "ui/widgets/button_feedback_handler.h"

void TowerCardView::Init(const std::shared_ptr<UnitArgs>& row, const std::shared_ptr<UserUnit>& owned) {
    unitArgs = row;
    unitData = owned;
    // A null row is stored but leaves the old picture and texts in place; a tap then passes null
    // on as the selection.
    if (!row) return;
    ui::AssignIcon(row->unitName, icon.get());
    if (textName) textName->SetText(row->unitDisplayName);
    if (textLevel)
        textLevel->SetText(owned ? fmt::format(fmt::runtime(Localization::Get(TowerTexts::LEVEL)), owned->level)
                                 : Localization::Get(TowerTexts::LOCKED));
    lobbyui::SetActive(objLock, !owned);
}

// Passes the row alone; TowerSystem looks the owned record up in the save again instead of using
// unitData.
void TowerCardView::OnClick() {
    if (TowerSystem* towers = TowerSystem::Instance())
        towers->OnSelectCard(unitArgs);
    else
        engine::Log::Warning("TowerSystem does not exist; the tower card does nothing");
}

void BuildTowerCardView(engine::GameObject& root) {
    auto& card = root.AddComponent<TowerCardView>();
    engine::Ref<TowerCardView> ref = &card;
    ui::Panel(root, "", ui::theme::kCardFace, /*raycastTarget=*/true);
    ui::MakeButton(root).onClick.AddListener([ref] {
        if (ref) ref->OnClick();
    });
    root.AddComponent<ButtonFeedbackHandler>().hapticType = HapticType::Selection;
    card.icon = &ui::Icon(root, "Icon", "ui_placeholder", {0, 40}, {170, 170});
    engine::GameObject& name = ui::Box(root, "Name", {0.5f, 0}, {0, 70}, {220, 50}, {0.5f, 0.5f});
    card.textName =
        &ui::Label(name, "Text", "", ui::theme::kFontCaption, engine::TextAnchor::MiddleCenter, ui::theme::kPageText);
    card.textName->SetResizeTextForBestFit(true);
    card.textName->SetResizeTextMinSize(ui::theme::kFontMicro - 4);
    card.textName->SetResizeTextMaxSize(ui::theme::kFontCaption);
    engine::GameObject& level = ui::Box(root, "Level", {0.5f, 0}, {0, 26}, {220, 40}, {0.5f, 0.5f});
    card.textLevel =
        &ui::Label(level, "Text", "", ui::theme::kFontTiny, engine::TextAnchor::MiddleCenter, ui::theme::kPageAccent);
    // The shade is not asked to take raycasts, so a tap on a locked card still reaches the button
    // and selects the unit.
    engine::GameObject& lock = ui::Child(root, "Lock");
    ui::Panel(lock, "", ui::theme::Alpha(ui::theme::kShade, 120));
    ui::Icon(lock, "Icon", "icon_lock", {0, 40}, {90, 90});
    card.objLock = &lock;
}
