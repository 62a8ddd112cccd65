/*
 * Builds the clash and the stamp as one engine sequence apiece, which PlayClash and PlayStamp
 * start, await and follow with a check of the token. The movements sit inside the sequence, whose
 * target is the owner. The shakes, the punch and the press flash are started from callbacks at the
 * moment of contact and run as tweens of their own beside it. Since a callback fires well after
 * the call that set it up, it holds references and tests them before use.
 */
#include "competition/match/duel_animation.h"

#include <cmath>

#include "engine/core/rect_transform.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "ui/common/ui_build.h"

namespace {

/// Moves the anchored position of `rt` to `end`.
engine::Tween MoveAnchored(engine::RectTransform& rt, engine::Vec2 end, float duration) {
    // Both accessors keep this raw pointer, so the rect has to live as long as its tween runs.
    engine::RectTransform* p = &rt;
    return engine::Tween::To([p] { return p->anchoredPosition; }, [p](engine::Vec2 v) { p->anchoredPosition = v; },
                             end, duration)
        .SetTarget(p)
        .SetUnscaled();
}

engine::Vec2 Scaled(engine::Vec2 v, float k) { return {v.x * k, v.y * k}; }

// The clash's and the impact's shakes of the whole view, and the cards' punch.
constexpr float kClashShake = 0.2f, kClashStrength = 15, kImpactShake = 0.3f, kImpactStrength = 20;
constexpr int kClashVibrato = 20, kImpactVibrato = 30;
constexpr float kShakeRandomness = 90;
// The punch stretches x and y by 0.15 and leaves z alone.
constexpr float kPunch = 0.15f, kPunchDuration = 0.2f, kPunchElasticity = 0.7f;
constexpr int kPunchVibrato = 5;
// The stamp: its turn while shown, wound up and pressed, its wind-up size and the hold before the slam.
constexpr float kStampShownTurn = -5, kStampWindUpTurn = -2, kStampWindUp = 1.1f, kStampHold = 0.1f;
constexpr float kFlashSize = 100, kFlashAlpha = 0.5f, kFlashGrow = 0.2f, kFlashFade = 0.4f;

}  // namespace

