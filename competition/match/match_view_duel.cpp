/*
 * Plays the versus scene as one chain of awaited steps and calls back at its end. Both SetData
 * forms start the same routine, which fills the cards, then awaits the flight, the clash and the
 * stamp. The flight lands on the resting positions read in Awake, so Awake has to run before a
 * scene moves the cards. One cancellation source serves the whole chain: hiding or destroying the
 * view cancels it, and the next scene makes a new one.
 */
#include "competition/match/match_view_duel.h"

#include "competition/match/match_view_slot.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"

namespace {

// The card is the tween's target, so KillAll on the card can find it. The lambdas hold a raw
// pointer, so the card has to outlive the tween.
engine::Tween MoveAnchored(engine::RectTransform& rt, engine::Vec2 end, float duration) {
    engine::RectTransform* p = &rt;
    return engine::Tween::To([p] { return p->anchoredPosition; }, [p](engine::Vec2 v) { p->anchoredPosition = v; },
                             end, duration)
        .SetTarget(p);
}

engine::RectTransform* RectOf(engine::Component* c) { return c ? c->gameObject().rectTransform() : nullptr; }

}  // namespace

// Resting places are read before any scene moves the cards; taken in mid-flight they would give
// the next flight a wrong place to land.
void MatchViewDuel::Awake() {
    playerRect = RectOf(player.get());
    opponentRect = RectOf(opponent.get());
    duelRect = duel ? duel->rectTransform() : nullptr;
    if (playerRect) playerOriginalPos = playerRect->anchoredPosition;
    if (opponentRect) opponentOriginalPos = opponentRect->anchoredPosition;
    if (duel) duel->SetActive(false);
}

// Routines keep their own copy of the token, so they still see the cancel after the source is
// dropped. Dropping it lets the next scene create a fresh source; a cancelled one would stop that
// scene at its first check.
void MatchViewDuel::Stop() {
    if (cts_) {
        cts_->Cancel();
        cts_.reset();
    }
    engine::Tween::KillAll(this);
}

void MatchViewDuel::OnDisable() { Stop(); }

void MatchViewDuel::OnDestroy() { Stop(); }

void MatchViewDuel::SetData(const MatchPlayerInfo& playerInfo, const MatchPlayerInfo& opponentInfo,
                            engine::Vec3 playerStart, engine::Vec3 opponentStart, std::function<void()> callback) {
    SceneRoutine(playerInfo, opponentInfo, playerStart, opponentStart, /*yieldFirst=*/false, std::move(callback))
        .Forget();
}

void MatchViewDuel::SetData(const MatchPlayerInfo& playerInfo, const MatchPlayerInfo& opponentInfo,
                            std::function<void()> callback) {
    const engine::Vec3 p{kDefaultPlayerStart.x, kDefaultPlayerStart.y, 0};
    const engine::Vec3 o{kDefaultOpponentStart.x, kDefaultOpponentStart.y, 0};
    SceneRoutine(playerInfo, opponentInfo, p, o, /*yieldFirst=*/true, std::move(callback)).Forget();
}

// Arguments are taken by value because the routine runs on after SetData has returned, when the
// caller's references may be gone.
engine::Task<> MatchViewDuel::SceneRoutine(MatchPlayerInfo playerInfo, MatchPlayerInfo opponentInfo,
                                           engine::Vec3 playerStart, engine::Vec3 opponentStart, bool yieldFirst,
                                           std::function<void()> callback) {
    engine::Ref<MatchViewDuel> self = this;
    if (!cts_) cts_ = std::make_unique<engine::CancellationTokenSource>();
    engine::CancellationToken token = cts_->Token();
    try {
        if (yieldFirst) co_await engine::NextFrame(token);
        if (!self) co_return;
        if (player) player->Init(playerInfo);
        if (opponent) opponent->Init(opponentInfo);
        if (duel) duel->SetActive(false);
        co_await PlayAppearAnimation(playerStart, opponentStart);
        // Catches a view hidden during the last steps, so that the callback is not reached after a
        // stop.
        token.ThrowIfCancellationRequested();
    } catch (const engine::OperationCanceled&) {
        co_return;  // the view was hidden: the scene stops without calling back
    }
    // Kept outside the try, so a cancellation thrown by the callback itself is not mistaken for a
    // stopped scene.
    if (self && callback) callback();
}

