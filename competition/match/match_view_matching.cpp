/*
 * Shows a counter that closes itself: Open stores the close action and resets text and opacity,
 * and the update marked done runs that action, then fades the view and deactivates it.
 */
#include "competition/match/match_view_matching.h"

#include <string>

#include "core/locale/localization.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"

void MatchViewMatching::Open(std::function<void()> onClose) {
    closeAction = std::move(onClose);
    gameObject().SetActive(true);
    if (canvasGroup) {
        // Without the kill, a fade left from the last close would pull the opacity down again and
        // hide the reopened view.
        engine::Tween::KillAll(canvasGroup.get());
        canvasGroup->SetAlpha(1);
    }
    if (textSec) textSec->SetText(Localization::Get(kInitialKey));
}

void MatchViewMatching::UpdateCounter(MatchCounterArgs* args) {
    if (!args) return;
    if (textSec) textSec->SetText(std::to_string(args->counter));
    if (!args->isDone) return;
    if (closeAction) closeAction();
    engine::Ref<MatchViewMatching> self = this;
    // Holds a weak reference, as the view may be destroyed during the 0.5 s fade.
    auto hide = [self] {
        if (self) self->gameObject().SetActive(false);
    };
    if (!canvasGroup) {
        hide();
        return;
    }
    // A second done update restarts the fade instead of running two on the same opacity.
    engine::Tween::KillAll(canvasGroup.get());
    engine::Tween::Fade(*canvasGroup, 0.0f, kFadeDuration).SetUnscaled().OnComplete(hide);
}

MatchViewMatching& BuildMatchViewMatching(engine::GameObject& root) {
    auto& view = root.AddComponent<MatchViewMatching>();
    view.canvasGroup = &root.AddComponent<engine::CanvasGroup>();
    ui::Panel(root, "", ui::theme::Alpha(ui::theme::kBar, 220));
    view.textSec = &ui::Label(root, "TextSec", "", ui::theme::kFontSubhead, engine::TextAnchor::MiddleCenter,
                              ui::theme::kTextStatus);
    root.SetActive(false);
    return view;
}
