// Enlarges a canvas scaler's reference resolution by 1.28 and matches the height, once per scaler: a page
// created again does not enlarge a shared scaler a second time.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class CanvasScaler;
}

class UIScaleHandler : public engine::Component {
public:
    UIScaleHandler() { wantsFrameCalls_ = false; }

    static constexpr float kScale = 1.28f;
    engine::Ref<engine::CanvasScaler> canvasScaler;

    /// Logs the screen size and adjusts the scaler (see the top of the file).
    void AdjustCanvasScale();
    /// True when the screen's diagonal is at least 7 inches.
    static bool IsTablet();

protected:
    void Awake() override;
};
