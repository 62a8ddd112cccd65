/*
 * Turns an image element into quads or a triangle fan for the UI draw context. Populate picks one
 * of three routes from the image type, and each route maps the sprite's texture rect to uv through
 * SpriteUv. Element space has y pointing up while v grows downwards, so the bottom of a rect pairs
 * with v1 in each route. Sizes in UI units come from UnitsPerPixel, which native size, preferred
 * size and slice borders share. Without a sprite the shape is drawn with a null texture in the
 * plain draw colour.
 */
#include "engine/ui/image.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

struct Uv {
    float u0, v0, u1, v1;  // v0 top, v1 bottom
};

// Divides the sprite's pixel rect by the texture size. With no sprite it gives the full 0 to 1
// range, so callers need no separate path.
Uv SpriteUv(const Sprite* s) {
    if (!s) return {0, 0, 1, 1};
    const Texture* t = s->texture().get();
    float tw = static_cast<float>(t->width()), th = static_cast<float>(t->height());
    const Rect& r = s->rect();
    return {r.x / tw, r.y / th, (r.x + r.width) / tw, (r.y + r.height) / th};
}

// The uv of a local point of rect `r` mapped over `uv`.
Vec2 UvAt(const Rect& r, const Uv& uv, Vec2 p) {
    // A rect with zero width or height pins that axis to 0 instead of dividing by zero.
    float tx = r.width != 0 ? (p.x - r.x) / r.width : 0, ty = r.height != 0 ? (p.y - r.y) / r.height : 0;
    return {uv.u0 + (uv.u1 - uv.u0) * tx, uv.v1 + (uv.v0 - uv.v1) * ty};
}

// Distance along `dir` from `p` (inside or on `r`) to the rect's boundary.
float ExitDistance(const Rect& r, Vec2 p, Vec2 dir) {
    // Each axis gives the distance to the side the ray heads for, and the nearest one wins. The
    // 1e-6 threshold matters when `p` lies on an edge: at 180 degrees the sine is a tiny non-zero
    // number, and without the threshold the bottom edge would answer 0 and collapse the point onto
    // `p`.
    float t = 1e9f;
    if (dir.x > 1e-6f) t = std::min(t, (r.xMax() - p.x) / dir.x);
    if (dir.x < -1e-6f) t = std::min(t, (r.xMin() - p.x) / dir.x);
    if (dir.y > 1e-6f) t = std::min(t, (r.yMax() - p.y) / dir.y);
    if (dir.y < -1e-6f) t = std::min(t, (r.yMin() - p.y) / dir.y);
    return std::max(0.0f, t);
}

}  // namespace

// UI units covered by one sprite pixel. With a reference of 100 and a sprite of 200 pixels per
// unit this is 0.5, so a sprite 64 pixels wide prefers 32 units.
float Image::UnitsPerPixel() const {
    float ref = 100;
    if (Canvas* c = canvas()) ref = c->referencePixelsPerUnit();
    float ppu = sprite_ ? sprite_->pixelsPerUnit() : 100;
    return ref / ppu;
}

float Image::preferredWidth() const { return sprite_ ? sprite_->rect().width * UnitsPerPixel() : 0; }
float Image::preferredHeight() const { return sprite_ ? sprite_->rect().height * UnitsPerPixel() : 0; }

void Image::SetNativeSize() {
    if (!sprite_) return;
    auto& rt = rectTransform();
    // sizeDelta is the size itself only while both anchors coincide; with stretched anchors it
    // would be added to the anchored span.
    rt.anchorMax = rt.anchorMin;
    rt.sizeDelta = {preferredWidth(), preferredHeight()};
}

void Image::Populate(UIDrawContext& ctx) {
    Rect r = ctx.rect();
    Color c = drawColor();
    // A sliced image without a sprite or with a zero border has nothing to slice and takes the
    // simple route.
    if (type_ == Type::Sliced && sprite_ && !sprite_->border().IsZero()) {
        PopulateSliced(ctx, r, c);
    } else if (type_ == Type::Filled) {
        PopulateFilled(ctx, r, c);
    } else {
        PopulateSimple(ctx, r, c);
    }
}

