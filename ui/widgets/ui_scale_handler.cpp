/*
 * Awake passes the component's scaler through a set of instance ids shared by all handlers, so the
 * first to reach a scaler rescales it and later ones leave it alone.
 */
#include "ui/widgets/ui_scale_handler.h"

#include <cmath>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/render/screen.h"
#include "engine/time/reset_on_engine_reset.h"
#include "engine/ui/canvas_scaler.h"

namespace {
// The scalers already enlarged, by instance id.
std::unordered_set<uint64_t>& Adjusted() {
    static engine::ResetOnEngineReset<std::unordered_set<uint64_t>> ids;
    return *ids;
}
}  // namespace

void UIScaleHandler::Awake() {
    if (!canvasScaler) {
        engine::Log::Error("'{}' adjusts a canvas scaler but has none", name());
        return;
    }
    AdjustCanvasScale();
}

void UIScaleHandler::AdjustCanvasScale() {
    engine::CanvasScaler* scaler = canvasScaler.get();
    if (!scaler) return;
    engine::Log::Info("screen {} x {}", engine::Screen::width(), engine::Screen::height());
    // The second member is false for an id already in the set; without this exit a repeat call
    // would compound the factor to about 1.64.
    if (!Adjusted().insert(scaler->GetInstanceID()).second) return;
    scaler->SetReferenceResolution(scaler->referenceResolution() * kScale);
    scaler->SetMatchWidthOrHeight(1);
}

bool UIScaleHandler::IsTablet() {
    // Pixels over dpi give inches: 1200 x 1920 at 240 dpi is 5 by 8, a diagonal near 9.4, so true.
    float w = engine::Screen::width() / engine::Screen::dpi(), h = engine::Screen::height() / engine::Screen::dpi();
    return std::sqrt(w * w + h * h) >= 7;
}
