#include "engine/ui/raw_image.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"

namespace engine {

void RawImage::SetNativeSize() {
    if (!texture_) return;
    auto& rt = rectTransform();
    rt.anchorMax = rt.anchorMin;
    rt.sizeDelta = {preferredWidth(), preferredHeight()};
}

void RawImage::Populate(UIDrawContext& ctx) {
    // uvRect counts v upwards from the bottom; textures count it downwards from the top.
    float u0 = uvRect_.x, u1 = uvRect_.x + uvRect_.width;
    float vTop = 1 - (uvRect_.y + uvRect_.height), vBottom = 1 - uvRect_.y;
    ctx.AddQuad(texture_.get(), ctx.rect(), u0, vTop, u1, vBottom, drawColor());
}

}  // namespace engine