void Image::PopulateSimple(UIDrawContext& ctx, Rect r, Color c) {
    if (preserveAspect_ && sprite_ && sprite_->rect().height > 0 && r.height > 0) {
        float spriteAspect = sprite_->rect().width / sprite_->rect().height, rectAspect = r.width / r.height;
        Vec2 piv = rectTransform().pivot;
        // The sprite is relatively wider than the rect, so width is kept and height shrinks. A 2:1
        // sprite in a 100 by 100 rect becomes 50 high, and a pivot of 0.5 shifts it up by 25; the
        // pivot decides where the spare space goes.
        if (spriteAspect > rectAspect) {
            float h = r.width / spriteAspect;
            r.y += (r.height - h) * piv.y;
            r.height = h;
        } else {
            float w = r.height * spriteAspect;
            r.x += (r.width - w) * piv.x;
            r.width = w;
        }
    }
    Uv uv = SpriteUv(sprite_.get());
    ctx.AddQuad(sprite_ ? sprite_->texture().get() : nullptr, r, uv.u0, uv.v0, uv.u1, uv.v1, c);
}

void Image::PopulateSliced(UIDrawContext& ctx, Rect r, Color c) {
    const Sprite& s = *sprite_;
    Texture* tex = s.texture().get();
    Uv uv = SpriteUv(&s);
    float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    const SpriteBorder& b = s.border();
    // The scale affects only the border sizes on screen. The uv cuts below use raw border pixels,
    // so the same part of the texture is shown at any scale.
    float scale = UnitsPerPixel() / ppuMultiplier_;
    float l = b.left * scale, rr = b.right * scale, bt = b.bottom * scale, tp = b.top * scale;
    // Borders wider than the rect shrink together so the corners still meet.
    if (l + rr > r.width && l + rr > 0) {
        // Borders of 30 and 10 in a rect 20 wide give k = 0.5, so they become 15 and 5 and keep
        // their ratio.
        float k = r.width / (l + rr);
        l *= k, rr *= k;
    }
    if (bt + tp > r.height && bt + tp > 0) {
        float k = r.height / (bt + tp);
        bt *= k, tp *= k;
    }
    // Four cut lines per axis bound a 3 by 3 grid; xs pairs with us and ys with vs, index by
    // index.
    float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - rr, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + bt, r.yMax() - tp, r.yMax()};
    float us[4] = {uv.u0, uv.u0 + b.left / tw, uv.u1 - b.right / tw, uv.u1};
    float vs[4] = {uv.v1, uv.v1 - b.bottom / th, uv.v0 + b.top / th, uv.v0};  // bottom to top
    for (int yi = 0; yi < 3; ++yi)
        for (int xi = 0; xi < 3; ++xi) {
            if (xi == 1 && yi == 1 && !fillCenter_) continue;
            Rect cell = Rect::MinMax(xs[xi], ys[yi], xs[xi + 1], ys[yi + 1]);
            // A border of zero, or borders that fill the rect, leave cells without area.
            if (cell.width <= 0 || cell.height <= 0) continue;
            ctx.AddQuad(tex, cell, us[xi], vs[yi + 1], us[xi + 1], vs[yi], c);
        }
}

