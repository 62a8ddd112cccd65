/*
 * Moves a content rect within a viewport by dragging, inertia and edge correction. The drag
 * handlers write the content's anchored position straight away, while LateUpdate handles the glide
 * and edge return after release, and measures velocity during a drag. Nearly everything starts
 * from UpdateBounds, which measures view and content in the viewport's space, and CalculateOffset,
 * which turns those rects into the correction an edge needs. Listeners are notified from
 * LateUpdate alone, when the bounds or position differ from those last recorded.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

namespace {
float& At(Vec2& v, int a) { return a == 0 ? v.x : v.y; }
float Get(const Vec2& v, int a) { return a == 0 ? v.x : v.y; }

// Distance shown past an edge for a pull of `over`. It grows ever more slowly and stays below
// viewSize: a pull of 100 in a 400 view shows about 48. The sign follows `over`.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` (what an elastic edge snaps back with).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime, x = omega * dt;
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step passed the target, or started on it; landing exactly there prevents
    // oscillation.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}
}  // namespace

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return gameObject().rectTransform();
}

bool ScrollRect::LocalCursor(Vec2 screen, Vec2& local) const {
    RectTransform* view = viewport();
    if (!view) return false;
    Canvas* c = GetComponentInParent<Canvas>();
    // A screen-space canvas converts with a null camera; any other uses its own camera, or the
    // main one if it has none.
    Camera* cam = c && !c->isScreenSpace() ? c->worldCamera() : nullptr;
    if (c && !c->isScreenSpace() && !cam) cam = Camera::main();
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, screen, cam, local);
}

void ScrollRect::UpdateBounds(Rect& view, Rect& contentBounds) const {
    RectTransform* v = viewport();
    RectTransform* c = content_.get();
    view = v ? v->rect() : Rect{};
    if (!c || !v) {
        contentBounds = {};
        return;
    }
    // The content's corners in the viewport's space.
    Vec3 corners[4];
    c->GetWorldCorners(corners);
    // Going through world space accounts for scale and rotation between content and viewport; the
    // result is an axis-aligned box.
    Affine2D toView = v->localToWorld().Inverse();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& p : corners) {
        Vec3 q = toView.Apply(p);
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    contentBounds = Rect::MinMax(x0, y0, x1, y1);
    // Content smaller than the view fills it around its pivot, so it rests where its pivot says.
    Vec2 size = contentBounds.size(), pos = contentBounds.center(), excess = view.size() - size;
    // Example: content 100 high in a 400 view with pivot y 1 has an excess of 300, so the centre
    // drops 150 and the height becomes 400. The top edge stays put and the added space lies below.
    for (int a = 0; a < 2; ++a)
        if (Get(excess, a) > 0) {
            At(pos, a) -= Get(excess, a) * (Get(c->pivot, a) - 0.5f);
            At(size, a) = Get(view.size(), a);
        }
    contentBounds = {pos.x - size.x / 2, pos.y - size.y / 2, size.x, size.y};
}

// Returns what must be added, after moving the content by `delta`, to close a gap at an edge. With
// a view starting at x 0 and content moved to start at 30, offset.x is -30. If both edges have
// gaps, left and top win.
Vec2 ScrollRect::CalculateOffset(const Rect& view, const Rect& cb, Vec2 delta) const {
    Vec2 offset;
    if (movementType_ == MovementType::Unrestricted) return offset;
    Vec2 min = cb.min(), max = cb.max();
    if (horizontal_) {
        min.x += delta.x;
        max.x += delta.x;
        if (min.x > view.xMin())
            offset.x = view.xMin() - min.x;
        else if (max.x < view.xMax())
            offset.x = view.xMax() - max.x;
    }
    if (vertical_) {
        min.y += delta.y;
        max.y += delta.y;
        if (max.y < view.yMax())
            offset.y = view.yMax() - max.y;
        else if (min.y > view.yMin())
            offset.y = view.yMin() - min.y;
    }
    return offset;
}

// An axis with scrolling switched off keeps its current coordinate.
void ScrollRect::SetContentAnchoredPosition(Vec2 p) {
    RectTransform* c = content_.get();
    if (!c) return;
    if (!horizontal_) p.x = c->anchoredPosition.x;
    if (!vertical_) p.y = c->anchoredPosition.y;
    c->anchoredPosition = p;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button == PointerButton::Left) velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !content_) return;
    Vec2 local;
    if (!LocalCursor(e.position, local)) return;
    // OnDrag works from these two starting points rather than adding up steps, so rounding errors
    // don't accumulate.
    pointerStart_ = local;
    contentStart_ = content_->anchoredPosition;
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != PointerButton::Left || !content_) return;
    Vec2 local;
    if (!LocalCursor(e.position, local)) return;
    Rect view, cb;
    UpdateBounds(view, cb);
    Vec2 position = contentStart_ + (local - pointerStart_);
    // The bounds reflect the current position, so the delta is measured from there, not from the
    // drag's start.
    Vec2 offset = CalculateOffset(view, cb, position - content_->anchoredPosition);
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        // `position` is at the edge by now; subtracting the damped part of the correction lets it
        // overshoot again, by less than the pointer moved.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button == PointerButton::Left) dragging_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.get();
    if (!c) return;
    Rect view, cb;
    UpdateBounds(view, cb);
    // Unscaled time keeps the glide and snap-back running when the game's time scale is zero.
    float dt = Time::unscaledDeltaTime();
    Vec2 offset = CalculateOffset(view, cb, {});
    if (!dragging_ && dt > 0 && (offset != Vec2{} || velocity_ != Vec2{})) {
        Vec2 position = c->anchoredPosition;
        for (int a = 0; a < 2; ++a) {
            // An axis past its edge springs back instead of coasting; the other axis can still
            // glide.
            if (movementType_ == MovementType::Elastic && Get(offset, a) != 0) {
                float speed = Get(velocity_, a);
                At(position, a) = SmoothDamp(Get(c->anchoredPosition, a), Get(c->anchoredPosition, a) + Get(offset, a),
                                             speed, elasticity_, dt);
                if (std::fabs(speed) < 1) speed = 0;
                At(velocity_, a) = speed;
            } else if (inertia_) {
                // Raising the rate to dt makes the decay independent of frame rate: at 0.135, half
                // a second leaves about 37% of the speed.
                At(velocity_, a) *= std::pow(decelerationRate_, dt);
                if (std::fabs(Get(velocity_, a)) < 1) At(velocity_, a) = 0;
                At(position, a) += Get(velocity_, a) * dt;
            } else {
                At(velocity_, a) = 0;
            }
        }
        if (movementType_ == MovementType::Clamped) {
            offset = CalculateOffset(view, cb, position - c->anchoredPosition);
            position += offset;
        }
        SetContentAnchoredPosition(position);
        UpdateBounds(view, cb);
    }
    if (dragging_ && inertia_ && dt > 0) {
        // Must run before prevPosition_ is updated below. Blending by dt * 10 (0.2 for a 0.02 s
        // frame) smooths jitter, and holding the pointer still before release lets the speed fade.
        Vec2 v = (c->anchoredPosition - prevPosition_) / dt;
        velocity_ = Vec2{velocity_.x + (v.x - velocity_.x) * std::min(1.0f, dt * 10),
                         velocity_.y + (v.y - velocity_.y) * std::min(1.0f, dt * 10)};
    }
    if (!havePrev_ || view != prevView_ || cb != prevContent_ || c->anchoredPosition != prevPosition_) {
        // The first pass only records a baseline, without notifying.
        bool notify = havePrev_;
        prevView_ = view;
        prevContent_ = cb;
        prevPosition_ = c->anchoredPosition;
        havePrev_ = true;
        if (notify) onValueChanged.Invoke(normalizedPosition());
    }
}

float ScrollRect::horizontalNormalizedPosition() const {
    Rect view, cb;
    UpdateBounds(view, cb);
    // Content that fits has no range to divide by, so the result is just 0 or 1.
    if (cb.width <= view.width + 1e-3f) return view.xMin() > cb.xMin() ? 1.0f : 0.0f;
    return (view.xMin() - cb.xMin()) / (cb.width - view.width);
}

float ScrollRect::verticalNormalizedPosition() const {
    Rect view, cb;
    UpdateBounds(view, cb);
    if (cb.height <= view.height + 1e-3f) return view.yMin() > cb.yMin() ? 1.0f : 0.0f;
    return (view.yMin() - cb.yMin()) / (cb.height - view.height);
}

void ScrollRect::SetNormalizedPosition(Vec2 v) {
    SetNormalizedPositionAxis(v.x, 0);
    SetNormalizedPositionAxis(v.y, 1);
}

// With a 400 view starting at 0 and content of 1000, 600 is hidden, so value 0.25 puts the
// content's start at -150. This bypasses SetContentAnchoredPosition, so it also moves an axis
// locked against dragging. Listeners hear of it in the next LateUpdate.
void ScrollRect::SetNormalizedPositionAxis(float value, int axis) {
    RectTransform* c = content_.get();
    if (!c) return;
    Rect view, cb;
    UpdateBounds(view, cb);
    float hidden = Get(cb.size(), axis) - Get(view.size(), axis);
    float contentMin = Get(view.min(), axis) - value * hidden;
    float delta = contentMin - Get(cb.min(), axis);
    if (std::fabs(delta) > 0.01f) {
        At(c->anchoredPosition, axis) += delta;
        At(velocity_, axis) = 0;
    }
}

}  // namespace engine
