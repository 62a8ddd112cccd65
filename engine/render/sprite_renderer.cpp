/*
 * Draws the sprite in up to three layers: the coloured picture, a white flash over it and a glow
 * silhouette.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/transform.h"

namespace engine {

SpriteRenderer::SpriteRenderer() { wantsFrameCalls_ = false; }

Rect SpriteRenderer::bounds() const {
    if (!sprite_) return {};
    return transform().localToWorld().TransformRect(sprite_->bounds());
}

void SpriteRenderer::Render(RenderContext& ctx) {
    if (!sprite_ || color_.a <= 0) return;
    Affine2D m = transform().localToWorld();
    if (glow_ < 1) {
        // Glow cross-fades with the picture: with colour alpha 0.8, glow 0.25 and an opaque glow
        // colour, the picture gets 0.6 and the silhouette 0.2.
        Color base = color_;
        base.a *= 1 - glow_;
        ctx.DrawSprite(*sprite_, m, base, flipX_, flipY_);
        if (flash_ > 0)
            ctx.DrawSprite(*sprite_, m, Color{1, 1, 1, base.a * flash_}, flipX_, flipY_, BlendMode::Alpha, true);
    }
    if (glow_ > 0) {
        Color g = glowColor_;
        g.a *= color_.a * glow_;
        ctx.DrawSprite(*sprite_, m, g, flipX_, flipY_, BlendMode::Alpha, true);
    }
}

}  // namespace engine
