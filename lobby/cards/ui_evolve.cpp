/*
 * Shows a unit before and after a stage step: RefreshUI takes both pairs of name and stage from
 * the refresh event and turns each pair into an icon and a badge. BuildUIEvolve creates the page
 * with placeholder pictures, and Awake starts listening, so the page must exist before the event
 * is raised for its pictures to change. The page keeps no copy of the event's data.
 */
#include "lobby/cards/ui_evolve.h"

#include <string>

#include "core/events/event_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "lobby/cards/card_texts.h"
#include "lobby/cards/card_views.h"
#include "lobby/unlock/ui_unlock.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/common/ui_icons.h"
#include "ui/widgets/button_feedback_handler.h"
#include "ui/widgets/ui_localization.h"

void UIEvolve::Awake() {
    EventManager::StartListening<EvolveArgs>(EvolveEvents::EVENT_EVOLVE_REFRESH_UI, this, &UIEvolve::RefreshUI);
}

void UIEvolve::OnDestroy() {
    EventManager::StopListening<EvolveArgs>(EvolveEvents::EVENT_EVOLVE_REFRESH_UI, this, &UIEvolve::RefreshUI);
}

// Null arguments leave the pictures as they were. A step from stage 1 to 2 gives the badges star_1
// and star_2.
void UIEvolve::RefreshUI(EvolveArgs* args) {
    if (!args) return;
    ui::AssignIcon(CardSpriteNames::GetUnitIconName(args->oldUnitName, args->oldUnitStage), img_old_icon.get());
    ui::AssignIcon(CardSpriteNames::GetUnitIconName(args->newUnitName, args->newUnitStage), img_new_icon.get());
    ui::AssignIcon(kBadgePrefix + std::to_string(args->oldUnitStage), img_old_mrank.get());
    ui::AssignIcon(kBadgePrefix + std::to_string(args->newUnitStage), img_new_mrank.get());
}

// ---------------------------------------------------------------- template

void BuildUIEvolve(engine::GameObject& root) {
    using engine::TextAnchor;
    ui::Stretch(root);
    ui::Panel(root, "", ui::theme::Alpha(ui::theme::kBackdrop, 240), /*raycastTarget=*/true);
    auto& page = root.AddComponent<UIEvolve>();
    // A tap anywhere closes the page.
    engine::Ref<UIEvolve> ref = &page;
    // The handler keeps a Ref and tests it, so a tap that arrives after the page is gone does
    // nothing.
    ui::MakeButton(root).onClick.AddListener([ref] {
        if (ref) ref->CloseUI();
    });
    root.AddComponent<ButtonFeedbackHandler>().SfxType = UISfxType::Close;

    engine::GameObject& title = ui::Box(root, "Title", {0.5f, 0.5f}, {0, 520}, {1000, 130}, {0.5f, 0.5f});
    ui::LocalizedLabel(title, "Text", CardPageTexts::EVOLVE_TITLE, ui::theme::kFontBanner, TextAnchor::MiddleCenter,
                       ui::theme::kPageAccent);

    // Both halves come from this one lambda, which writes straight into the page's references;
    // RefreshUI later assigns the real pictures to them.
    auto card = [&](const char* name, float x, engine::Ref<engine::Image>& icon, engine::Ref<engine::Image>& badge) {
        engine::GameObject& go = ui::Box(root, name, {0.5f, 0.5f}, {x, 80}, {400, 520}, {0.5f, 0.5f});
        ui::Panel(go, "", ui::theme::kPanel);
        icon = &ui::Icon(go, "Icon", "ui_placeholder", {0, 50}, {330, 330});
        badge = &ui::Icon(go, "Badge", "ui_placeholder", {0, -190}, {280, 70});
    };
    // At -260 and 260 with a width of 400, the inner edges lie at -60 and 60, which leaves exactly
    // the 120 that the arrow's box takes.
    card("Old", -260, page.img_old_icon, page.img_old_mrank);
    card("New", 260, page.img_new_icon, page.img_new_mrank);
    engine::GameObject& arrow = ui::Box(root, "Arrow", {0.5f, 0.5f}, {0, 80}, {120, 120}, {0.5f, 0.5f});
    ui::Label(arrow, "Text", ">", ui::theme::kFontDisplay, TextAnchor::MiddleCenter, ui::theme::kGlow);

    engine::GameObject& hint = ui::Box(root, "Hint", {0.5f, 0.5f}, {0, -400}, {1000, 90}, {0.5f, 0.5f});
    ui::LocalizedLabel(hint, "Text", UnlockTexts::TAP_TO_CONTINUE, ui::theme::kFontEntry, TextAnchor::MiddleCenter,
                       ui::theme::kPageTextDim);
}
