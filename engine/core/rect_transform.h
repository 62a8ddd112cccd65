// The transform of UI elements: a rectangle placed relative to its parent's rectangle.
//   anchorMin/anchorMax  corners of the anchor box, as fractions of the parent's rect (0..1)
//   pivot                the point of the own rect that anchoredPosition places (0..1)
//   anchoredPosition     offset of the pivot from the anchor reference point
//   sizeDelta            own size minus the anchor box's size (equals the size when the anchors meet)
// Everything is resolved live from these fields, so a change reads back at once:
//   auto& rt = *go.rectTransform();
//   rt.anchorMin = {0, 0}; rt.anchorMax = {1, 1}; rt.sizeDelta = {-40, -40};   // stretch with a 20 margin
//   engine::Rect r = rt.rect();                     // local rect, origin at the pivot
//   engine::Vec3 corners[4]; rt.GetWorldCorners(corners);   // bottom-left, top-left, top-right, bottom-right
// Setting localPosition (or position) on a RectTransform moves anchoredPosition.
#pragma once

#include "engine/core/transform.h"

namespace engine {

class Graphic;
class Canvas;
class CanvasGroup;
class RectMask;
class LayoutGroup;
class LayoutElement;
class ContentSizeFitter;

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() { isRectTransform_ = true; }
    /// `t` as a RectTransform, or null (no dynamic_cast).
    static RectTransform* Of(Transform* t) {
        return t && t->isRectTransform() ? static_cast<RectTransform*>(t) : nullptr;
    }
    static const RectTransform* Of(const Transform* t) {
        return t && t->isRectTransform() ? static_cast<const RectTransform*>(t) : nullptr;
    }

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    /// The own rectangle in local space; (0, 0) is the pivot. Costs a walk up the parents.
    Rect rect() const;
    /// The parent's rectangle, or an empty one when the parent is not a RectTransform.
    Rect parentRect() const;
    /// The point of the parent's rect the anchors and pivot refer to (parent local space).
    Vec2 anchorReferencePoint() const;
    /// Corners of the rect in local space: bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vec3 out[4]) const;
    /// Corners of the rect in world space, same order.
    void GetWorldCorners(Vec3 out[4]) const;

    /// The lower-left corner relative to the lower-left anchor, and its setter (keeps the other corner).
    Vec2 offsetMin() const;
    void SetOffsetMin(Vec2 value);
    /// The upper-right corner relative to the upper-right anchor, and its setter.
    Vec2 offsetMax() const;
    void SetOffsetMax(Vec2 value);
    Vec3 anchoredPosition3D() const { return {anchoredPosition.x, anchoredPosition.y, rawLocalPosition().z}; }
    void SetAnchoredPosition3D(Vec3 p);
    /// Makes the rect `size` long along `axis`, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Anchors the rect to one edge of the parent, `inset` from it and `size` long.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    /// Anchors the rect to one edge of the parent, `inset` from it, keeping its size along that axis.
    void SetInsetFromParentEdge(Edge edge, float inset);

    Vec3 localPosition() const override;
    void SetLocalPosition(Vec3 p) override;

    /// The UI components on this object, kept by the components themselves for the UI walk.
    struct UILinks {
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
        CanvasGroup* group = nullptr;
        RectMask* mask = nullptr;
        LayoutGroup* layoutGroup = nullptr;
        LayoutElement* layoutElement = nullptr;
        ContentSizeFitter* fitter = nullptr;
    };
    UILinks& uiLinks() { return links_; }
    const UILinks& uiLinks() const { return links_; }

private:
    UILinks links_;
};

}  // namespace engine