engine::Task<> MatchViewDuel::PlayAppearAnimation(engine::Vec3 playerStart, engine::Vec3 opponentStart) {
    engine::Ref<MatchViewDuel> self = this;
    if (!cts_) cts_ = std::make_unique<engine::CancellationTokenSource>();
    engine::CancellationToken token = cts_->Token();
    engine::RectTransform* p = playerRect.get();
    engine::RectTransform* o = opponentRect.get();
    if (p && o) {
        for (auto [card, start] : {std::pair{p, playerStart}, std::pair{o, opponentStart}}) {
            engine::Tween::KillAll(card);
            // The start is a world position but the flight ends at an anchored one. Placing the
            // card first lets the tween begin from the anchored value that matches the grid slot.
            card->SetPosition(start);
            card->SetLocalScale({initialScale, initialScale, initialScale});
        }
        auto flight = engine::Sequence::Create();
        // The three Joins run beside the Append, so both cards move and grow together in 0.8 s by
        // default, not 3.2 s one after another. The sequence is targeted at the view, which is how
        // Stop kills it.
        flight.Append(MoveAnchored(*p, playerOriginalPos, animationDuration).SetEase(flyEase))
            .Join(engine::Tween::Scale(*p, 1.0f, animationDuration).SetEase(scaleEase))
            .Join(MoveAnchored(*o, opponentOriginalPos, animationDuration).SetEase(flyEase))
            .Join(engine::Tween::Scale(*o, 1.0f, animationDuration).SetEase(scaleEase))
            .SetUnscaled()
            .SetTarget(this);
        co_await flight.AwaitCompletion();
        token.ThrowIfCancellationRequested();
        co_await DuelAnimation::Wait(pauseDuration, token);
        if (!self || !playerRect || !opponentRect) co_return;
        co_await DuelAnimation::PlayClash(*playerRect, *opponentRect, playerOriginalPos, opponentOriginalPos,
                                          transform(), *this, this, token);
    } else {
        // With the default times this path lasts 1.75 s: 0.3 pause, 0.5 stamp delay and 0.95
        // stamp, without flight and clash.
        engine::Log::Warning("the duel view has no cards: only its stamp plays");
        co_await DuelAnimation::Wait(pauseDuration, token);
    }
    co_await DuelAnimation::Wait(stampDelay, token);
    if (!self) co_return;
    co_await PlayStampAnimation();
}

engine::Task<> MatchViewDuel::PlayStampAnimation() {
    if (!cts_) cts_ = std::make_unique<engine::CancellationTokenSource>();
    co_await DuelAnimation::PlayStamp(duelRect.get(), transform(), *this, this, cts_->Token());
}

MatchViewDuel& BuildMatchViewDuel(engine::GameObject& root) {
    // At 380 wide and centred on -280 and 280, the cards leave a gap from -90 to 90, so the 200
    // wide stamp overlaps each by 10.
    constexpr engine::Vec2 kCard{380, 560};
    // The stamp: a red seal with the versus mark.
    engine::GameObject& playerGo = ui::Box(root, "Player", {-280, 0}, kCard);
    MatchViewSlot& playerCard = BuildMatchViewSlot(playerGo, kCard);
    engine::GameObject& opponentGo = ui::Box(root, "Opponent", {280, 0}, kCard);
    MatchViewSlot& opponentCard = BuildMatchViewSlot(opponentGo, kCard);
    engine::GameObject& stamp = ui::Box(root, "Duel", {0, 0}, {200, 200});
    ui::Panel(stamp, "icon_match_vs");
    auto& view = root.AddComponent<MatchViewDuel>();
    view.player = &playerCard;
    view.opponent = &opponentCard;
    view.duel = &stamp;
    return view;
}
