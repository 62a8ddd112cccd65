// The tutorial's pointing hand. A drag shows the hand travelling from a card to the field over and over; a
// tap shows it pressing on a control with a pulsing ring under the fingertip. Everything runs on unscaled
// time, so the hand moves while the battle is paused. The fingertip sits at (-70, -29) from the hand's
// object, so placing the object at a point + (70, 29) puts the fingertip on the point.
//   TutFingerHelper& finger = *BuildTutHand(parent).GetComponent<TutFingerHelper>();
//   finger.Init(cardCentre, fieldPoint);   // the drag, looping
//   finger.Init(false, buttonCentre);      // the tap
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/sequence.h"

namespace engine {
class GameObject;
}

/// The press of the tap hand: while enabled the tap picture dips and comes back, looping.
class TutTapAnimator : public engine::Component {
public:
    static constexpr float kPressSeconds = 0.3f, kPressScale = 0.85f;
    TutTapAnimator() { wantsFrameCalls_ = false; }
    engine::Ref<engine::Transform> picture;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Sequence loop_;
};

/// A pulsing picture: each time it is enabled it rests at (0, -20) at scale 1, then shrinks to half and grows
/// back (0.2 s each) and waits 0.5 s, forever.
class TutHand : public engine::Component {
public:
    TutHand() { wantsFrameCalls_ = false; }
    engine::Sequence sequence;
    engine::Vec3 originalLocalPosition{0, -20, 0};
    engine::Vec3 originalScale{1, 1, 1};

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

class TutFingerHelper : public engine::Component {
public:
    /// Where the hand's object stands from the point it shows.
    static constexpr engine::Vec3 kOffset{70, 29, 0};
    static constexpr float kTiltDegrees = 30, kTiltSeconds = 0.5f, kTravelSeconds = 1, kStartDelay = 0.5f;

    TutFingerHelper() { wantsFrameCalls_ = false; }

    engine::Ref<TutTapAnimator> animator;
    engine::Ref<engine::GameObject> objDrag;
    engine::Ref<engine::GameObject> objAnimation1;
    engine::Ref<engine::GameObject> objAnimation2;
    engine::Sequence sequence;

    /// The drag: from `startPos` to `endPos` (tilting on the way), after 0.5 s, repeated from the start forever.
    void Init(engine::Vec3 startPos, engine::Vec3 endPos);
    /// The tap at `pos`, mirrored when `isMirror`.
    void Init(bool isMirror, engine::Vec3 pos);
    /// Ends the drag and the tap.
    void Stop();

protected:
    void OnDestroy() override;
};

/// Builds the hand under `parent` (hidden) and gives its object.
engine::GameObject& BuildTutHand(engine::GameObject& parent);
