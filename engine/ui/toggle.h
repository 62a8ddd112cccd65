// An on/off switch: a click flips isOn (unless a ToggleGroup forbids switching the last one off), the
// checkmark graphic shows when on, and onValueChanged hears every change.
//   auto& t = go.AddComponent<engine::Toggle>();
//   t.SetGraphic(check);                              // shown while on
//   t.onValueChanged.AddListener([](bool on) { SetSound(on); });
//   t.SetIsOnWithoutNotify(true);                     // from the saved setting
#pragma once

#include <vector>

#include "engine/core/multicast_event.h"
#include "engine/ui/selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    ~Toggle() override;

    bool isOn() const { return isOn_; }
    /// Sets the value and notifies when it changed.
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    Graphic* graphic() const { return graphic_.get(); }
    void SetGraphic(Graphic* g) { graphic_ = g; }
    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* g);
    MulticastEvent<bool> onValueChanged;

    void OnPointerClick(PointerEventData& e) override;

protected:
    void LateUpdate() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    bool isOn_ = false;
    Ref<Graphic> graphic_;
    Ref<ToggleGroup> group_;
};

/// Keeps at most one of its toggles on (and, unless allowSwitchOff, exactly one).
class ToggleGroup : public Component {
public:
    ToggleGroup() { wantsFrameCalls_ = false; }
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    /// Switches the others off because `toggle` was switched on.
    void NotifyToggleOn(Toggle& toggle, bool notify = true);
    void Register(Toggle& t);
    void Unregister(Toggle& t);

private:
    std::vector<Ref<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

}  // namespace engine
