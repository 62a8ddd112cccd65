// A group switch over a UI subtree: alpha multiplies into every graphic below, interactable turns the
// selectables below on or off, blocksRaycasts lets rays pass through the whole subtree. Nested groups
// combine (alpha multiplies, the flags AND) unless a group ignores its parents.
//   auto& g = panel.AddComponent<engine::CanvasGroup>();
//   g.SetAlpha(0); g.SetInteractable(false); g.SetBlocksRaycasts(false);   // hidden and click-through
#pragma once

#include "engine/core/component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    CanvasGroup() { wantsFrameCalls_ = false; }

    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

    /// Combined alpha of the groups above and on `t` (1 without groups).
    static float EffectiveAlpha(const class Transform& t);
    /// False when a group above or on `t` is not interactable.
    static bool IsInteractable(const class Transform& t);
    /// False when a group above or on `t` lets rays through.
    static bool BlocksRaycasts(const class Transform& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
