// The clash and the stamp of a duel, shared by the tournament's duel view (MatchViewDuel) and the tutorial's
// duel page (UITutDule). Two cards rest at their anchored positions; the clash rushes them to just short of
// their midpoint, shakes the view and punches the cards, bounces them a little beyond their places and
// brings them back; the stamp drops from three times its size onto the middle, presses, flashes and
// settles. Both views carry the Tuning fields with these defaults.
//   co_await DuelAnimation::PlayClash(*playerRect, *opponentRect, p0, o0, transform(), tuning, this, token);
//   co_await DuelAnimation::Wait(tuning.stampDelay, token);
//   co_await DuelAnimation::PlayStamp(duelRect.get(), transform(), tuning, this, token);
// Time: every wait, tween and sequence runs on real (unscaled) time, so a duel shown while the game is paused
// (time scale 0) still plays to its end and hands control back. The clash's shake and punch and the stamp's
// impact start at their moment without taking time of their own: with the defaults the clash lasts 1.05 s
// and the stamp 0.95 s. Sequences are bound to `owner`: Tween::KillAll(owner) stops them, and a cancelled
// token ends the awaiting task with OperationCanceled once the running step has stopped.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/task/cancellation.h"
#include "engine/task/task.h"
#include "engine/tween/ease.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

class DuelAnimation {
public:
    /// Name of the press flash the stamp's impact creates under the view.
    static constexpr const char* kPressFlashName = "PressFlash";
    /// A direction shorter than this counts as none.
    static constexpr float kMinDirection = 0.00001f;

    /// The timings (seconds), distances (canvas units), sizes and curves of the clash and the stamp.
    struct Tuning {
        float pauseDuration = 0.3f;
        float moveTowardsDuration = 0.25f;
        float centerDistance = 50;
        engine::Ease moveEase = engine::Ease::InQuad;
        float bounceDistance = 30;
        float bounceDuration = 0.3f;
        engine::Ease bounceEase = engine::Ease::OutQuad;
        float returnDuration = 0.5f;
        engine::Ease returnEase = engine::Ease::OutBack;
        float stampDelay = 0.5f;
        float stampInitialScale = 3;
        float stampPrepareTime = 0.3f;
        float stampDownDuration = 0.15f;
        float stampPressedScale = 0.9f;
        engine::Ease stampDownEase = engine::Ease::InExpo;
        float stampPressedHold = 0.1f;
        float stampReleaseTime = 0.3f;
        float stampFinalScale = 1;
        engine::Ease stampReleaseEase = engine::Ease::OutBack;
    };

    /// The unit vector from `from` towards `to`, or zero when they are (nearly) the same point.
    static engine::Vec2 Direction(engine::Vec2 from, engine::Vec2 to);
    /// Waits `seconds` of real time, in whole milliseconds (truncated); OperationCanceled on `token`.
    static engine::Task<> Wait(float seconds, engine::CancellationToken token = {});
    /// The rush, clash, bounce and return of the two cards between their resting anchored positions.
    static engine::Task<> PlayClash(engine::RectTransform& player, engine::RectTransform& opponent,
                                    engine::Vec2 playerRest, engine::Vec2 opponentRest, engine::Transform& view,
                                    const Tuning& tuning, engine::Object* owner, engine::CancellationToken token = {});
    /// The stamp on the middle of the view; ends at once when there is no stamp.
    static engine::Task<> PlayStamp(engine::RectTransform* stamp, engine::Transform& view, const Tuning& tuning,
                                    engine::Object* owner, engine::CancellationToken token = {});
    /// The press flash of the impact: a white square of 100 x 100 at half opacity under `view` at its
    /// middle, growing from nothing in 0.2 s while it fades out in 0.4 s, then destroyed.
    static engine::GameObject& PressFlash(engine::Transform& view);
};
