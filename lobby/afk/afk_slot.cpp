/*
 * Moves a reel's icons through a state machine that Update drives from Spin to EaseOff, Cruise,
 * Snap and Stopped. StartScroll and StartSlowScroll only set up a phase; the motion happens in
 * Update. Spin and EaseOff use Move, while CruiseFrame calls MoveStep itself so that icons
 * wrapping round the band can trigger the stop. SnapFrame then eases the whole column onto the
 * middle and runs action.
 */
#include "lobby/afk/afk_slot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/time/time.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

namespace {

// A critically damped spring towards `target` (no speed limit); `velocity` carries over between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    if (dt <= 0) return current;
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x) without calling it. With smoothTime 0.05 and dt 0.01, x is 0.4 and
    // decay about 0.67, so from rest a gap of 100 shrinks to about 93.8.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((target - current > 0) == (output > target)) {  // passed the target: stop on it
        output = target;
        velocity = 0;
    }
    return output;
}

}  // namespace

void AfkSlot::Init() {
    // initialised_ stays false while there is no first icon to measure, so a later StartScroll
    // tries again.
    if (initialised_ || viewList.empty() || !viewList.front()) return;
    iconHeight = viewList.front()->rect().height;
    listPosition.clear();
    // A missing icon still gets an entry, which keeps the indices in step with viewList.
    for (const auto& icon : viewList) listPosition.push_back(icon ? icon->anchoredPosition : engine::Vec2{});
    initialised_ = true;
}

void AfkSlot::StartScroll(int stopIndex, std::function<void()> stopAction) {
    Init();
    selectIndex = stopIndex;
    action = std::move(stopAction);
    engine::Log::Info("slot reel '{}' stops on icon {}", name(), stopIndex);
    phase_ = Phase::Spin;
}

void AfkSlot::StartSlowScroll() {
    phase_ = Phase::EaseOff;
    elapsed_ = 0;
    snapStarted_ = false;
}

// Abandons the run without calling action.
void AfkSlot::SetSlotPosition() {
    phase_ = Phase::Idle;
    for (size_t i = 0; i < viewList.size() && i < listPosition.size(); ++i)
        if (viewList[i]) viewList[i]->anchoredPosition = listPosition[i];
}

float AfkSlot::HalfHeight() const { return mainView ? mainView->rect().height / 2 : 0; }

int AfkSlot::CenteredIcon() const {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (size_t i = 0; i < viewList.size(); ++i) {
        if (!viewList[i]) continue;
        float d = std::abs(viewList[i]->anchoredPosition.y - HalfHeight());
        // On a tie the lower index wins; -1 is left when there are no icons.
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void AfkSlot::MoveStep(float distance, bool cruising) {
    int count = static_cast<int>(viewList.size());
    // With 7 icons of height 100, bottom is -300: an icon at -290 moved by 20 reaches -310 and
    // returns at 390, still in step with its neighbours.
    float bottom = -static_cast<float>(count / 2) * iconHeight;
    for (int i = 0; i < count; ++i) {
        if (!viewList[i]) continue;
        engine::Vec2& at = viewList[i]->anchoredPosition;
        at.y -= distance;
        if (at.y >= bottom) continue;
        at.y += iconHeight * count;
        if (!cruising) continue;
        // Checked before arming, so the stop icon's own wrap only arms and the next wrap makes the
        // first request. selectIndex must name an icon that is present, or Cruise does not end.
        if (stopArmed_) changeSpeed_ = true;
        if (i == selectIndex) stopArmed_ = true;
    }
}

// An unmeasured height gives an unlimited step; a step of 0 would keep Move looping forever.
float AfkSlot::MaxStep() const { return iconHeight > 0 ? iconHeight / 4 : std::numeric_limits<float>::max(); }

void AfkSlot::Move(float distance) {
    float maxStep = MaxStep();
    while (distance > 0) {
        float step = std::min(distance, maxStep);
        MoveStep(step, /*cruising=*/false);
        distance -= step;
    }
}

void AfkSlot::CruiseFrame(float dt) {
    // A step is one frame unless the frame is too slow for it; each step ends like a frame.
    float maxStep = MaxStep();
    float remaining = dt;
    while (remaining > 0 && counter_ <= 1) {
        // step is in seconds. At speed 2000 and icon height 100, a frame of 1/60 s would move
        // 33.3, so it is split into 25 and 8.3.
        float step = speed_ * remaining > maxStep ? maxStep / speed_ : remaining;
        remaining -= step;
        MoveStep(speed_ * step, /*cruising=*/true);
        // The first request sets counter_ to 1 and the second to 2, which ends the loop and drops
        // the frame's remaining time.
        if (changeSpeed_) {
            speed_ = minSpeed - static_cast<float>(counter_) * 500;
            ++counter_;
            changeSpeed_ = false;
        }
    }
}

void AfkSlot::SnapFrame(float dt) {
    if (!snapStarted_) {
        snapStarted_ = true;
        // A last nudge; a slow frame must not push the stop icon out of the middle row.
        Move(std::min(engine::Random::Range(100.0f, 500.0f) * dt, MaxStep()));
        snapIcon_ = CenteredIcon();
        // Without icons the distance is 0, so the branch below never indexes with -1.
        distance_ = snapIcon_ >= 0 ? viewList[snapIcon_]->anchoredPosition.y - HalfHeight() : 0;
        velocity_ = 0;
        engine::Sequence::Create()
            .Append(engine::Tween::Scale(transform(), 1.3f, 0.05f))
            .Append(engine::Tween::Scale(transform(), 1.0f, 0.1f))
            .SetTarget(this);
    }
    if (std::abs(distance_) > 0.1f) {
        float y = viewList[snapIcon_]->anchoredPosition.y;
        float step = SmoothDamp(y, HalfHeight(), velocity_, 0.05f, dt) - y;
        // Shifting the whole column by one step keeps the spacing; distance_ follows the same
        // step.
        for (const auto& icon : viewList)
            if (icon) icon->anchoredPosition.y += step;
        distance_ += step;
        return;
    }
    phase_ = Phase::Stopped;
    if (action) {
        // The phase is set and action copied first, so the callback may call StartScroll, which
        // replaces action, without destroying the function being run.
        std::function<void()> done = action;
        done();
    }
}

void AfkSlot::Update() {
    float dt = engine::Time::deltaTime();
    switch (phase_) {
        case Phase::Spin:
            Move(initialSpeed * dt);
            break;
        case Phase::EaseOff:
            if (elapsed_ < scrollDuration) {
                elapsed_ += dt;
                float t = std::clamp(elapsed_ / scrollDuration, 0.0f, 1.0f);
                // Smoothstep from 0 to 1. With the default speeds, t = 0.5 gives 18200 and t = 1
                // gives 16400; the drop to minSpeed comes with Cruise.
                float s = 3 * t * t - 2 * t * t * t;
                Move((initialSpeed + (minSpeed - initialSpeed) * 0.2f * s) * dt);
                break;
            }
            // A scrollDuration of 0 comes straight here, so the division above is not reached.
            speed_ = minSpeed;
            stopArmed_ = changeSpeed_ = false;
            counter_ = 0;
            phase_ = Phase::Cruise;
            CruiseFrame(dt);
            break;
        case Phase::Cruise:
            if (counter_ <= 1) {
                CruiseFrame(dt);
                break;
            }
            phase_ = Phase::Snap;
            SnapFrame(dt);
            break;
        case Phase::Snap:
            SnapFrame(dt);
            break;
        case Phase::Idle:
        case Phase::Stopped:
            break;
    }
}
