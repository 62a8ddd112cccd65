/*
 * Derives a scale factor from the logical screen size and writes it to a screen-space root Canvas
 * on the same object, on enable and at each further Handle call, since the setters only store
 * their values.
 */
#include "engine/ui/canvas_scaler.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"

namespace engine {

CanvasScaler::CanvasScaler() { wantsFrameCalls_ = false; }

float CanvasScaler::ComputeScaleFactor() const {
    if (mode_ == ScaleMode::ConstantPixelSize) return constantScale_;
    Vec2 screen = Screen::size();
    switch (match_) {
        case ScreenMatchMode::Expand:
            return std::min(screen.x / reference_.x, screen.y / reference_.y);
        case ScreenMatchMode::Shrink:
            return std::max(screen.x / reference_.x, screen.y / reference_.y);
        default: {
            // Blend in log space so that half-way between "width" and "height" is a fair compromise.
            float lw = std::log2(screen.x / reference_.x), lh = std::log2(screen.y / reference_.y);
            // With a 1080x1920 reference, a 2160x1920 screen gives lw 1 and lh 0, so a match of
            // 0.5 yields 2^0.5, about 1.41.
            return std::pow(2.0f, lw + (lh - lw) * matchWidthOrHeight_);
        }
    }
}

void CanvasScaler::Handle() {
    auto* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->isRootCanvas() || !canvas->isScreenSpace()) return;
    canvas->SetScaleFactor(ComputeScaleFactor());
    canvas->SetReferencePixelsPerUnit(referencePixelsPerUnit_);
    canvas->UpdateRootRect();
}

}  // namespace engine
