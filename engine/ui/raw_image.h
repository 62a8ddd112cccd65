// A UI image drawing any texture (not a sprite), showing the part of it given by uvRect.
//   auto& raw = go.AddComponent<engine::RawImage>();
//   raw.SetTexture(engine::ScreenCapture::CaptureToTexture());
//   raw.SetUvRect({0, 0, 0.5f, 1});       // the left half
#pragma once

#include <memory>

#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> t) { texture_ = std::move(t); }
    /// The part of the texture shown, in 0..1 with (0, 0) at the texture's bottom-left.
    Rect uvRect() const { return uvRect_; }
    void SetUvRect(Rect r) { uvRect_ = r; }
    void SetNativeSize();

    void Populate(UIDrawContext& ctx) override;
    float preferredWidth() const override { return texture_ ? texture_->width() * uvRect_.width : 0; }
    float preferredHeight() const override { return texture_ ? texture_->height() * uvRect_.height : 0; }

private:
    std::shared_ptr<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
