/*
 * Moves a fill rectangle's maximum anchor, x for SlicedBar and y for TopDownSlicedBar, either at
 * once or through a shared tween helper. The helper registers the rectangle as the tween's target,
 * and that is how a new animation or OnDestroy finds and kills the running one. Progress is not
 * clamped here, so callers must keep it within 0 to 1.
 */
#include "ui/widgets/sliced_bar.h"

#include "engine/tween/tween.h"

namespace {
// Axis picks the anchor component at compile time: 0 is x, any other value y.
template <int Axis>
engine::Tween TweenAnchor(engine::RectTransform* bar, float end, float duration) {
    // The tween's functions hold this reference instead of the raw pointer, so they can notice
    // that the rectangle has gone and skip the write.
    engine::Ref<engine::RectTransform> ref = bar;
    return engine::Tween::To(
               [ref] { return ref ? (Axis == 0 ? ref->anchorMax.x : ref->anchorMax.y) : 0.0f; },
               [ref](float v) {
                   if (ref) (Axis == 0 ? ref->anchorMax.x : ref->anchorMax.y) = v;
               },
               end, duration)
        .SetEase(engine::Ease::Linear)
        .SetTarget(bar);
}
}  // namespace

void SlicedBar::OnSetFill(float progress) {
    if (rectBar) rectBar->anchorMax.x = progress;
}

void SlicedBar::OnSetFill(float progress, float duration, bool isReset, std::function<void()> onComplete, bool) {
    engine::RectTransform* bar = rectBar.get();
    // Without a rectangle the method ends here and onComplete is not called, so a caller must not
    // rely on it to continue a sequence.
    if (!bar) return;
    // Two tweens on one anchor would overwrite each other each frame; the older one has to go
    // before the anchor is reset.
    engine::Tween::KillAll(bar);
    if (isReset) bar->anchorMax.x = 0;
    TweenAnchor<0>(bar, progress, duration).OnComplete([cb = std::move(onComplete)] {
        if (cb) cb();
    });
}

engine::Vec3 SlicedBar::GetCurrentFilledPosition() const {
    engine::RectTransform* bar = rectBar.get();
    if (!bar) return transform().position();
    // With an anchor of 0.5 and a rect width of 200 the point lies 100 units along the bar's right
    // direction.
    return bar->position() + bar->right() * (bar->anchorMax.x * bar->rect().width);
}

void SlicedBar::OnDestroy() {
    // The tween is tied to the rectangle, not to this component, so it would not end merely
    // because the component does.
    if (rectBar) engine::Tween::KillAll(rectBar.get());
}

void TopDownSlicedBar::OnSetFill(float progress) {
    if (rectBar) rectBar->anchorMax.y = progress;
}

void TopDownSlicedBar::OnSetFill(float progress, float duration, bool isReset, std::function<void()> onComplete) {
    engine::RectTransform* bar = rectBar.get();
    if (!bar) return;
    engine::Tween::KillAll(bar);
    if (isReset) bar->anchorMax.y = 1;
    // The anchor runs against progress here: with isReset and a progress of 0.3 it moves from 1
    // down to 0.7.
    TweenAnchor<1>(bar, 1 - progress, duration).OnComplete([cb = std::move(onComplete)] {
        if (cb) cb();
    });
}

engine::Vec3 TopDownSlicedBar::GetCurrentFilledPosition() const {
    engine::RectTransform* bar = rectBar.get();
    if (!bar) return transform().position();
    // An anchor of 0.5 gives a point 550 units along the up direction, half of kFillLength.
    return bar->position() + bar->up() * (bar->anchorMax.y * kFillLength);
}

void TopDownSlicedBar::OnDestroy() {
    if (rectBar) engine::Tween::KillAll(rectBar.get());
}
