// A scroll view: drag its content inside a viewport, with inertia after release and an elastic (or
// clamped) edge. Put a RectMask on the viewport to clip the content. normalizedPosition runs 0..1 on
// each axis (x: 0 left, 1 right; y: 0 bottom, 1 top).
//   auto& scroll = view.AddComponent<engine::ScrollRect>();
//   scroll.SetContent(content.rectTransform());
//   scroll.SetViewport(viewport.rectTransform());
//   scroll.SetHorizontal(false);
//   scroll.SetVerticalNormalizedPosition(1);     // the top
#pragma once

#include "engine/core/component.h"
#include "engine/core/multicast_event.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/event_system.h"

namespace engine {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content() const { return content_.get(); }
    void SetContent(RectTransform* rt) { content_ = rt; }
    /// The clipping window; the scroll view's own rect when unset.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* rt) { viewport_ = rt; }
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }
    MovementType movementType() const { return movementType_; }
    void SetMovementType(MovementType m) { movementType_ = m; }
    float elasticity() const { return elasticity_; }
    void SetElasticity(float e) { elasticity_ = e; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool on) { inertia_ = on; }
    /// Fraction of the speed kept after one second of free movement.
    float decelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float r) { decelerationRate_ = Mathf::Clamp01(r); }
    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    /// Stops the inertia.
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vec2 v);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPositionAxis(v, 0); }
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPositionAxis(v, 1); }
    /// Called with normalizedPosition whenever the content moved.
    MulticastEvent<Vec2> onValueChanged;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    void UpdateBounds(Rect& view, Rect& content) const;
    Vec2 CalculateOffset(const Rect& view, const Rect& content, Vec2 delta) const;
    void SetContentAnchoredPosition(Vec2 p);
    void SetNormalizedPositionAxis(float v, int axis);
    bool LocalCursor(Vec2 screen, Vec2& local) const;

    Ref<RectTransform> content_, viewport_;
    bool horizontal_ = true, vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    Vec2 velocity_;
    bool dragging_ = false;
    Vec2 pointerStart_, contentStart_;
    Vec2 prevPosition_;
    Rect prevView_, prevContent_;
    bool havePrev_ = false;
};

}  // namespace engine
