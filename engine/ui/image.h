// A UI image: a sprite (or plain colour) drawn over the element's rect.
//   Simple  the sprite stretched over the rect (optionally keeping its aspect)
//   Sliced  9-slice: corners keep their size, edges and centre stretch (the sprite's border)
//   Filled  only fillAmount of it, horizontally, vertically or radially (90, 180, 360 degrees)
//   auto& bar = go.AddComponent<engine::Image>();
//   bar.SetSprite(engine::Sprites::Load("hp_bar"));
//   bar.SetType(engine::Image::Type::Filled);
//   bar.SetFillMethod(engine::Image::FillMethod::Horizontal);
//   bar.SetFillAmount(0.25f);
#pragma once

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    /// fillOrigin values: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 0 bottom-left,
    /// 1 top-left, 2 top-right, 3 bottom-right; Radial180 0 bottom, 1 left, 2 top, 3 right;
    /// Radial360 0 bottom, 1 right, 2 top, 3 left.

    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr s) { sprite_ = std::move(s); }
    Type type() const { return type_; }
    void SetType(Type t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v) { fillAmount_ = Mathf::Clamp01(v); }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int o) { fillOrigin_ = o; }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool cw) { fillClockwise_ = cw; }
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool on) { fillCenter_ = on; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }
    float pixelsPerUnitMultiplier() const { return ppuMultiplier_; }
    void SetPixelsPerUnitMultiplier(float m) { ppuMultiplier_ = m > 0.01f ? m : 0.01f; }

    /// Sizes the rect to the sprite's size in UI units.
    void SetNativeSize();

    void Populate(UIDrawContext& ctx) override;
    float preferredWidth() const override;
    float preferredHeight() const override;

private:
    float UnitsPerPixel() const;
    void PopulateSimple(UIDrawContext& ctx, Rect r, Color c);
    void PopulateSliced(UIDrawContext& ctx, Rect r, Color c);
    void PopulateFilled(UIDrawContext& ctx, Rect r, Color c);
    SpritePtr sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool fillCenter_ = true;
    bool preserveAspect_ = false;
    float ppuMultiplier_ = 1;
};

}  // namespace engine
