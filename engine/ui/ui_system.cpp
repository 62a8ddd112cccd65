/*
 * Turns canvas hierarchies into flat lists of graphics and uses those lists both to draw and to
 * answer ray tests. RootCanvases picks and sorts the roots, CollectNodes walks one root through
 * Visit, and the nodes then go forwards through DrawNodes or backwards through TestNodes, so what
 * is drawn last is hit first. Nodes refer to clip rectangles by index, so a node list has meaning
 * only with the clip list filled beside it. Much of the storage is static scratch reused between
 * calls, so calls must not overlap, be it from threads or from callbacks.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_mask.h"

namespace engine {

namespace {

// What the walk hands down from parent to child: m maps local space to the screen, rect is in that
// local space, and clip indexes Walk::clips, with -1 for unclipped.
struct Frame {
    Affine2D m;
    Rect rect;
    float alpha = 1;
    bool blocks = true;
    int clip = -1;
};

// Output of one walk, shared by its recursion levels. Both vectors belong to the caller and are
// only appended to.
struct Walk {
    std::vector<UINode>* nodes;
    std::vector<Rect>* clips;
};

Rect ScreenBox(const Affine2D& m, const Rect& r) { return m.TransformRect(r); }

// Disjoint rectangles give an empty one, not a negative size: x spans 0..10 and 20..30 give x0 =
// 20 and x1 = 10, and the last max lifts x1 to 20, so the width is 0.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// Appends the graphics of t and its subtree. rootFrame is set just for the canvas the walk starts
// from, whose frame CollectNodes has worked out; below it, a frame is derived from parent.
void Visit(Transform* t, const Frame& parent, const Frame* rootFrame, Walk& w) {
    GameObject& go = t->gameObject();
    // The object's own flag is enough: CollectNodes has checked the root in its hierarchy, and an
    // inactive parent ends the walk before its children.
    if (!go.activeSelf()) return;
    auto* rt = RectTransform::Of(t);
    Frame f;
    if (rootFrame) {
        f = *rootFrame;
    } else {
        if (rt) {
            // A nested canvas with its own sorting is drawn as a root of its own.
            if (Canvas* c = rt->uiLinks().canvas; c && c->isActiveAndEnabled() && c->overrideSorting()) return;
            const Rect& pr = parent.rect;
            // In a parent 1920 wide, anchors 0 and 1 with sizeDelta.x = -20 give 1900. With equal
            // anchors the first term is 0 and sizeDelta is the size itself.
            Vec2 size{(rt->anchorMax.x - rt->anchorMin.x) * pr.width + rt->sizeDelta.x,
                      (rt->anchorMax.y - rt->anchorMin.y) * pr.height + rt->sizeDelta.y};
            // The reference point lies between the anchors in proportion to the pivot: anchors 0.2
            // and 0.6 with pivot 0.5 give 0.4, so a parent rect with x = -960 and width 1920 puts
            // it at -960 + 768 = -192, before anchoredPosition is added.
            float ax = rt->anchorMin.x + (rt->anchorMax.x - rt->anchorMin.x) * rt->pivot.x;
            float ay = rt->anchorMin.y + (rt->anchorMax.y - rt->anchorMin.y) * rt->pivot.y;
            Vec3 pos{pr.x + ax * pr.width + rt->anchoredPosition.x, pr.y + ay * pr.height + rt->anchoredPosition.y, 0};
            f.m = parent.m * Affine2D::TRS(pos, rt->localRotation(), rt->localScale());
            // The local origin is the pivot: a width of 1900 with pivot 0.5 runs from -950 to 950.
            f.rect = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
        } else {
            f.m = parent.m * Affine2D::TRS(t->localPosition(), t->localRotation(), t->localScale());
            f.rect = {};
        }
        f.alpha = parent.alpha;
        f.blocks = parent.blocks;
        f.clip = parent.clip;
    }
    if (rt) {
        const auto& links = rt->uiLinks();
        // The root is left out because CollectNodes has already filled its alpha and blocking from
        // CanvasGroup. Below it, a parent alpha of 0.5 and an own alpha of 0.8 give 0.4, or 0.8
        // with ignoreParentGroups.
        if (CanvasGroup* g = links.group; g && g->isActiveAndEnabled() && !rootFrame) {
            if (g->ignoreParentGroups()) {
                f.alpha = g->alpha();
                f.blocks = g->blocksRaycasts();
            } else {
                f.alpha *= g->alpha();
                f.blocks = f.blocks && g->blocksRaycasts();
            }
        }
        // Pushed before the mask below changes f.clip, so a graphic on the mask's own object is
        // clipped by outer masks but not by this one.
        if (Graphic* gr = links.graphic; gr && gr->isActiveAndEnabled())
            w.nodes->push_back({gr, f.m, f.rect, f.alpha, f.clip, f.blocks});
        if (RectMask* mask = links.mask; mask && mask->isActiveAndEnabled()) {
            Rect box = ScreenBox(f.m, f.rect);
            // The stored box is already the overlap with the outer masks of this walk, so a node
            // needs just one index.
            if (f.clip >= 0) box = Intersect(box, (*w.clips)[f.clip]);
            w.clips->push_back(box);
            f.clip = static_cast<int>(w.clips->size()) - 1;
        }
    }
    for (Transform* child : t->children()) Visit(child, f, nullptr, w);
}

// Scratch for DrawCanvas. DrawNodes iterates over it while graphics run Populate, so Populate must
// not lead back into DrawCanvas, which clears it.
std::vector<UINode> g_nodes;
std::vector<Rect> g_clips;
std::vector<int> g_order;

// A world-space canvas uses its own camera, then the main one; with neither it gets the same
// default transform as a screen-space canvas.
Affine2D BaseFor(Canvas& c) {
    if (c.isScreenSpace()) return {};
    Camera* cam = c.worldCamera() ? c.worldCamera() : Camera::main();
    return cam ? cam->worldToScreen() : Affine2D{};
}

// Hierarchy position of a transform, for ordering canvases with equal sort order: from the root down, the
// root's instance id and then each level's sibling index. Appended to `keys` (scratch kept between calls).
void AppendHierarchyKey(const Transform& t, std::vector<uint64_t>& keys) {
    size_t begin = keys.size();
    for (const Transform* p = &t; p; p = p->parent())
        keys.push_back(p->parent() ? static_cast<uint64_t>(p->GetSiblingIndex()) : p->gameObject().GetInstanceID());
    // Only this call's part is reversed. Sibling index 0 under sibling index 2 under a root with
    // id 12 is pushed as 0, 2, 12 and ends as 12, 2, 0.
    std::reverse(keys.begin() + static_cast<std::ptrdiff_t>(begin), keys.end());
}

void DrawNodes(const std::vector<UINode>& nodes, const std::vector<Rect>& clips, DrawList& list, float pixelScale) {
    // Clip indices are local to the walk; give the list its own copies.
    std::vector<int> clipMap(clips.size());
    for (size_t i = 0; i < clips.size(); ++i) clipMap[i] = list.AddClip(clips[i]);
    Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    for (const UINode& n : nodes) {
        Rect box = ScreenBox(n.toScreen, n.rect);
        const Rect& limit = n.clip >= 0 ? clips[n.clip] : screen;
        // The comparisons are strict, so a box that just touches the limit is kept.
        if (box.xMax() < limit.xMin() || box.xMin() > limit.xMax() || box.yMax() < limit.yMin() ||
            box.yMin() > limit.yMax())
            continue;  // nothing of it would show
        if (n.alpha <= 0.001f) continue;
        UIDrawContext ctx(list, n.toScreen, n.rect, n.alpha, n.clip >= 0 ? clipMap[n.clip] : -1, pixelScale);
        try {
            // A std::exception from one graphic is logged and the loop goes on, so the rest of the
            // canvas is still drawn.
            n.graphic->Populate(ctx);
        } catch (const std::exception& ex) {
            Log::Error("UI graphic '{}' threw while drawing: {}", n.graphic->name(), ex.what());
        }
    }
}

}  // namespace

void UISystem::EnsureInstalled() {
    static bool installed = false;
    if (installed) return;
    // Set before the hooks are added, so a nested call returns at once. Adding them twice would
    // draw the UI twice per frame.
    installed = true;
    Graphics::AddPreRenderCallback([] { UpdateCanvases(); });
    Graphics::AddOverlayPass([](DrawList& list, float pixelScale) { DrawScreenCanvases(list, pixelScale); });
    EventSystem::EnsureInstalled();
}

void UISystem::UpdateCanvases() {
    // By index over the live list (a scaler never enables or disables a canvas): no copy each frame.
    const auto& canvases = Canvas::enabledCanvases();
    for (size_t i = 0; i < canvases.size(); ++i) {
        Canvas* c = canvases[i];
        // The cheap test first: a world-space canvas (every damage number has one) needs no walk up its parents.
        if (!c->isScreenSpace() || !c->isRootCanvas()) continue;
        // The scaler goes first so that the root rect is updated after any change it makes.
        if (CanvasScaler* scaler = c->scaler(); scaler && scaler->isActiveAndEnabled()) scaler->Handle();
        c->UpdateRootRect();
    }
    // Runs after the loop, so layout starts from root rects that are up to date.
    LayoutRebuilder::RebuildAll();
}

std::vector<Canvas*> UISystem::RootCanvases(bool screenSpace) {
    std::vector<Canvas*> roots;
    RootCanvases(screenSpace, roots);
    return roots;
}

void UISystem::RootCanvases(bool screenSpace, std::vector<Canvas*>& roots) {
    roots.clear();
    for (Canvas* c : Canvas::enabledCanvases())
        if (c->isActiveAndEnabled() && c->isScreenSpace() == screenSpace && c->drawsAsRoot()) roots.push_back(c);
    if (roots.size() < 2) return;
    // Called for every ray test and every draw: the keys share one scratch buffer, so once warm nothing is
    // allocated. World-space roots run to hundreds in a big fight (every damage number has a canvas), so the
    // sort is std::sort, made stable by the list position as the last key.
    struct Keyed {
        Canvas* canvas;
        // Offsets into keys, not iterators, because keys may reallocate while later canvases are
        // appended.
        size_t begin, end, index;
    };
    static std::vector<uint64_t> keys;
    static std::vector<Keyed> keyed;
    keys.clear();
    keyed.clear();
    for (Canvas* c : roots) {
        size_t begin = keys.size();
        AppendHierarchyKey(c->transform(), keys);
        // keyed.size() is read before the push, so index is the canvas's position in roots.
        keyed.push_back({c, begin, keys.size(), keyed.size()});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.canvas->sortingOrder() != b.canvas->sortingOrder())
            return a.canvas->sortingOrder() < b.canvas->sortingOrder();
        auto at = [](size_t i) { return keys.begin() + static_cast<std::ptrdiff_t>(i); };
        // A key that is a prefix of another sorts first, so at equal sorting order a canvas is
        // drawn before one nested in it: 12, 2 comes before 12, 2, 0. If neither is less, the keys
        // are equal and the list position decides.
        if (std::lexicographical_compare(at(a.begin), at(a.end), at(b.begin), at(b.end))) return true;
        if (std::lexicographical_compare(at(b.begin), at(b.end), at(a.begin), at(a.end))) return false;
        return a.index < b.index;
    });
    for (size_t i = 0; i < keyed.size(); ++i) roots[i] = keyed[i].canvas;
}

// Clears nothing, so callers empty both vectors first if they want this root alone. The clip
// starts at -1, so masks above the root do not apply.
void UISystem::CollectNodes(Canvas& root, const Affine2D& base, std::vector<UINode>& out, std::vector<Rect>& clips) {
    Transform& t = root.transform();
    if (!t.gameObject().activeInHierarchy()) return;
    Frame f;
    // localToWorld brings in the transforms above the root, which the walk does not visit.
    f.m = base * t.localToWorld();
    if (auto* rt = RectTransform::Of(&t)) f.rect = rt->rect();
    f.alpha = CanvasGroup::EffectiveAlpha(t);
    f.blocks = CanvasGroup::BlocksRaycasts(t);
    Walk w{&out, &clips};
    Visit(&t, f, &f, w);
}

void UISystem::DrawCanvas(Canvas& root, DrawList& list, const Affine2D& base, float pixelScale) {
    g_nodes.clear();
    g_clips.clear();
    CollectNodes(root, base, g_nodes, g_clips);
    DrawNodes(g_nodes, g_clips, list, pixelScale);
}

void UISystem::DrawScreenCanvases(DrawList& list, float pixelScale) {
    static std::vector<Canvas*> roots;  // scratch kept between frames
    RootCanvases(true, roots);
    for (Canvas* c : roots) DrawCanvas(*c, list, {}, pixelScale);
}

namespace {
/// Hands `take` the nodes under `p`, front-most first, until it returns false; false when it stopped early.
template <class Take>
bool TestNodes(Canvas* c, const std::vector<UINode>& nodes, const std::vector<Rect>& clips, Vec2 p, Take&& take) {
    for (int i = static_cast<int>(nodes.size()) - 1; i >= 0; --i) {
        const UINode& n = nodes[i];
        if (!n.blocksRaycasts || !n.graphic->raycastTarget()) continue;
        // Clips are in screen space, so p is tested as it is. These cheaper rejections come before
        // the matrix inverse.
        if (n.clip >= 0 && !clips[n.clip].Contains(p)) continue;
        Vec3 local = n.toScreen.Inverse().Apply({p.x, p.y, 0});
        if (!n.rect.Contains({local.x, local.y}) || !n.graphic->IsRaycastLocationValid({local.x, local.y}))
            continue;
        if (!take(RaycastResult{&n.graphic->gameObject(), n.graphic, c, c->sortingOrder(), i, p, {local.x, local.y}}))
            return false;
    }
    return true;
}
}  // namespace

namespace {
// Walks a root at most once per capture. The filled members are mutable, so this works through the
// const scene the ray tests receive. With a lazy capture the canvas must still exist when the
// first test reaches it.
const RaycastScene::Root& Taken(const RaycastScene::Root& root) {
    if (!root.taken) {
        root.nodes.clear();
        root.clips.clear();
        UISystem::CollectNodes(*root.canvas, root.base, root.nodes, root.clips);
        root.taken = true;
    }
    return root;
}
}  // namespace

void UISystem::CaptureRaycastScene(RaycastScene& scene, bool lazily) {
    scene.count = 0;
    auto capture = [&](Canvas* c) {
        // Growing may move the roots, so the reference is taken afterwards.
        if (scene.count == scene.roots.size()) scene.roots.emplace_back();
        RaycastScene::Root& root = scene.roots[scene.count++];
        root.canvas = c;
        // Fixed at capture time even when the walk is put off.
        root.base = BaseFor(*c);
        root.taken = false;
        if (!lazily) Taken(root);
    };
    static std::vector<Canvas*> roots;  // scratch: a capture is taken for every ray test
    RootCanvases(true, roots);
    // RootCanvases lists back to front, hence the reverse iteration. Screen-space roots go ahead
    // of world-space ones because they are drawn over the world.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) capture(*it);
    RootCanvases(false, roots);
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) capture(*it);
}

void UISystem::RaycastAll(const RaycastScene& scene, Vec2 p, std::vector<RaycastResult>& out) {
    out.clear();
    for (size_t i = 0; i < scene.count; ++i) {
        const RaycastScene::Root& root = Taken(scene.roots[i]);
        TestNodes(root.canvas, root.nodes, root.clips, p, [&out](const RaycastResult& hit) {
            out.push_back(hit);
            return true;
        });
    }
}

bool UISystem::RaycastFront(const RaycastScene& scene, Vec2 p, RaycastResult& out) {
    auto first = [&out](const RaycastResult& hit) {
        out = hit;
        return false;
    };
    for (size_t i = 0; i < scene.count; ++i) {
        const RaycastScene::Root& root = Taken(scene.roots[i]);
        // The callback refuses more after one hit, so false from TestNodes means out was filled.
        // Without a hit, out keeps its old contents.
        if (!TestNodes(root.canvas, root.nodes, root.clips, p, first)) return true;
    }
    return false;
}

namespace {
/// The UI as it stands, for one ray test now (its storage kept for the next).
RaycastScene& LiveScene(bool lazily) {
    // The next live ray test recaptures into this same scene, so the returned reference is good
    // only until then, and a RaycastUntil callback must not start another live test.
    static RaycastScene live;
    UISystem::CaptureRaycastScene(live, lazily);
    return live;
}
}  // namespace

bool UISystem::RaycastFront(Vec2 p, RaycastResult& out) { return RaycastFront(LiveScene(true), p, out); }

void UISystem::RaycastUntil(Vec2 p, const std::function<bool(const RaycastResult&)>& take) {
    const RaycastScene& scene = LiveScene(true);
    for (size_t i = 0; i < scene.count; ++i) {
        const RaycastScene::Root& root = Taken(scene.roots[i]);
        // False means take has refused more, which also ends the search in the canvases behind.
        if (!TestNodes(root.canvas, root.nodes, root.clips, p, take)) return;
    }
}

// Captures eagerly, since a full result has to walk each root anyway.
void UISystem::RaycastAll(Vec2 p, std::vector<RaycastResult>& out) {
    // A ray test of the UI as it stands: a capture taken for this one test.
    RaycastAll(LiveScene(false), p, out);
}

std::vector<RaycastResult> UISystem::RaycastAll(Vec2 screenPoint) {
    std::vector<RaycastResult> out;
    RaycastAll(screenPoint, out);
    return out;
}

}  // namespace engine
