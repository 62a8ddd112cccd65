// Runs the layout of the UI, and reads the layout sizes of an element.
// Order of a rebuild (the same as each frame's): horizontal sizes from the leaves up, horizontal placement
// from the roots down (fitters before groups on one object), then the same for the vertical axis, so a
// text's height can depend on the width its group gave it.
//   engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content.rectTransform());
//   float h = engine::LayoutUtility::GetPreferredHeight(*label.rectTransform());
#pragma once

#include "engine/core/rect_transform.h"

namespace engine {

class LayoutGroup;
class ContentSizeFitter;

class LayoutRebuilder {
public:
    /// Lays out every group and fitter in `root`'s subtree now.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    /// Kept for callers that mark layouts dirty: the layout is rebuilt every frame anyway.
    static void MarkLayoutForRebuild(RectTransform& /*rect*/) {}
    /// Lays out every enabled group and fitter.
    static void RebuildAll();

    // ---- registration by the layout components ----
    static void Add(LayoutGroup* g);
    static void Remove(LayoutGroup* g);
    static void Add(ContentSizeFitter* f);
    static void Remove(ContentSizeFitter* f);
};

class LayoutUtility {
public:
    /// The min, preferred and flexible size of `rect` along axis 0 (width) or 1 (height).
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    static float GetMinWidth(const RectTransform& r) { return GetMinSize(r, 0); }
    static float GetPreferredWidth(const RectTransform& r) { return GetPreferredSize(r, 0); }
    static float GetFlexibleWidth(const RectTransform& r) { return GetFlexibleSize(r, 0); }
    static float GetMinHeight(const RectTransform& r) { return GetMinSize(r, 1); }
    static float GetPreferredHeight(const RectTransform& r) { return GetPreferredSize(r, 1); }
    static float GetFlexibleHeight(const RectTransform& r) { return GetFlexibleSize(r, 1); }
    /// True when the child takes part in its parent's layout (active, not ignoring layout).
    static bool TakesPartInLayout(const RectTransform& child);
};

}  // namespace engine