void Image::PopulateFilled(UIDrawContext& ctx, Rect r, Color c) {
    if (fillAmount_ <= 0) return;
    Texture* tex = sprite_ ? sprite_->texture().get() : nullptr;
    Uv uv = SpriteUv(sprite_.get());
    float f = fillAmount_;
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        // Rect and uv are cut by the same fraction, so the sprite is revealed rather than
        // squeezed. At f = 0.25 from the right, the quad covers the last quarter of the rect and
        // of the u range.
        Rect part = r;
        Uv pu = uv;
        if (fillMethod_ == FillMethod::Horizontal) {
            part.width = r.width * f;
            if (fillOrigin_ == 1) {
                part.x = r.xMax() - part.width;
                pu.u0 = uv.u1 - (uv.u1 - uv.u0) * f;
            } else {
                pu.u1 = uv.u0 + (uv.u1 - uv.u0) * f;
            }
        } else {
            part.height = r.height * f;
            if (fillOrigin_ == 1) {
                part.y = r.yMax() - part.height;
                pu.v1 = uv.v0 + (uv.v1 - uv.v0) * f;
            } else {
                pu.v0 = uv.v1 - (uv.v1 - uv.v0) * f;
            }
        }
        ctx.AddQuad(tex, part, pu.u0, pu.v0, pu.u1, pu.v1, c);
        return;
    }
    if (f >= 1) {
        ctx.AddQuad(tex, r, uv.u0, uv.v0, uv.u1, uv.v1, c);
        return;
    }
    // Radial: a fan from the centre point over the swept part of the rect's outline.
    float sweep, start;
    Vec2 centre;
    // Keeps the origin within 0 to 3, the range of the tables below.
    int o = fillOrigin_ & 3;
    float cw = fillClockwise_ ? -1.0f : 1.0f;  // clockwise turns towards smaller angles (y up)
    if (fillMethod_ == FillMethod::Radial360) {
        sweep = 360;
        centre = r.center();
        static const float kStart[4] = {-90, 0, 90, 180};
        start = kStart[o];
    } else if (fillMethod_ == FillMethod::Radial180) {
        sweep = 180;
        static const Vec2 kEdge[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static const float kInward[4] = {90, 0, -90, 180};
        centre = {r.x + kEdge[o].x * r.width, r.y + kEdge[o].y * r.height};
        // The table holds the direction into the rect, and half the sweep is stepped back from it.
        // Bottom origin clockwise starts at 90 + 90 = 180 degrees and turns to 0 when full.
        start = kInward[o] - cw * 90;
    } else {
        sweep = 90;
        static const Vec2 kCorner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static const float kInward[4] = {45, -45, -135, 135};
        centre = {r.x + kCorner[o].x * r.width, r.y + kCorner[o].y * r.height};
        start = kInward[o] - cw * 45;
    }
    float end = start + cw * sweep * f;
    // Angles where the outline turns: the sweep's ends and the corners in between.
    float angles[10];
    int n = 0;
    angles[n++] = start;
    Vec2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    float lo = std::min(start, end), hi = std::max(start, end);
    float cornerAngles[20];
    int nc = 0;
    for (auto& k : corners) {
        Vec2 d = k - centre;
        // In a 90 degree fill the centre is itself a corner, which has no direction from there.
        if (d.sqrMagnitude() < 1e-6f) continue;
        float a = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        // atan2 answers within -180 to 180, but the sweep can leave that range, so each corner is
        // tried at whole-turn offsets. The small margin drops corners that coincide with an end of
        // the sweep.
        for (float wrap = -720; wrap <= 720 && nc < 20; wrap += 360)
            if (a + wrap > lo + 1e-3f && a + wrap < hi - 1e-3f) cornerAngles[nc++] = a + wrap;
    }
    std::sort(cornerAngles, cornerAngles + nc);
    // Outline points must follow the direction of travel. Half of a clockwise 360 fill on a square
    // from the bottom visits -90, -135, -225 and -270 degrees, giving three triangles.
    if (cw < 0) std::reverse(cornerAngles, cornerAngles + nc);
    for (int i = 0; i < nc && n < 9; ++i) angles[n++] = cornerAngles[i];
    angles[n++] = end;
    Vec2 pts[12], uvs[12];
    int idx[33];
    int count = 0, ni = 0;
    pts[count] = centre;
    uvs[count++] = UvAt(r, uv, centre);
    for (int i = 0; i < n; ++i) {
        float a = angles[i] * Mathf::Deg2Rad;
        Vec2 d{std::cos(a), std::sin(a)};
        Vec2 p = centre + d * ExitDistance(r, centre, d);
        pts[count] = p;
        uvs[count++] = UvAt(r, uv, p);
    }
    // Each triangle joins the centre, at index 0, to two neighbouring outline points.
    for (int i = 1; i + 1 < count; ++i) {
        idx[ni++] = 0;
        idx[ni++] = i;
        idx[ni++] = i + 1;
    }
    ctx.AddPolygon(tex, pts, uvs, count, idx, ni, c);
}

}  // namespace engine
