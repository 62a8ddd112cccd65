/*
 * Keeps one static list of enabled canvases and links a canvas to its object's RectTransform, so
 * walks up the parents find canvases without a component search. Awake makes the link that
 * isRootCanvas and rootCanvas follow; OnEnable lists the canvas, then fits its rect to the screen.
 * World-space canvases pass ShouldDraw and hand their drawing to UISystem.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> v;
    return v;
}

// Pooled widgets (damage numbers) enable and disable their canvases in the order they were enabled, so the
// search from the front is short; the erase keeps the order of enabling.
void Unlist(Canvas* c) {
    auto& v = Enabled();
    if (auto it = std::find(v.begin(), v.end(), c); it != v.end()) v.erase(it);
}
}  // namespace

Canvas::Canvas() { wantsFrameCalls_ = false; }
Canvas::~Canvas() {
    // Covers a canvas destroyed while still listed, which would otherwise leave a dangling pointer
    // in the static list.
    if (listed_) Unlist(this);
}

Camera* Canvas::worldCamera() const { return worldCamera_.get(); }
void Canvas::SetWorldCamera(Camera* cam) { worldCamera_ = cam; }

void Canvas::Awake() {
    UISystem::EnsureInstalled();
    if (auto* rt = gameObject().rectTransform()) rt->uiLinks().canvas = this;
}

void Canvas::OnEnable() {
    if (!listed_) {
        Enabled().push_back(this);
        listed_ = true;
    }
    UpdateRootRect();
}

void Canvas::OnDisable() {
    if (!listed_) return;
    Unlist(this);
    listed_ = false;
}

void Canvas::OnDestroy() {
    // Another canvas on the same object may have taken the link in its own Awake, so the link is
    // cleared only if it still points here.
    if (auto* rt = gameObject().rectTransform(); rt && rt->uiLinks().canvas == this) rt->uiLinks().canvas = nullptr;
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* rt = RectTransform::Of(t))
            if (Canvas* c = rt->uiLinks().canvas; c && c->isActiveAndEnabled()) return false;
    return true;
}

// Keeps climbing after a match, so the enabled canvas nearest the top of the hierarchy wins; with
// none above, the result is this canvas, even if disabled.
Canvas* Canvas::rootCanvas() {
    Canvas* top = this;
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* rt = RectTransform::Of(t))
            if (Canvas* c = rt->uiLinks().canvas; c && c->isActiveAndEnabled()) top = c;
    return top;
}

const std::vector<Canvas*>& Canvas::enabledCanvases() { return Enabled(); }

void Canvas::ForceUpdateCanvases() { UISystem::UpdateCanvases(); }

void Canvas::UpdateRootRect() {
    auto* rt = gameObject().rectTransform();
    if (!rt || !isScreenSpace() || !isRootCanvas()) return;
    Vec2 screen = Screen::size();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {0, 0};
    rt->pivot = {0.5f, 0.5f};
    // The size is divided by the same factor the transform is scaled by below, so the two cancel:
    // a 1080 x 1920 screen at factor 2 gives a 540 x 960 rect centred on (540, 960).
    // SetScaleFactor keeps the divisor above zero.
    rt->sizeDelta = screen / scaleFactor_;
    rt->anchoredPosition = screen / 2;
    if (rt->localScale() != Vec3{scaleFactor_, scaleFactor_, 1}) rt->SetLocalScale({scaleFactor_, scaleFactor_, 1});
    if (rt->localRotation() != 0) rt->SetLocalRotation(0);
}

bool Canvas::ShouldDraw() const {
    return renderMode_ == RenderMode::WorldSpace && isActiveAndEnabled() && drawsAsRoot();
}

float Canvas::SortingDepth() const { return transform().position().z; }

void Canvas::DrawWorld(RenderContext& ctx) {
    UISystem::DrawCanvas(*this, ctx.list(), ctx.worldToScreen(), ctx.pixelScale());
}

CanvasScaler* Canvas::scaler() const {
    // A component added or destroyed on the object changes its version; a scaler is never freed before that.
    uint32_t version = gameObject().componentsVersion();
    // The flag forces the first lookup whatever the version is, and lets a null result be cached
    // too.
    if (!scalerKnown_ || scalerVersion_ != version) {
        scaler_ = GetComponent<CanvasScaler>();
        scalerVersion_ = version;
        scalerKnown_ = true;
    }
    return scaler_;
}

}  // namespace engine
