// Sizes its own rect to its content's minimum or preferred size (a text's lines, a layout group's
// children), along either axis.
//   auto& fit = content.AddComponent<engine::ContentSizeFitter>();
//   fit.SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
#pragma once

#include "engine/core/component.h"

namespace engine {

class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    ContentSizeFitter() { wantsFrameCalls_ = false; }

    FitMode horizontalFit() const { return fit_[0]; }
    void SetHorizontalFit(FitMode m) { fit_[0] = m; }
    FitMode verticalFit() const { return fit_[1]; }
    void SetVerticalFit(FitMode m) { fit_[1] = m; }

    void SetLayoutHorizontal() { Apply(0); }
    void SetLayoutVertical() { Apply(1); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Apply(int axis);
    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine
