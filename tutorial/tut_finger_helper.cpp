/*
 * Moves a pointing hand over the screen in two looping modes that share one object: a drag between
 * two points and a tap that stays on one. BuildTutHand wires the pictures, the ring and the press
 * animator together and leaves the hand hidden. Each Init then kills the running sequence, shows
 * the pictures of its own mode and places the hand, so either can follow the other without a Stop
 * between. The caller activates the hand itself; Stop ends the motion but does not hide it.
 */
#include "tutorial/tut_finger_helper.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/render/sprites.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "ui/common/ui_build.h"

// ---------------------------------------------------------------- the tap's press and ring

void TutTapAnimator::OnEnable() {
    // Without a picture no loop starts, so `picture` must be set before the animator is enabled.
    // One pass is 0.3 s down to 0.85 and 0.3 s back to 1, 0.6 s in all.
    engine::Transform* t = picture.get();
    if (!t) return;
    t->SetLocalScale({1, 1, 1});
    loop_ = engine::Sequence::Create()
                .Append(engine::Tween::Scale(*t, kPressScale, kPressSeconds).SetEase(engine::Ease::OutQuad))
                .Append(engine::Tween::Scale(*t, 1, kPressSeconds).SetEase(engine::Ease::InQuad))
                .SetLoops(-1, engine::LoopType::Restart)
                .SetUnscaled()
                .SetTarget(t);
}

void TutTapAnimator::OnDisable() {
    loop_.Kill();
    // The kill can land in mid-press, with the picture anywhere between 0.85 and 1, so the full
    // scale is put back here.
    if (engine::Transform* t = picture.get()) t->SetLocalScale({1, 1, 1});
}

void TutHand::OnEnable() {
    // OnDisable only kills the pulse and may leave the ring half shrunk, so place and scale are
    // reset before the new loop. A pass lasts 0.2 + 0.2 + 0.5 = 0.9 s.
    originalLocalPosition = {0, -20, 0};
    originalScale = {1, 1, 1};
    transform().SetLocalPosition(originalLocalPosition);
    transform().SetLocalScale(originalScale);
    sequence = engine::Sequence::Create()
                   .Append(engine::Tween::Scale(transform(), originalScale * 0.5f, 0.2f))
                   .Append(engine::Tween::Scale(transform(), originalScale, 0.2f))
                   .AppendInterval(0.5f)
                   .SetLoops(-1, engine::LoopType::Restart)
                   .SetUnscaled()
                   .SetTarget(transform());
}

void TutHand::OnDisable() { sequence.Kill(); }
void TutHand::OnDestroy() { sequence.Kill(); }

// ---------------------------------------------------------------- the hand

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void TutFingerHelper::Init(engine::Vec3 startPos, engine::Vec3 endPos) {
    sequence.Kill();
    Show(objDrag, true);
    Show(objAnimation1, false);
    Show(objAnimation2, false);
    engine::Transform& t = transform();
    // The object travels, not the fingertip, so both ends are shifted: a card at (100, 50) puts
    // the object at (170, 79).
    engine::Vec3 from = startPos + kOffset, to = endPos + kOffset;
    t.SetPosition(from);
    t.SetRotation(0);
    t.SetLocalScale({1, 1, 1});
    // A pass is 0.5 s of tilting, 1 s of travel and 0.5 s of straightening.
    sequence = engine::Sequence::Create()
                   .Append(engine::Tween::Rotate(t, kTiltDegrees, kTiltSeconds))
                   .Append(engine::Tween::Move(t, to, kTravelSeconds).SetEase(engine::Ease::InOutQuad))
                   .Append(engine::Tween::Rotate(t, 0, kTiltSeconds))
                   // Each pass starts over from the card.
                   .AppendCallback([ref = engine::Ref<engine::Transform>(&t), from] {
                       if (ref) ref->SetPosition(from);
                   })
                   .SetDelay(kStartDelay)
                   .SetLoops(-1, engine::LoopType::Restart)
                   .SetUnscaled()
                   .SetTarget(t);
    if (animator) animator->SetEnabled(false);
}

void TutFingerHelper::Init(bool isMirror, engine::Vec3 pos) {
    sequence.Kill();
    // A drag killed on its way leaves the hand tilted by up to 30 degrees, so the tap straightens
    // it.
    transform().SetRotation(0);
    transform().SetPosition(pos + kOffset);
    Show(objDrag, false);
    Show(objAnimation1, true);
    Show(objAnimation2, true);
    if (animator) {
        // Restarted, so the press begins with the new target.
        animator->SetEnabled(false);
        animator->SetEnabled(true);
    }
    transform().SetLocalScale({isMirror ? -1.0f : 1.0f, 1, 1});
}

void TutFingerHelper::Stop() {
    sequence.Kill();
    if (animator) animator->SetEnabled(false);
}

void TutFingerHelper::OnDestroy() { sequence.Kill(); }

engine::GameObject& BuildTutHand(engine::GameObject& parent) {
    engine::GameObject& hand = engine::GameObject::CreateUI("TutHand", &parent.transform());
    ui::Place(hand, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& finger = hand.AddComponent<TutFingerHelper>();

    // The fingertip of each picture is its pivot, placed at the point the hand shows.
    auto picture = [&hand](const char* name, const char* sprite) -> engine::GameObject& {
        engine::GameObject& go = engine::GameObject::CreateUI(name, &hand.transform());
        ui::Place(go, {0.5f, 0.5f}, {0.35f, 0}, {-TutFingerHelper::kOffset.x, -TutFingerHelper::kOffset.y}, {160, 200});
        ui::Panel(go, sprite);
        return go;
    };
    // The ring first, so the hand presses over it.
    engine::GameObject& tip = engine::GameObject::CreateUI("Tip", &hand.transform());
    // The tip stands 20 above the fingertip, at (-70, -9), because TutHand moves the ring to (0,
    // -20) under its parent: together they give (-70, -29).
    ui::Place(tip, {0.5f, 0.5f}, {0.5f, 0.5f}, {-TutFingerHelper::kOffset.x, -TutFingerHelper::kOffset.y + 20}, {0, 0});
    engine::GameObject& ring = ui::Child(tip, "Ring");
    // Small enough to stay clear of the label of a control the fingertip touches at its top edge.
    ui::Place(ring, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {100, 100});
    ui::Panel(ring, "tut_tap_ring");
    ring.AddComponent<TutHand>();
    finger.objAnimation2 = &tip;
    finger.objAnimation1 = &picture("Tap", "tut_hand");
    finger.objDrag = &picture("Drag", "tut_hand_drag");
    auto& animator = hand.AddComponent<TutTapAnimator>();
    // This reads objAnimation1, so the tap picture has to be built and stored first.
    animator.picture = &finger.objAnimation1->transform();
    animator.SetEnabled(false);
    finger.animator = &animator;
    hand.SetActive(false);
    return hand;
}
