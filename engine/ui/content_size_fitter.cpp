/*
 * Resizes its own rect along each axis that has a fit mode, measuring through LayoutUtility; it is
 * registered with LayoutRebuilder on enable and removed on disable, while its link on the
 * RectTransform is set in Awake and dropped on destruction.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/layout_rebuilder.h"

namespace engine {

void ContentSizeFitter::Awake() {
    if (auto* rt = gameObject().rectTransform()) rt->uiLinks().fitter = this;
}
void ContentSizeFitter::OnEnable() { LayoutRebuilder::Add(this); }
void ContentSizeFitter::OnDisable() { LayoutRebuilder::Remove(this); }
void ContentSizeFitter::OnDestroy() {
    LayoutRebuilder::Remove(this);
    // Clears the link only if it still points here, so a fitter that replaced this one stays
    // linked.
    if (auto* rt = gameObject().rectTransform(); rt && rt->uiLinks().fitter == this) rt->uiLinks().fitter = nullptr;
}

void ContentSizeFitter::Apply(int axis) {
    auto* rt = gameObject().rectTransform();
    if (!rt || fit_[axis] == FitMode::Unconstrained) return;
    float size = fit_[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                                : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

}  // namespace engine
