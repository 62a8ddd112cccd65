/*
 * Shows a waiting text whose dots are driven by a detached coroutine, and fades it out on request.
 * The coroutine carries the run number it was started with; showing, finishing and destroying the
 * view all raise that number, which ends an older loop at its next check.
 */
#include "competition/match/match_loading.h"

#include "core/locale/localization.h"
#include "engine/task/task.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"

void MatchLoading::Show(std::function<void()> onHidden) {
    action = std::move(onHidden);
    gameObject().SetActive(true);
    if (canvasGroup) {
        // Stops the fade of an earlier Hide, which would otherwise go on dimming the view and then
        // hide it.
        engine::Tween::KillAll(canvasGroup.get());
        canvasGroup->SetAlpha(1);
    }
    nextDot_ = 0;
    if (text) text->SetText(Localization::Get(kWaitingKey));
    DotsRoutine(++run_).Forget();
}

engine::Task<> MatchLoading::DotsRoutine(int run) {
    engine::Ref<MatchLoading> self = this;
    while (self && run_ == run && gameObject().activeSelf()) {
        co_await engine::Delay(kDotInterval, engine::TimeKind::Unscaled);
        // The view may have been destroyed, hidden or shown anew during the wait. The reference is
        // tested first because the other two checks read the object.
        if (!self || run_ != run || !gameObject().activeSelf()) break;
        NextDot();
    }
}

void MatchLoading::NextDot() {
    if (text) text->SetText(Localization::Get(kWaitingKey) + kDots[nextDot_]);
    nextDot_ = (nextDot_ + 1) % kDots.size();
}

void MatchLoading::UpdateCounter(MatchCounterArgs* args) {
    if (args && args->isDone) Hide();
}

void MatchLoading::Hide() {
    engine::Ref<MatchLoading> self = this;
    auto finish = [self] {
        MatchLoading* me = self.get();
        if (!me) return;
        // Raised here and not when Hide is called, so the dots keep running through the fade.
        ++me->run_;  // the dots stop
        // Copied and called last, so the callback may call Show again, which replaces the action
        // and reactivates the view.
        std::function<void()> done = me->action;
        me->gameObject().SetActive(false);
        if (done) done();
    };
    // Without a canvas group there is nothing to fade, so the view finishes immediately.
    if (!canvasGroup) {
        finish();
        return;
    }
    engine::Tween::KillAll(canvasGroup.get());
    engine::Tween::Fade(*canvasGroup, 0.0f, kFadeDuration).SetUnscaled().OnComplete(finish);
}

void MatchLoading::OnDestroy() {
    ++run_;
    if (canvasGroup) engine::Tween::KillAll(canvasGroup.get());
}

MatchLoading& BuildMatchLoading(engine::GameObject& root) {
    auto& view = root.AddComponent<MatchLoading>();
    view.canvasGroup = &root.AddComponent<engine::CanvasGroup>();
    ui::Panel(root, "", ui::theme::Alpha(ui::theme::kBar, 220));
    view.text = &ui::Label(root, "Text", "", ui::theme::kFontSubhead, engine::TextAnchor::MiddleLeft,
                           ui::theme::kTextStatus);
    root.SetActive(false);
    return view;
}
