/*
 * Plays a two-card duel when its event arrives and closes the page afterwards. The event handler
 * unpacks its arguments and starts SequenceRoutine without waiting for it. That routine fills the
 * cards, awaits the clash and the stamp, runs the callback and starts the zoom-out. Awake has to
 * run first, because it subscribes to the event and records the rects and resting positions the
 * animation works from. The page can go away during a wait, so the coroutines hold a Ref to it and
 * test that before going on.
 */
#include "competition/match/ui_tut_dule.h"

#include "competition/match/match_view_slot.h"
#include "core/events/event_manager.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/widgets/ui_localization.h"

namespace {
constexpr const char* kTitleKey = "match/tut_title";

engine::RectTransform* RectOf(engine::Component* c) { return c ? c->gameObject().rectTransform() : nullptr; }
}  // namespace

void UITutDule::Awake() {
    EventManager::StartListening<MatchRefreshArgs>(MatchEvents::EVENT_MATCH_TUT_DUEL_UI, this, &UITutDule::SetData);
    playerRect = RectOf(player.get());
    opponentRect = RectOf(opponent.get());
    duelRect = duel ? duel->rectTransform() : nullptr;
    // Taken once, before any animation moves the cards. PlayClash gets these values, not the
    // current positions, so a second play starts from the same places.
    if (playerRect) playerStart = playerRect->anchoredPosition;
    if (opponentRect) opponentStart = opponentRect->anchoredPosition;
    if (duel) duel->SetActive(false);
}

void UITutDule::OnDestroy() {
    EventManager::StopListening<MatchRefreshArgs>(MatchEvents::EVENT_MATCH_TUT_DUEL_UI, this, &UITutDule::SetData);
    // The clash and the stamp are handed the page itself, while the zoom is started on its
    // transform, so both are cleared.
    engine::Tween::KillAll(this);
    engine::Tween::KillAll(&transform());
}

void UITutDule::SetData(MatchRefreshArgs* args) {
    if (!args) return;
    SetData(args->player, args->opponent, args->callback);
}

void UITutDule::SetData(const MatchPlayerInfo& playerArgs, const MatchPlayerInfo& opponentArgs,
                        std::function<void()> callback) {
    SequenceRoutine(playerArgs, opponentArgs, std::move(callback)).Forget();
}

// The arguments are taken by value because the coroutine outlives the call: references could
// dangle after the first co_await.
engine::Task<> UITutDule::SequenceRoutine(MatchPlayerInfo playerArgs, MatchPlayerInfo opponentArgs,
                                          std::function<void()> callback) {
    engine::Ref<UITutDule> self = this;
    if (player) player->Init(playerArgs);
    if (opponent) opponent->Init(opponentArgs);
    if (duel) duel->SetActive(false);
    co_await PlayAppearAnimation();
    if (!self) co_return;
    if (callback) callback();
    // Tested again because the callback is outside code and may have destroyed the page.
    if (self) self->ZoomOutAndClose();
}

engine::Task<> UITutDule::PlayAppearAnimation() {
    engine::Ref<UITutDule> self = this;
    co_await DuelAnimation::Wait(pauseDuration);
    if (!self) co_return;
    // PlayClash needs both rects. With either missing, the stamp still plays and the sequence
    // still reaches its callback and the close.
    if (playerRect && opponentRect)
        co_await DuelAnimation::PlayClash(*playerRect, *opponentRect, playerStart, opponentStart, transform(), *this,
                                          this);
    else
        engine::Log::Warning("the tutorial duel page has no cards: only its stamp plays");
    co_await DuelAnimation::Wait(stampDelay);
    if (!self) co_return;
    co_await PlayStampAnimation();
}

engine::Task<> UITutDule::PlayStampAnimation() {
    co_await DuelAnimation::PlayStamp(duelRect.get(), transform(), *this, this);
}

void UITutDule::ZoomOutAndClose() {
    engine::Transform& page = transform();
    engine::Ref<UITutDule> self = this;
    auto close = [self] {
        UITutDule* me = self.get();
        if (!me) return;
        // Scale and opacity are restored before closing, otherwise a reused page would open at
        // three times its size and invisible.
        me->transform().SetLocalScale({1, 1, 1});
        if (me->canvasGroup) me->canvasGroup->SetAlpha(1);
        me->UIBase::CloseUI();
    };
    engine::Tween zoom = engine::Tween::Scale(page, kZoomScale, kZoomDuration).SetUnscaled();
    // Only one of the two tweens gets the close handler, so a zoom-out closes the page once.
    if (canvasGroup) {
        engine::Tween::Fade(*canvasGroup, 0.0f, kZoomDuration).SetUnscaled().OnComplete(close);
    } else {
        // Without a fade group the page would stay open, three times too big, over everything: it closes when
        // the zoom ends instead.
        zoom.OnComplete(close);
    }
}

void BuildUITutDule(engine::GameObject& root) {
    ui::Stretch(root);
    ui::Panel(root, "", ui::theme::kHome, /*raycastTarget=*/true);
    auto& page = root.AddComponent<UITutDule>();
    page.canvasGroup = &root.AddComponent<engine::CanvasGroup>();
    engine::GameObject& title = ui::Box(root, "Title", {0.5f, 1}, {0, -420}, {960, 120});
    ui::LocalizedLabel(title, "Text", kTitleKey, ui::theme::kFontBanner, engine::TextAnchor::MiddleCenter,
                       ui::theme::kPageAccent);
    constexpr engine::Vec2 kCard{380, 560};
    // The card offsets lie 560 apart and each card is 380 wide, which leaves a gap of 180 for the
    // 200 wide stamp.
    engine::GameObject& playerGo = ui::Box(root, "Player", {-280, 0}, kCard);
    page.player = &BuildMatchViewSlot(playerGo, kCard);
    engine::GameObject& opponentGo = ui::Box(root, "Opponent", {280, 0}, kCard);
    page.opponent = &BuildMatchViewSlot(opponentGo, kCard);
    engine::GameObject& stamp = ui::Box(root, "Duel", {0, 0}, {200, 200});
    ui::Panel(stamp, "icon_match_vs");
    page.duel = &stamp;
}
