// Sets a root canvas's scaleFactor from the logical screen: constant, or scaled so a reference
// resolution fits, matching the width, the height or a blend of the two.
//   auto& scaler = canvasObject.AddComponent<engine::CanvasScaler>();
//   scaler.SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
//   scaler.SetReferenceResolution({1080, 1920});
//   scaler.SetMatchWidthOrHeight(1);          // 0 matches the width, 1 the height
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    CanvasScaler();

    ScaleMode uiScaleMode() const { return mode_; }
    void SetUiScaleMode(ScaleMode m) { mode_ = m; }
    Vec2 referenceResolution() const { return reference_; }
    void SetReferenceResolution(Vec2 r) { reference_ = {std::max(1.0f, r.x), std::max(1.0f, r.y)}; }
    ScreenMatchMode screenMatchMode() const { return match_; }
    void SetScreenMatchMode(ScreenMatchMode m) { match_ = m; }
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float v) { matchWidthOrHeight_ = Mathf::Clamp01(v); }
    /// The factor used in ConstantPixelSize mode.
    float scaleFactor() const { return constantScale_; }
    void SetScaleFactor(float f) { constantScale_ = f > 1e-4f ? f : 1e-4f; }
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v > 0 ? v : 100; }

    /// The factor this scaler gives for the current logical screen.
    float ComputeScaleFactor() const;
    /// Writes the factor into the canvas on this object.
    void Handle();

protected:
    void OnEnable() override { Handle(); }

private:
    ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
    Vec2 reference_{1080, 1920};
    ScreenMatchMode match_ = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight_ = 0;
    float constantScale_ = 1;
    float referencePixelsPerUnit_ = 100;
};

}  // namespace engine
