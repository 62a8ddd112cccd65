// Overrides the sizes a layout group sees for one child (negative = no override), or takes the child
// out of the layout altogether. Its values win over those of the child's image or text.
//   auto& le = tab.AddComponent<engine::LayoutElement>();
//   le.SetPreferredWidth(240);
//   le.SetFlexibleWidth(1);
#pragma once

#include "engine/core/component.h"

namespace engine {

class LayoutElement : public Component {
public:
    LayoutElement() { wantsFrameCalls_ = false; }

    bool ignoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool on) { ignoreLayout_ = on; }
    float minWidth() const { return minWidth_; }
    void SetMinWidth(float v) { minWidth_ = v; }
    float minHeight() const { return minHeight_; }
    void SetMinHeight(float v) { minHeight_ = v; }
    float preferredWidth() const { return preferredWidth_; }
    void SetPreferredWidth(float v) { preferredWidth_ = v; }
    float preferredHeight() const { return preferredHeight_; }
    void SetPreferredHeight(float v) { preferredHeight_ = v; }
    float flexibleWidth() const { return flexibleWidth_; }
    void SetFlexibleWidth(float v) { flexibleWidth_ = v; }
    float flexibleHeight() const { return flexibleHeight_; }
    void SetFlexibleHeight(float v) { flexibleHeight_ = v; }
    int layoutPriority() const { return layoutPriority_; }
    void SetLayoutPriority(int p) { layoutPriority_ = p; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool ignoreLayout_ = false;
    float minWidth_ = -1, minHeight_ = -1, preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
    int layoutPriority_ = 1;
};

}  // namespace engine
