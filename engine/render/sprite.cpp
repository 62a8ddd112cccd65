/*
 * Builds sprites as a pixel region of a shared texture and works out their size in units. Create
 * replaces unusable arguments with defaults, so bounds can divide by the scale unchecked.
 */
#include "engine/render/sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, std::string name, Rect region, Vec2 pivot,
                                       float pixelsPerUnit, SpriteBorder border) {
    if (!texture) return nullptr;
    auto s = std::make_shared<Sprite>();
    // An empty or negative region means the whole texture.
    if (region.width <= 0 || region.height <= 0)
        region = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    s->texture_ = std::move(texture);
    s->name_ = std::move(name);
    s->rect_ = region;
    s->pivot_ = pivot;
    s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    s->border_ = border;
    return s;
}

Rect Sprite::bounds() const {
    float w = rect_.width / pixelsPerUnit_, h = rect_.height / pixelsPerUnit_;
    // 128 x 64 pixels at 100 per unit with a centred pivot give {-0.64, -0.32, 1.28, 0.64}.
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

}  // namespace engine
