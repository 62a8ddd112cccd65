/*
 * Assembles the hidden detail window of the talent page and closes it. BuildTalentViewInfo creates
 * the objects, stores the ones that change in the component's references and leaves the root
 * inactive. The strips Confirm, Done and Off share one spot and stay active after the build, so
 * code that shows the window has to pick one of them first. Both ways of closing run the same
 * lambda, which ends in Close.
 */
#include "lobby/talents/talent_view_info.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "lobby/talents/talent_texts.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/widgets/button_feedback_handler.h"
#include "ui/widgets/ui_localization.h"

// Deactivates the object and destroys nothing, so the references filled by the builder stay
// usable.
void TalentViewInfo::Close() { gameObject().SetActive(false); }

void BuildTalentViewInfo(engine::GameObject& root) {
    ui::Stretch(root);
    auto& view = root.AddComponent<TalentViewInfo>();
    engine::Ref<TalentViewInfo> ref = &view;
    // The lambda outlives this function inside the buttons' listeners, so it captures a Ref and
    // tests it: a click with no component behind it does nothing.
    auto close = [ref] {
        if (ref) ref->Close();
    };
    // The root itself is the backdrop: its raycast target covers the page, so a tap beside the
    // window lands on the root's button.
    ui::Panel(root, "", ui::theme::Alpha(ui::theme::kBackdrop, 190), /*raycastTarget=*/true);
    ui::MakeButton(root).onClick.AddListener(close);

    engine::GameObject& window = ui::Box(root, "Main", {0, 80}, {900, 760});
    ui::Panel(window, "dialog_panel", ui::theme::kWindow, /*raycastTarget=*/true);
    view.transMain = &window.transform();
    engine::GameObject& info = ui::Box(window, "Info", {0, 110}, {800, 200});
    view.textInfo =
        &ui::Label(info, "Text", "", ui::theme::kFontHeading, engine::TextAnchor::MiddleLeft, ui::theme::kWindowText);
    // Best fit picks a size between kFontNote and kFontHeading, so a long localized text can
    // shrink to fit the 800 by 200 box.
    view.textInfo->SetResizeTextForBestFit(true);
    view.textInfo->SetResizeTextMinSize(ui::theme::kFontNote);
    view.textInfo->SetResizeTextMaxSize(ui::theme::kFontHeading);

    // The next talent: its cost (it is bought on its row).
    engine::GameObject& confirm = ui::Box(window, "Confirm", {0, -130}, {460, 140});
    ui::Panel(confirm, "", ui::theme::kButtonPrimary);
    ui::LocalizedLabel(ui::Box(confirm, "Label", {-110, 0}, {200, 110}), "Text", TalentTexts::BUY,
                       ui::theme::kFontSubhead, engine::TextAnchor::MiddleCenter, ui::theme::kTextBright);
    view.imgCost = &ui::Icon(confirm, "Coin", "icon_coin", {30, 0}, {70, 70});
    engine::GameObject& cost = ui::Box(confirm, "Cost", {140, 0}, {150, 110});
    view.textCost =
        &ui::Label(cost, "Text", "", ui::theme::kFontSubhead, engine::TextAnchor::MiddleLeft, ui::theme::kTextBright);
    view.textCost->SetResizeTextForBestFit(true);
    view.textCost->SetResizeTextMinSize(ui::theme::kFontMicro);
    view.textCost->SetResizeTextMaxSize(ui::theme::kFontSubhead);
    view.objConfrim = &confirm;

    engine::GameObject& done = ui::Box(window, "Done", {0, -130}, {700, 120});
    ui::LocalizedLabel(done, "Text", TalentTexts::BOUGHT, ui::theme::kFontSubhead, engine::TextAnchor::MiddleCenter,
                       ui::theme::kPositive);
    view.objDone = &done;
    engine::GameObject& off = ui::Box(window, "Off", {0, -130}, {800, 120});
    ui::LocalizedLabel(off, "Text", TalentTexts::LOCKED, ui::theme::kFontEntry, engine::TextAnchor::MiddleCenter,
                       ui::theme::kWindowTextDim);
    view.objOff = &off;

    engine::GameObject& closeButton = ui::Box(window, "BtnClose", {0.5f, 0}, {0, 80}, {320, 100}, {0.5f, 0.5f});
    ui::Panel(closeButton, "", ui::theme::kButtonNeutral, /*raycastTarget=*/true);
    ui::MakeButton(closeButton).onClick.AddListener(close);
    closeButton.AddComponent<ButtonFeedbackHandler>().SfxType = UISfxType::Close;
    ui::LocalizedLabel(closeButton, "Text", TalentTexts::CLOSE, ui::theme::kFontButton,
                       engine::TextAnchor::MiddleCenter, ui::theme::kTextBright);
    root.SetActive(false);
}
