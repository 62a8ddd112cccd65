// A sprite: a region of a texture with a pivot, a pixels-per-unit scale and an optional 9-slice border.
// Sprites are shared assets (`SpritePtr`); get them from engine::Sprites::Load(address) or an atlas.
//   engine::SpritePtr s = engine::Sprites::Load("icon_coin");
//   engine::Vec2 worldSize = s->bounds().size();    // rect size / pixelsPerUnit
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

/// Left, bottom, right and top widths of a 9-slice border, in texture pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool IsZero() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

class Sprite {
public:
    /// A sprite over `region` of `texture` (texture pixels, top-left origin); the whole texture by default.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, std::string name, Rect region = {},
                                          Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100,
                                          SpriteBorder border = {});

    const std::string& name() const { return name_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    /// The region of the texture in pixels (top-left origin).
    const Rect& rect() const { return rect_; }
    /// Normalised pivot inside the region, (0, 0) bottom-left, (0.5, 0.5) centre.
    Vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    const SpriteBorder& border() const { return border_; }
    /// The sprite's extent in its own units around the pivot (rect size / pixelsPerUnit).
    Rect bounds() const;
    /// True for the generated stand-in of an address with no image file.
    bool isPlaceholder() const { return placeholder_; }
    void MarkPlaceholder() { placeholder_ = true; }

private:
    std::shared_ptr<Texture> texture_;
    std::string name_;
    Rect rect_;
    Vec2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100;
    SpriteBorder border_;
    bool placeholder_ = false;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
