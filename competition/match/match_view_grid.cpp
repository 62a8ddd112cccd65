/*
 * Plays a slot's entry as a cancellable coroutine and the duel pulse as one tween sequence, both
 * on the avatar image's transform. OnSetGrid cancels the last entry, puts the avatar back at rest,
 * sets the markers and starts EnterRoutine, which waits, swaps the avatar, may drop it in and then
 * calls back. The resting place read in Awake is the base of both animations, so one that is cut
 * short leaves no offset behind.
 */
#include "competition/match/match_view_grid.h"

#include <algorithm>

#include "competition/match/match_view_player_slot.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"

namespace {

// Gives the image's transform, not the slot's, and null when either is missing. Tweens and KillAll
// must use this same transform, as the kill goes by target.
engine::Transform* AvatarOf(MatchViewPlayerSlot* slot) {
    return slot && slot->img_avatar ? &slot->img_avatar->transform() : nullptr;
}

engine::Vec3 Times(engine::Vec3 v, float k) { return {v.x * k, v.y * k, v.z * k}; }

// The pulse of a duelling slot (scales of the resting size, heights above the resting place, seconds).
constexpr float kPulseGrow = 1.5f, kPulseRise = 10, kPulseGrowTime = 0.3f;
constexpr float kPulseShakeTime = 0.6f, kPulseShake = 5, kPulseShakeRandomness = 0.8f;
constexpr int kPulseShakeVibrato = 12;
constexpr float kPulsePunch = 0.15f, kPulsePunchTime = 0.5f, kPulsePunchElasticity = 0.5f;
constexpr int kPulsePunchVibrato = 3;
constexpr float kPulseSettle = 1.1f, kPulseSettleRise = 5, kPulseSettleTime = 0.2f;
// A breath is 0.8 s in and 0.8 s out, between 1.05 and 1.15 of the resting size. The whole pulse
// lasts 0.3 + 0.6 + 0.5 + 0.2 + 3 x 1.6 + 0.5 = 6.9 s.
constexpr float kBreathIn = 1.15f, kBreathInRise = 8, kBreathOut = 1.05f, kBreathOutRise = 3, kBreathTime = 0.8f;
constexpr int kBreaths = 3;
constexpr float kPulseEndTime = 0.5f;

}  // namespace

void MatchViewGrid::Awake() {
    if (engine::Transform* avatar = AvatarOf(playerSlot.get())) {
        restPosition_ = avatar->localPosition();
        restScale_ = avatar->localScale();
    }
}

// The cancel comes first here too, so that an entry resumed by the kill ends without calling back.
void MatchViewGrid::OnDestroy() {
    if (cts_) cts_->Cancel();
    if (engine::Transform* avatar = AvatarOf(playerSlot.get())) engine::Tween::KillAll(avatar);
}

// A kill leaves the avatar wherever the tween had it, so the reset must follow it.
void MatchViewGrid::StopAvatar() {
    engine::Transform* avatar = AvatarOf(playerSlot.get());
    if (!avatar) return;
    engine::Tween::KillAll(avatar);
    avatar->SetLocalPosition(restPosition_);
    avatar->SetLocalScale(restScale_);
}

void MatchViewGrid::OnSetGrid(const MatchGridSlotData& data, std::function<void()> callback) {
    // Cancelled before the avatar's tweens are killed: a killed drop resumes its waiting entry at once, which
    // must find itself cancelled.
    if (cts_) cts_->Cancel();
    StopAvatar();
    cts_ = std::make_unique<engine::CancellationTokenSource>();
    if (obj_advance) obj_advance->SetActive(false);
    // A last-out slot shows its out marker at once and hides the avatar, yet still runs the entry
    // below, so its callback comes too.
    if (obj_out) obj_out->SetActive(data.isLastOut);
    if (obj_battle) obj_battle->SetActive(!data.isLastOut);
    if (playerSlot) playerSlot->gameObject().SetActive(!data.isLastOut);
    EnterRoutine(data, std::move(callback), cts_->Token()).Forget();
}

// Takes `data` and `callback` by value: the coroutine outlives the call, and the reference given
// to OnSetGrid may be gone when the delay ends.
engine::Task<> MatchViewGrid::EnterRoutine(MatchGridSlotData data, std::function<void()> callback,
                                           engine::CancellationToken token) {
    engine::Ref<MatchViewGrid> self = this;
    try {
        co_await engine::Delay(data.delay, engine::TimeKind::Unscaled, token);
        if (!self) co_return;
        if (obj_battle) obj_battle->SetActive(false);
        if (playerSlot) playerSlot->SetAvatar(data.avatar, data.isPlayer, data.isOut);
        engine::Transform* avatar = AvatarOf(playerSlot.get());
        if (data.isFind && avatar) {
            avatar->SetLocalPosition(restPosition_ + engine::Vec3{0, kDropHeight, 0});
            avatar->SetLocalScale(Times(restScale_, kDropScale));
            // With a resting y of 0 the avatar falls from 50 while it shrinks from 1.2 times its
            // size. Both tweens take 0.3 s, so waiting for the fall covers the scaling too.
            engine::Tween drop = engine::Tween::LocalMoveY(*avatar, restPosition_.y, kDropDuration)
                                     .SetEase(engine::Ease::OutBounce)
                                     .SetUnscaled();
            engine::Tween::Scale(*avatar, restScale_, kDropDuration).SetEase(engine::Ease::OutBack).SetUnscaled();
            co_await drop.AwaitCompletion();
            // A killed drop ends the wait just as a finished one does. The token tells them apart;
            // without this check a superseded entry would call back.
            token.ThrowIfCancellationRequested();
        }
    } catch (const engine::OperationCanceled&) {
        co_return;  // a newer entry took over the slot
    }
    // Outside the try, so an exception thrown by the callback is not swallowed as a cancellation.
    if (self && callback) callback();
}

