// One reel of the idle slot machine: a column of icons in a window that moves down as an endless band
// (an icon that leaves the bottom of the band comes back at its top). StartScroll spins it fast until
// StartSlowScroll stops it: it eases off, cruises until its stop icon has come round once more and two
// further icons have passed, then snaps the stop icon into the middle of the window and calls back.
//   reel.StartScroll(3, [] { Log::Info("reel stopped on icon 3"); });
//   reel.StartSlowScroll();
// Speeds are in UI units per second of scaled game time. A frame whose step would carry an icon further
// than a quarter icon is played as several smaller steps, so a slow frame never lands on the wrong icon.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/rect_transform.h"

class AfkSlot : public engine::Component {
public:
    enum class Phase { Idle, Spin, EaseOff, Cruise, Snap, Stopped };

    /// The reel's window (its icons are anchored to its bottom edge).
    engine::Ref<engine::RectTransform> mainView;
    /// The icons, in band order.
    std::vector<engine::Ref<engine::RectTransform>> viewList;
    /// The icon to stop on.
    int selectIndex = 0;
    /// The icons' starting positions.
    std::vector<engine::Vec2> listPosition;
    /// Seconds of the ease-off.
    float scrollDuration = 0.1f;
    float initialSpeed = 20000;
    float minSpeed = 2000;
    /// The first icon's height: the band's spacing.
    float iconHeight = 0;
    /// Run once the reel has stopped.
    std::function<void()> action;

    /// Stores the stop icon and the stop action and starts the fast spin.
    void StartScroll(int stopIndex, std::function<void()> stopAction);
    /// Ends the running spin and starts the stopping one.
    void StartSlowScroll();
    /// Ends any spin and puts every icon back on its starting position.
    void SetSlotPosition();

    Phase phase() const { return phase_; }
    /// The icon nearest to the middle of the window.
    int CenteredIcon() const;

protected:
    void Start() override { Init(); }
    void Update() override;

private:
    /// Measures the icons once (on the first start, or the first spin if that comes earlier).
    void Init();
    /// The longest step of a move: a quarter icon.
    float MaxStep() const;
    /// Moves every icon down by `distance`, in steps of at most MaxStep.
    void Move(float distance);
    /// Moves every icon down by `distance` in one step, wrapping the ones that leave the band; while
    /// cruising, a wrap arms the stop (the stop icon) or asks for the next speed (once armed).
    void MoveStep(float distance, bool cruising);
    void CruiseFrame(float dt);
    void SnapFrame(float dt);
    float HalfHeight() const;

    bool initialised_ = false;
    Phase phase_ = Phase::Idle;
    float elapsed_ = 0;
    float speed_ = 0;
    bool stopArmed_ = false;
    bool changeSpeed_ = false;
    int counter_ = 0;
    bool snapStarted_ = false;
    int snapIcon_ = 0;
    float distance_ = 0;
    float velocity_ = 0;
};
