// The UI pass: every frame before drawing it applies canvas scalers, root canvas rects and the layout of
// what changed; it draws the screen-space canvases over the world; and it answers the UI ray test. All three walk the
// same hierarchy in the same order: canvases by sort order (then hierarchy order), each canvas depth
// first, parents before children, siblings in order. The ray test returns that order reversed, front-most
// first, honouring inactive objects, disabled graphics, raycastTarget, CanvasGroup blocking and RectMask
// clipping.
//   std::vector<engine::RaycastResult> hits;
//   engine::UISystem::RaycastAll({540, 300}, hits);
//   if (!hits.empty()) hits[0].gameObject->name();
#pragma once

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace engine {

class Canvas;
class DrawList;
class GameObject;
class Graphic;

/// One graphic under a ray.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the canvas drawn as a root that contains the graphic
    int sortingOrder = 0;
    int depth = 0;  // position in its canvas's draw order
    Vec2 screenPosition;
    Vec2 localPosition;  // in the graphic's rect space
};

/// A graphic as the walk found it this frame.
struct UINode {
    Graphic* graphic = nullptr;
    Affine2D toScreen;
    Rect rect;
    float alpha = 1;
    int clip = -1;
    bool blocksRaycasts = true;
};

/// The ray-test targets of every root canvas as they stand at one moment, in the order the ray test looks
/// at them: many ray tests on a UI that does not change between them walk it once. A root captured lazily is
/// walked when a ray test first reaches it (a front-most test often stops before the world's canvases).
struct RaycastScene {
    struct Root {
        Canvas* canvas = nullptr;
        Affine2D base;
        mutable std::vector<UINode> nodes;
        mutable std::vector<Rect> clips;
        mutable bool taken = false;
    };
    std::vector<Root> roots;
    /// Roots in use; the rest keep their storage for the next capture.
    size_t count = 0;
};

class UISystem {
public:
    /// Hooks the UI into the render pass (done when the first canvas wakes).
    static void EnsureInstalled();
    /// Scalers, root canvas rects and layout, now.
    static void UpdateCanvases();
    /// Every raycast-target graphic under `screenPoint` (logical pixels), front-most first.
    static void RaycastAll(Vec2 screenPoint, std::vector<RaycastResult>& out);
    static std::vector<RaycastResult> RaycastAll(Vec2 screenPoint);
    /// Takes the UI as it stands now for ray tests against it (reusing `scene`'s storage). `lazily` lists the
    /// root canvases now and walks each when a test first reaches it: the same answers, provided the UI does
    /// not change before the tests are done.
    static void CaptureRaycastScene(RaycastScene& scene, bool lazily = false);
    /// The same as RaycastAll while the UI has not changed since `scene` was captured.
    static void RaycastAll(const RaycastScene& scene, Vec2 screenPoint, std::vector<RaycastResult>& out);
    /// The first of RaycastAll's results (the front-most graphic) into `out`; false when nothing is hit.
    static bool RaycastFront(const RaycastScene& scene, Vec2 screenPoint, RaycastResult& out);
    /// The same on the UI as it stands now; it walks only as far as the front-most hit.
    static bool RaycastFront(Vec2 screenPoint, RaycastResult& out);
    /// RaycastAll's results on the UI as it stands now, handed to `take` one by one until it returns false;
    /// the UI is walked only as far as the results taken (`take` must change no UI).
    static void RaycastUntil(Vec2 screenPoint, const std::function<bool(const RaycastResult&)>& take);
    /// Draws every screen-space root canvas in order.
    static void DrawScreenCanvases(DrawList& list, float pixelScale);
    /// Draws one canvas tree with `base` mapping its world space to logical screen pixels.
    static void DrawCanvas(Canvas& root, DrawList& list, const Affine2D& base, float pixelScale);
    /// The graphics of one canvas tree in draw order, with the clip rectangles they refer to.
    static void CollectNodes(Canvas& root, const Affine2D& base, std::vector<UINode>& out, std::vector<Rect>& clips);
    /// Canvases drawn as roots, in draw order (screen-space ones when `screenSpace`, else world-space).
    static std::vector<Canvas*> RootCanvases(bool screenSpace);
    /// The same into `out` (emptied first), without allocating once `out` has room.
    static void RootCanvases(bool screenSpace, std::vector<Canvas*>& out);
};

}  // namespace engine
