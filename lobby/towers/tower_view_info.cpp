/*
 * Builds the pop-up with one tower's details and fills it on request. BuildTowerViewInfo creates
 * the widgets once, hands their references to the component and leaves the page hidden. OnRefresh
 * then activates it, writes the unit's values into those widgets and keeps the unit in unitData.
 * The upgrade button sends that kept unit to TowerSystem, so what OnUpgrade works on is set by the
 * last refresh that carried data.
 */
#include "lobby/towers/tower_view_info.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/data/enum_info.h"
#include "core/locale/localization.h"
#include "core/rules/growth_formula.h"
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
#include "ui/widgets/sliced_bar.h"
#include "ui/widgets/ui_localization.h"

namespace {
// Changes ASCII letters alone and does not depend on the locale; other bytes, such as those of
// UTF-8 sequences, pass through unchanged. "Epic" becomes "EPIC".
std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return out;
}
}  // namespace

std::string TowerViewInfo::SpeedText(float attackSpeed) {
    // An interval of 0 would be an infinite speed: a row without an interval shows none.
    if (!(attackSpeed > 0)) return "-";
    return lobbyui::FormatValue(1.0f / attackSpeed);
}

void TowerViewInfo::OnShow() { gameObject().SetActive(true); }

void TowerViewInfo::OnHide() { gameObject().SetActive(false); }

void TowerViewInfo::OnRefresh(const std::shared_ptr<UnitArgs>& unitArgs, const std::shared_ptr<UserUnit>& data) {
    OnShow();
    if (!data) return;
    unitData = data;
    ui::AssignIcon(data->unitName, imgIcon.get());
    // The internal unit name stands in when there is no row to give a display name.
    if (textName) textName->SetText(unitArgs ? unitArgs->unitDisplayName : data->unitName);
    // The pattern is known only at run time, so fmt::runtime is needed to get past fmt's
    // compile-time check. A translation that uses a placeholder beyond {0} makes fmt throw here.
    // With "Lv. {0}" and level 3 the text reads "Lv. 3".
    if (textLevel) textLevel->SetText(fmt::format(fmt::runtime(Localization::Get(TowerTexts::LEVEL)), data->level));
    const int need = GrowthFormula::GetExpByLevel(data->level);
    if (textExp) textExp->SetText(fmt::format(fmt::runtime(Localization::Get(TowerTexts::EXP)), data->exp, need));
    if (unitArgs) {
        if (rarityText) rarityText->SetText(Upper(EnumName(unitArgs->rarity)));
        if (spdText) spdText->SetText(SpeedText(unitArgs->attackSpeed));
    }
    // A level without an experience step (none below level 1) shows an empty bar and no button.
    const float ratio = need > 0 ? static_cast<float>(data->exp) / static_cast<float>(need) : 0;
    // Only the bar is clamped; the button tests the raw ratio. With need 200, exp 50 fills a
    // quarter and hides the button, while exp 300 gives 1.5, which draws a full bar and shows it.
    if (bar) bar->OnSetFill(std::min(ratio, 1.0f));
    lobbyui::SetActive(objBtnUpgrade, need > 0 && ratio >= 1);
}

void TowerViewInfo::OnUpgrade() {
    if (TowerSystem* towers = TowerSystem::Instance())
        towers->OnUpgradeCard(unitData);
    else
        engine::Log::Warning("TowerSystem does not exist; the upgrade does nothing");
}

void TowerViewInfo::OnClose() { OnHide(); }