void MatchViewGrid::OnAdvance() {
    if (obj_advance) obj_advance->SetActive(true);
    if (obj_out) obj_out->SetActive(false);
    if (obj_battle) obj_battle->SetActive(false);
}

void MatchViewGrid::OnOut() {
    if (obj_out) obj_out->SetActive(true);
    if (obj_advance) obj_advance->SetActive(false);
    if (obj_battle) obj_battle->SetActive(false);
    if (playerSlot) playerSlot->gameObject().SetActive(false);
}

void MatchViewGrid::OnHide() {
    for (auto* marker : {obj_advance.get(), obj_out.get(), obj_battle.get()})
        if (marker) marker->SetActive(false);
}

void MatchViewGrid::OnBattle() {
    engine::Transform* avatar = AvatarOf(playerSlot.get());
    if (!avatar) return;
    // cts_ is left alone: an entry caught in its drop is not cancelled, so the kill makes it go on
    // and call back.
    StopAvatar();
    const engine::Vec3 s = restScale_;
    const float y = restPosition_.y;
    auto seq = engine::Sequence::Create();
    // Append starts a step when the one before ends; Join runs beside the appended one. Goals are
    // set from the rest, not from current values: a resting scale of 0.8 grows to 1.2 and settles
    // at 0.88.
    seq.Append(engine::Tween::Scale(*avatar, Times(s, kPulseGrow), kPulseGrowTime).SetEase(engine::Ease::OutBack))
        .Join(engine::Tween::LocalMoveY(*avatar, y + kPulseRise, kPulseGrowTime).SetEase(engine::Ease::OutQuad))
        .Append(engine::Tween::ShakePosition(*avatar, kPulseShakeTime, engine::Vec3{kPulseShake, kPulseShake, 0},
                                             kPulseShakeVibrato, kPulseShakeRandomness, /*snapping=*/false,
                                             /*fadeOut=*/true))
        .Append(engine::Tween::PunchScale(*avatar, {kPulsePunch, kPulsePunch, 0}, kPulsePunchTime, kPulsePunchVibrato,
                                          kPulsePunchElasticity)
                    .SetEase(engine::Ease::OutQuart))
        .Append(engine::Tween::Scale(*avatar, Times(s, kPulseSettle), kPulseSettleTime))
        .Join(engine::Tween::LocalMoveY(*avatar, y + kPulseSettleRise, kPulseSettleTime));
    for (int i = 0; i < kBreaths; ++i) {
        seq.Append(engine::Tween::Scale(*avatar, Times(s, kBreathIn), kBreathTime).SetEase(engine::Ease::InOutSine))
            .Join(engine::Tween::LocalMoveY(*avatar, y + kBreathInRise, kBreathTime).SetEase(engine::Ease::InOutSine))
            .Append(engine::Tween::Scale(*avatar, Times(s, kBreathOut), kBreathTime).SetEase(engine::Ease::InOutSine))
            .Join(engine::Tween::LocalMoveY(*avatar, y + kBreathOutRise, kBreathTime).SetEase(engine::Ease::InOutSine));
    }
    // Ends exactly at rest. The sequence has the avatar as its target so that StopAvatar and
    // OnDestroy can kill it whole.
    seq.Append(engine::Tween::Scale(*avatar, s, kPulseEndTime))
        .Join(engine::Tween::LocalMoveY(*avatar, y, kPulseEndTime))
        .SetUnscaled()
        .SetTarget(avatar);
}

MatchViewGrid& BuildMatchViewGrid(engine::GameObject& root, engine::Vec2 size) {
    auto& grid = root.AddComponent<MatchViewGrid>();
    const float avatar = std::min(size.x, size.y) - 40;
    engine::GameObject& slotGo = ui::Box(root, "PlayerSlot", {0, 0}, {avatar, avatar});
    grid.playerSlot = &BuildMatchViewPlayerSlot(slotGo, avatar);
    const float mark = avatar * 0.42f;
    // For a size of 200 x 240 the avatar is 160 and the mark 67.2, centred 63.2 from the middle on
    // each axis, so it overhangs the avatar's edge by a quarter of itself, 16.8.
    const float corner = avatar / 2 - mark / 4;
    engine::Image& advance = ui::Icon(root, "ObjAdvance", "icon_match_advance", {corner, -corner}, {mark, mark});
    advance.gameObject().SetActive(false);
    grid.obj_advance = &advance.gameObject();
    engine::GameObject& out = ui::Box(root, "ObjOut", {0, 0}, {avatar, avatar});
    ui::Panel(out, "", ui::theme::Alpha(ui::theme::kShade, 150));
    ui::Icon(out, "Cross", "icon_match_out", {0, 0}, {avatar * 0.6f, avatar * 0.6f});
    out.SetActive(false);
    grid.obj_out = &out;
    engine::Image& battle = ui::Icon(root, "ObjBattle", "icon_match_battle", {0, 0}, {avatar * 0.6f, avatar * 0.6f});
    battle.gameObject().SetActive(false);
    grid.obj_battle = &battle.gameObject();
    return grid;
}
