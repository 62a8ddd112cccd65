// Draws a sprite at its object's transform in the world. Besides colour and flips it carries the two
// looks the game's materials gave units: a white flash (0 = none, 1 = pure white) and a glow (the
// sprite drawn as a solid glow-coloured silhouette), so a hit flash or an outline copy is one setter.
//   auto& sr = go.AddComponent<engine::SpriteRenderer>();
//   sr.SetSprite(engine::Sprites::Load("unit_knight"));
//   sr.SetSortingOrder(5);
//   sr.SetFlashAmount(1);     // hit flash; back to 0 after 0.1 s
#pragma once

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer();

    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool f) { flipX_ = f; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool f) { flipY_ = f; }
    /// 0..1: how far the sprite is washed to white.
    float flashAmount() const { return flash_; }
    void SetFlashAmount(float amount) { flash_ = Mathf::Clamp01(amount); }
    /// 0..1: how far the sprite is replaced by a solid silhouette in glowColor.
    float glowAmount() const { return glow_; }
    void SetGlowAmount(float amount) { glow_ = Mathf::Clamp01(amount); }
    Color glowColor() const { return glowColor_; }
    void SetGlowColor(Color c) { glowColor_ = c; }
    /// The sprite's extent in world space (an axis-aligned box); empty without a sprite.
    Rect bounds() const;

    void Render(RenderContext& ctx) override;

private:
    SpritePtr sprite_;
    Color color_ = Color::white();
    Color glowColor_{1.0f, 0.92f, 0.45f, 1};
    bool flipX_ = false, flipY_ = false;
    float flash_ = 0, glow_ = 0;
};

}  // namespace engine