void BuildTowerViewInfo(engine::GameObject& root) {
    ui::Stretch(root);
    auto& view = root.AddComponent<TowerViewInfo>();
    engine::Ref<TowerViewInfo> ref = &view;
    ui::Panel(root, "", ui::theme::Alpha(ui::theme::kBackdrop, 190), /*raycastTarget=*/true);
    // The whole backdrop is a button that closes the view. The listener tests its reference first,
    // so a tap does nothing once the component is gone.
    ui::MakeButton(root).onClick.AddListener([ref] {
        if (ref) ref->OnClose();
    });
    engine::GameObject& window = ui::Box(root, "Main", {0, 60}, {900, 900});
    ui::Panel(window, "dialog_panel", ui::theme::kWindow, /*raycastTarget=*/true);
    view.imgIcon = &ui::Icon(window, "Icon", "ui_placeholder", {0, 230}, {260, 260});
    // Makes a centred text in its own box and returns its address for the view's references. It
    // captures window by reference, so it must not outlive this function.
    auto label = [&window](const char* name, engine::Vec2 pos, engine::Vec2 size, int font, engine::Color color) {
        engine::GameObject& box = ui::Box(window, name, pos, size);
        return &ui::Label(box, "Text", "", font, engine::TextAnchor::MiddleCenter, color);
    };
    view.textName = label("Name", {0, 60}, {800, 80}, ui::theme::kFontSubtitle, ui::theme::kWindowAccent);
    view.textLevel = label("Level", {-200, -30}, {360, 60}, ui::theme::kFontEntry, ui::theme::kWindowText);
    view.rarityText = label("Rarity", {200, -30}, {360, 60}, ui::theme::kFontEntry, ui::theme::kWindowTextDim);
    ui::LocalizedLabel(ui::Box(window, "SpeedLabel", {-120, -100}, {300, 60}), "Text", TowerTexts::SPEED,
                       ui::theme::kFontDetail, engine::TextAnchor::MiddleRight, ui::theme::kWindowTextDim);
    view.spdText = label("Speed", {120, -100}, {200, 60}, ui::theme::kFontEntry, ui::theme::kWindowText);

    engine::GameObject& track = ui::Box(window, "Bar", {0, -180}, {700, 44});
    ui::Panel(track, "", ui::theme::kField);
    engine::GameObject& fill = engine::GameObject::CreateUI("Fill", &track.transform());
    auto& fillRect = ui::Stretch(fill);
    // With its right anchor moved to the left edge the fill has no width, so the bar starts empty
    // until OnSetFill is called.
    fillRect.anchorMax = {0, 1};
    ui::Panel(fill, "", ui::theme::kPageAccent);
    auto& bar = track.AddComponent<SlicedBar>();
    bar.rectBar = &fillRect;
    view.bar = &bar;
    // Same position and size as the bar and created after it, so the numbers lie over the fill.
    view.textExp = label("Exp", {0, -180}, {700, 44}, ui::theme::kFontFootnote, ui::theme::kTextBright);

    engine::GameObject& upgrade = ui::Box(window, "BtnUpgrade", {-180, -330}, {320, 120});
    ui::Panel(upgrade, "", ui::theme::kButtonPrimary, /*raycastTarget=*/true);
    ui::MakeButton(upgrade).onClick.AddListener([ref] {
        if (ref) ref->OnUpgrade();
    });
    upgrade.AddComponent<ButtonFeedbackHandler>().hapticType = HapticType::LightImpact;
    ui::LocalizedLabel(upgrade, "Text", TowerTexts::UPGRADE, ui::theme::kFontButton, engine::TextAnchor::MiddleCenter,
                       ui::theme::kTextBright);
    view.objBtnUpgrade = &upgrade;
    engine::GameObject& close = ui::Box(window, "BtnClose", {180, -330}, {320, 120});
    ui::Panel(close, "", ui::theme::kButtonNeutral, /*raycastTarget=*/true);
    ui::MakeButton(close).onClick.AddListener([ref] {
        if (ref) ref->OnClose();
    });
    close.AddComponent<ButtonFeedbackHandler>().SfxType = UISfxType::Close;
    ui::LocalizedLabel(close, "Text", TowerTexts::CLOSE, ui::theme::kFontButton, engine::TextAnchor::MiddleCenter,
                       ui::theme::kTextBright);
    // Hidden last, once everything is wired; OnRefresh activates it again through OnShow.
    root.SetActive(false);
}
