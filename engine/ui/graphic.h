// The base of every visible UI element (Image, RawImage, Text): a colour, whether it catches rays, and
// how it turns its RectTransform's rect into quads. Graphics draw in the order of the hierarchy walk of
// their canvas (parents before children, siblings in order), and the UI ray test hits them in reverse.
//   auto& img = go.AddComponent<engine::Image>();
//   img.SetColor({1, 1, 1, 0.5f});
//   img.SetRaycastTarget(false);      // a decoration that never eats a click
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/rect_transform.h"
#include "engine/render/draw_list.h"

namespace engine {

class Canvas;
class Texture;

/// Where a graphic draws this frame: its rect, its map to logical screen pixels, inherited alpha, clip.
class UIDrawContext {
public:
    UIDrawContext(DrawList& list, const Affine2D& toScreen, Rect rect, float alpha, int clip, float pixelScale)
        : list_(list), toScreen_(toScreen), rect_(rect), alpha_(alpha), clip_(clip), pixelScale_(pixelScale) {}

    const Rect& rect() const { return rect_; }
    float alpha() const { return alpha_; }
    const Affine2D& toScreen() const { return toScreen_; }
    /// Output pixels per local unit (vertical), for rasterising text at its drawn size.
    float localPixelScale() const;
    /// A quad over `local` (local units) showing `uv` (u0, v0 top, u1, v1 bottom) of `texture`.
    void AddQuad(Texture* texture, const Rect& local, float u0, float v0, float u1, float v1, Color color);
    /// A polygon of local points with per-point uv, drawn as the triangles of `indices`.
    void AddPolygon(Texture* texture, const Vec2* local, const Vec2* uv, int count, const int* indices, int indexCount,
                    Color color);

private:
    DrawList& list_;
    Affine2D toScreen_;
    Rect rect_;
    float alpha_;
    int clip_;
    float pixelScale_;
};

class Graphic : public Component {
public:
    Graphic();

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    /// Shorthand for the colour's alpha.
    void SetAlpha(float a) { color_.a = a; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    /// A multiplier on the colour set by selectables (pressed, disabled tints).
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    /// The colour actually drawn: colour times tint.
    Color drawColor() const { return color_ * tint_; }

    RectTransform& rectTransform() const;
    /// The nearest canvas above (or on) this object; null outside any canvas.
    Canvas* canvas() const;

    /// Emits this graphic's quads for the frame.
    virtual void Populate(UIDrawContext& ctx) = 0;
    /// Whether a ray at `local` (inside the rect) hits; true by default.
    virtual bool IsRaycastLocationValid(Vec2 /*local*/) const { return true; }

    // ---- layout input: negative means "no opinion" ----
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
};

/// Marks a canvas whose graphics take rays. Every canvas is ray-tested; this exists so code that adds
/// one when it lifts an element above a blocker keeps working.
class GraphicRaycaster : public Component {
public:
    GraphicRaycaster() { wantsFrameCalls_ = false; }
};

}  // namespace engine
