/*
 * Starts the chosen tween whenever the object is enabled and kills it on disable or destroy.
 * Scale, ScaleSine and Fade play once, while the other kinds loop until killed. Most kinds set
 * their own starting state first, because a killed tween leaves the object wherever it had got to.
 */
#include "ui/widgets/enable_animation_handle.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"

void EnableAnimationHandle::OnEnable() {
    engine::Transform& t = transform();
    // Tweens left on the transform would write the same values as the new one, so they go first.
    engine::Tween::KillAll(&t);
    switch (animationType) {
        case EnableAnimationType::Scale:
            t.SetLocalScale({0, 0, 0});
            // OutBack overshoots the end value before settling, so the object briefly grows past
            // full size. Only this kind lets ignoreTimeScale choose the clock.
            engine::Tween::Scale(t, 1.0f, 0.25f).SetEase(engine::Ease::OutBack).SetDelay(delay).SetUnscaled(
                ignoreTimeScale);
            break;
        case EnableAnimationType::ScaleSine:
            t.SetLocalScale({0, 0, 0});
            engine::Tween::Scale(t, 1.0f, 0.16f).SetEase(engine::Ease::OutSine).SetDelay(delay);
            break;
        case EnableAnimationType::Fade:
            if (auto* group = GetComponent<engine::CanvasGroup>()) {
                // The fade's target is the canvas group, not the transform, so the kill at the top
                // doesn't reach it. The delay field is not applied here.
                engine::Tween::KillAll(group);
                group->SetAlpha(0);
                engine::Tween::Fade(*group, 1.0f, 0.3f).SetEase(engine::Ease::OutSine);
            } else {
                engine::Log::Warning("'{}' fades in but has no canvas group", name());
            }
            break;
        case EnableAnimationType::Rotate:
            t.SetLocalRotation(0);
            // One turn of -360 degrees in 12 seconds is 30 degrees a second. Incremental loops
            // carry on from the last angle, and linear easing keeps the speed even where one turn
            // meets the next.
            engine::Tween::LocalRotate(t, -360, 12)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Incremental)
                .SetUnscaled();
            break;
        case EnableAnimationType::Jump:
            engine::Tween::LocalMoveY(t, t.localPosition().y - 50, 1)
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetUnscaled();
            break;
        case EnableAnimationType::Breath:
            // Width and height change in opposite directions: x goes from 1.05 to 0.95 while y
            // goes from 0.95 to 1.05 in 2 seconds, then back.
            t.SetLocalScale({1.05f, 0.95f, 1});
            engine::Tween::Scale(t, engine::Vec3{0.95f, 1.05f, 1}, 2)
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(-1, engine::LoopType::Yoyo);
            break;
        case EnableAnimationType::Upgrade:
            // Going back to the position saved in Awake keeps repeated enabling from adding up.
            // With a saved y of 100 the object always swings between 100 and 110.
            t.SetLocalPosition(localPosition);
            engine::Tween::LocalMoveY(t, localPosition.y + 10, 0.5f)
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetUnscaled();
            break;
    }
}

void EnableAnimationHandle::OnDisable() {
    engine::Tween::KillAll(&transform());
    // Fade tweens belong to the group and need a kill of their own.
    if (auto* group = GetComponent<engine::CanvasGroup>()) engine::Tween::KillAll(group);
}

void EnableAnimationHandle::OnDestroy() { OnDisable(); }
