#include "engine/render/sprite_renderer.h"

#include "engine/core/transform.h"

namespace engine {

SpriteRenderer::SpriteRenderer() { wantsFrameCalls_ = false; }

Rect SpriteRenderer::bounds() const {
    if (!sprite_) return {};
    Rect b = sprite_->bounds();
    Affine2D m = transform().localToWorld();
    Vec3 c[4] = {m.Apply({b.xMin(), b.yMin()}), m.Apply({b.xMax(), b.yMin()}), m.Apply({b.xMax(), b.yMax()}),
                 m.Apply({b.xMin(), b.yMax()})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

void SpriteRenderer::Render(RenderContext& ctx) {
    if (!sprite_ || color_.a <= 0) return;
    Affine2D m = transform().localToWorld();
    if (glow_ < 1) {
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
