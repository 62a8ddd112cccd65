/*
 * Resolves a rectangle by asking the parent for its own, and so on up to the first parent that is
 * not a RectTransform. Positions add anchoredPosition to the anchor reference point, and the
 * setters solve the same equations backwards for the stored fields. No result is kept here, so a
 * field may be written directly and the next read sees it.
 */
#include "engine/core/rect_transform.h"

namespace engine {

namespace {
float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

Rect RectTransform::parentRect() const {
    if (const RectTransform* p = Of(parent())) return p->rect();
    return {};
}

Rect RectTransform::rect() const {
    Rect pr = parentRect();
    // With a parent 200 wide, anchors 0 and 1 and sizeDelta -40, the width is 1 * 200 - 40 = 160;
    // a pivot of 0.5 then puts the left edge at -80.
    Vec2 size{(anchorMax.x - anchorMin.x) * pr.width + sizeDelta.x,
              (anchorMax.y - anchorMin.y) * pr.height + sizeDelta.y};
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::anchorReferencePoint() const {
    Rect pr = parentRect();
    float ax = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
    float ay = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
    return {pr.x + ax * pr.width, pr.y + ay * pr.height};
}

Vec3 RectTransform::localPosition() const {
    Vec2 ref = anchorReferencePoint();
    return {ref.x + anchoredPosition.x, ref.y + anchoredPosition.y, rawLocalPosition().z};
}

void RectTransform::SetLocalPosition(Vec3 p) {
    Vec2 ref = anchorReferencePoint();
    anchoredPosition = {p.x - ref.x, p.y - ref.y};
    SetRawLocalPosition({p.x, p.y, p.z});
    Touch();
}

void RectTransform::SetAnchoredPosition3D(Vec3 p) {
    anchoredPosition = {p.x, p.y};
    Vec3 raw = rawLocalPosition();
    SetRawLocalPosition({raw.x, raw.y, p.z});
    Touch();
}

void RectTransform::GetLocalCorners(Vec3 out[4]) const {
    Rect r = rect();
    out[0] = {r.xMin(), r.yMin(), 0};
    out[1] = {r.xMin(), r.yMax(), 0};
    out[2] = {r.xMax(), r.yMax(), 0};
    out[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
    GetLocalCorners(out);
    Affine2D m = localToWorld();
    for (int i = 0; i < 4; ++i) out[i] = m.Apply(out[i]);
}

Vec2 RectTransform::offsetMin() const {
    return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vec2 RectTransform::offsetMax() const {
    return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x), anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vec2 value) {
    Vec2 offset = value - offsetMin();
    sizeDelta -= offset;
    // The position shift makes up for the changed size so that offsetMax() stays put. With pivot
    // 0.25 and an offset of 10, the size drops by 10 and the position gains 7.5, and 7.5 - 10 *
    // 0.75 = 0.
    anchoredPosition += Vec2{offset.x * (1 - pivot.x), offset.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMax(Vec2 value) {
    Vec2 offset = value - offsetMax();
    sizeDelta += offset;
    anchoredPosition += Vec2{offset.x * pivot.x, offset.y * pivot.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int a = static_cast<int>(axis);
    Rect pr = parentRect();
    float parentSize = a == 0 ? pr.width : pr.height;
    // Solves the size formula of rect() for sizeDelta: 150 long in a parent of 200 with anchors 0
    // and 1 stores -50.
    At(sizeDelta, a) = size - parentSize * (At(anchorMax, a) - At(anchorMin, a));
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int a = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float anchor = end ? 1.0f : 0.0f;
    At(anchorMin, a) = anchor;
    At(anchorMax, a) = anchor;
    At(sizeDelta, a) = size;
    float p = At(pivot, a);
    // Negative for Right and Top, since the offset points back into the parent: inset 10, size 50
    // and pivot 0.5 give -35 there and 35 at Left or Bottom.
    At(anchoredPosition, a) = end ? -inset - size * (1 - p) : inset + size * p;
}

void RectTransform::SetInsetFromParentEdge(Edge edge, float inset) {
    int a = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    SetInsetAndSizeFromParentEdge(edge, inset, At(sizeDelta, a));
}

}  // namespace engine
