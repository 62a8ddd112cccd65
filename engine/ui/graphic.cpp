/*
 * Links graphics to their RectTransform, finds their canvas, and maps the local shapes they emit
 * to the screen. UIDrawContext multiplies in the inherited alpha, transforms the points and hands
 * the draw list the clip with each shape. Nearly transparent shapes are dropped before they reach
 * the list. A RectTransform holds one graphic link, so the last graphic to wake owns it.
 */
#include "engine/ui/graphic.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/canvas.h"

namespace engine {

float UIDrawContext::localPixelScale() const {
    // Length of the transformed local y axis, so a flip does not matter: c 0, d -2 and a
    // pixelScale_ of 1.5 give 3.
    return std::sqrt(toScreen_.c * toScreen_.c + toScreen_.d * toScreen_.d) * pixelScale_;
}

void UIDrawContext::AddQuad(Texture* texture, const Rect& local, float u0, float v0, float u1, float v1, Color color) {
    color.a *= alpha_;
    if (color.a <= 0.001f || local.width == 0 || local.height == 0) return;
    DrawCommand cmd;
    cmd.texture = texture;
    cmd.clip = clip_;
    cmd.color = color;
    cmd.pos[0] = toScreen_.Apply({local.xMin(), local.yMin()});
    cmd.pos[1] = toScreen_.Apply({local.xMax(), local.yMin()});
    cmd.pos[2] = toScreen_.Apply({local.xMax(), local.yMax()});
    cmd.pos[3] = toScreen_.Apply({local.xMin(), local.yMax()});
    // Corners run from the bottom left and v0 is the top, so the bottom pair takes v1.
    cmd.uv[0] = {u0, v1};
    cmd.uv[1] = {u1, v1};
    cmd.uv[2] = {u1, v0};
    cmd.uv[3] = {u0, v0};
    list_.Add(cmd);
}

void UIDrawContext::AddPolygon(Texture* texture, const Vec2* local, const Vec2* uv, int count, const int* indices,
                               int indexCount, Color color) {
    color.a *= alpha_;
    if (color.a <= 0.001f || count < 3) return;
    DrawVertex verts[64];
    count = std::min(count, 64);
    for (int i = 0; i < count; ++i) verts[i] = {toScreen_.Apply(local[i]), uv[i], color};
    list_.AddPolygon(texture, verts, count, indices, indexCount, clip_);
}

Graphic::Graphic() { wantsFrameCalls_ = false; }

RectTransform& Graphic::rectTransform() const {
    // Graphics belong on UI objects (Awake reports the misuse).
    return *gameObject().rectTransform();
}

Canvas* Graphic::canvas() const {
    // A disabled canvas is passed over and the search goes on upward.
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* rt = RectTransform::Of(t))
            if (Canvas* c = rt->uiLinks().canvas; c && c->enabled()) return c;
    return nullptr;
}

void Graphic::Awake() {
    auto* rt = gameObject().rectTransform();
    if (!rt) {
        Log::Warning("'{}' has a UI graphic but no RectTransform; it will not be drawn", name());
        return;
    }
    if (rt->uiLinks().graphic && rt->uiLinks().graphic != this)
        Log::Warning("'{}' has two UI graphics; only the last one added is drawn", name());
    rt->uiLinks().graphic = this;
}

void Graphic::OnDestroy() {
    // Destroying a graphic that was replaced must not unlink its successor.
    if (auto* rt = gameObject().rectTransform(); rt && rt->uiLinks().graphic == this) rt->uiLinks().graphic = nullptr;
}

}  // namespace engine