// Divides the difference by its length: from (0, 0) to (3, 4) the length is 5 and the result (0.6,
// 0.8).
engine::Vec2 DuelAnimation::Direction(engine::Vec2 from, engine::Vec2 to) {
    const engine::Vec2 d{to.x - from.x, to.y - from.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Guards the division below. With a zero direction PlayClash's offsets vanish, so cards
    // resting on one spot simply stay there.
    if (length <= kMinDirection) return {0, 0};
    return {d.x / length, d.y / length};
}

engine::Task<> DuelAnimation::Wait(float seconds, engine::CancellationToken token) {
    // The cast drops fractions of a millisecond, so 0.0009 s becomes a delay of 0.
    co_await engine::DelayMs(static_cast<int>(seconds * 1000), engine::TimeKind::Unscaled, token);
}

engine::Task<> DuelAnimation::PlayClash(engine::RectTransform& player, engine::RectTransform& opponent,
                                        engine::Vec2 playerRest, engine::Vec2 opponentRest, engine::Transform& view,
                                        const Tuning& tuning, engine::Object* owner,
                                        engine::CancellationToken token) {
    // With rests at (-200, 0) and (200, 0) the midpoint is (0, 0) and the directions are (1, 0)
    // and (-1, 0). Under the default tuning the cards rush to (-50, 0) and (50, 0), bounce out to
    // (-230, 0) and (230, 0), then return to their rests.
    const engine::Vec2 m = Scaled(playerRest + opponentRest, 0.5f);
    const engine::Vec2 dP = Direction(playerRest, m), dO = Direction(opponentRest, m);
    engine::Ref<engine::Transform> viewRef = &view;
    engine::Ref<engine::RectTransform> playerRef = &player, opponentRef = &opponent;

    auto seq = engine::Sequence::Create();
    // Append starts a new step and Join runs beside it, so the two cards share each of the three
    // steps: rush, bounce, return.
    seq.Append(MoveAnchored(player, m - Scaled(dP, tuning.centerDistance), tuning.moveTowardsDuration)
                   .SetEase(tuning.moveEase))
        .Join(MoveAnchored(opponent, m - Scaled(dO, tuning.centerDistance), tuning.moveTowardsDuration)
                  .SetEase(tuning.moveEase))
        .AppendCallback([viewRef, playerRef, opponentRef] {
            if (viewRef)
                engine::Tween::ShakePosition(*viewRef, kClashShake, kClashStrength, kClashVibrato, kShakeRandomness,
                                             /*snapping=*/false, /*fadeOut=*/true)
                    .SetUnscaled();
            // Each card is tested by itself, so one that is gone does not cost the other its
            // punch.
            for (engine::RectTransform* card : {playerRef.get(), opponentRef.get()})
                if (card)
                    engine::Tween::PunchScale(*card, {kPunch, kPunch, 0}, kPunchDuration, kPunchVibrato,
                                              kPunchElasticity)
                        .SetUnscaled();
        })
        .Append(MoveAnchored(player, playerRest - Scaled(dP, tuning.bounceDistance), tuning.bounceDuration)
                    .SetEase(tuning.bounceEase))
        .Join(MoveAnchored(opponent, opponentRest - Scaled(dO, tuning.bounceDistance), tuning.bounceDuration)
                  .SetEase(tuning.bounceEase))
        .Append(MoveAnchored(player, playerRest, tuning.returnDuration).SetEase(tuning.returnEase))
        .Join(MoveAnchored(opponent, opponentRest, tuning.returnDuration).SetEase(tuning.returnEase))
        .SetUnscaled()
        .SetTarget(owner);
    // The token is looked at after the sequence has ended. Cancelling it alone does not cut the
    // motion short; killing the owner's tweens does.
    co_await seq.AwaitCompletion();
    token.ThrowIfCancellationRequested();
}

engine::Task<> DuelAnimation::PlayStamp(engine::RectTransform* stamp, engine::Transform& view, const Tuning& tuning,
                                        engine::Object* owner, engine::CancellationToken token) {
    // Returns before the token is consulted, so without a stamp even a cancelled token raises
    // nothing.
    if (!stamp) co_return;
    // The tweens below give end values only and start from what the stamp has now, so the pose is
    // reset here for a second showing to look like the first. Nothing here hides the stamp again
    // afterwards.
    stamp->gameObject().SetActive(true);
    stamp->anchoredPosition = {0, 0};
    stamp->SetLocalScale({tuning.stampInitialScale, tuning.stampInitialScale, tuning.stampInitialScale});
    stamp->SetLocalRotation(kStampShownTurn);

    engine::Ref<engine::Transform> viewRef = &view;
    auto seq = engine::Sequence::Create();
    // With the default tuning the scale goes from 3 to 1.1 in 0.3 s, holds 0.1 s, slams to 0.9 in
    // 0.15 s, holds 0.1 s and settles at 1 in 0.3 s. The turn goes from -5 to -2 in the wind-up
    // and reaches 0 with the slam.
    seq.Append(engine::Tween::Scale(*stamp, kStampWindUp * tuning.stampFinalScale, tuning.stampPrepareTime)
                   .SetEase(engine::Ease::OutQuad))
        .Join(engine::Tween::LocalRotate(*stamp, kStampWindUpTurn, tuning.stampPrepareTime))
        .AppendInterval(kStampHold)
        .Append(engine::Tween::Scale(*stamp, tuning.stampPressedScale, tuning.stampDownDuration)
                    .SetEase(tuning.stampDownEase))
        .Join(engine::Tween::LocalRotate(*stamp, 0, tuning.stampDownDuration))
        .AppendCallback([viewRef] {
            // PressFlash needs a live view as its parent, so a lost view skips the flash as well
            // as the shake.
            if (!viewRef) return;
            engine::Tween::ShakePosition(*viewRef, kImpactShake, kImpactStrength, kImpactVibrato, kShakeRandomness,
                                         /*snapping=*/false, /*fadeOut=*/true)
                .SetUnscaled();
            PressFlash(*viewRef);
        })
        .AppendInterval(tuning.stampPressedHold)
        .Append(engine::Tween::Scale(*stamp, tuning.stampFinalScale, tuning.stampReleaseTime)
                    .SetEase(tuning.stampReleaseEase))
        .SetUnscaled()
        .SetTarget(owner);
    co_await seq.AwaitCompletion();
    token.ThrowIfCancellationRequested();
}

engine::GameObject& DuelAnimation::PressFlash(engine::Transform& view) {
    engine::GameObject& flash = engine::GameObject::CreateUI(kPressFlashName, &view);
    ui::Place(flash, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kFlashSize, kFlashSize});
    engine::Image& image = ui::Panel(flash, "", engine::Color::white().WithAlpha(kFlashAlpha));
    // The growth starts from the current scale, so it has to be zero before the sequence is
    // created.
    flash.transform().SetLocalScale({0, 0, 0});
    engine::Ref<engine::GameObject> ref = &flash;
    // The sequence lasts as long as the longer of its two joined tweens, the 0.4 s fade, so the
    // flash is already invisible when OnComplete destroys it. Its target is the flash and not the
    // duel's owner.
    engine::Sequence::Create()
        .Append(engine::Tween::Scale(flash.transform(), 1.0f, kFlashGrow))
        .Join(engine::Tween::Fade(image, 0.0f, kFlashFade))
        .SetUnscaled()
        .SetTarget(&flash)
        .OnComplete([ref] {
            // The flash is a child of the view and may have gone with it by now.
            if (ref) engine::Object::Destroy(ref.get());
        });
    return flash;
}
