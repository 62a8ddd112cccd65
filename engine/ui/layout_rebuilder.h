// Runs the layout of the UI, and reads the layout sizes of an element.
// Order of a rebuild: horizontal sizes from the leaves up, horizontal placement from the roots down
// (fitters before groups on one object), then the same for the vertical axis, so a text's height can
// depend on the width its group gave it.
// Each frame's pass lays out only what changed. The layout controllers (groups and fitters) fall into
// independent trees, each under its topmost controller. For every tree the pass gathers, as numbers, all
// that its layout reads and writes: each controller's rect size and settings, each laid-out child's rect
// fields, active flag and min, preferred and flexible sizes (a text's come from its cached layout). A tree
// whose numbers equal those after its last layout is skipped; any difference (a text changed, a child was
// switched off, a tween moved a laid-out child or resized an element) lays that tree out again. An
// unchanged screen costs one comparison per laid-out child and no allocation.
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
    /// Lays every tree out again in the next pass, changed or not.
    static void MarkLayoutForRebuild(RectTransform& rect);
    /// The per-frame pass: lays out the trees of enabled groups and fitters whose inputs changed.
    static void RebuildAll();
    /// Trees laid out by the passes so far (a diagnostic for tests and benchmarks).
    static uint64_t treesLaidOut();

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
