/*
 * Keeps the on state of toggles and, within a group, turns the others off when one is turned on.
 * Toggle::Set changes its own state and has the group clear the rest, while SetGroup and the
 * destructor keep the group's list up to date.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

namespace engine {

Toggle::~Toggle() {
    if (ToggleGroup* g = group_.get()) g->Unregister(*this);
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.get()) old->Unregister(*this);
    group_ = g;
    if (g) {
        g->Register(*this);
        // Joining while on switches the other members off without telling their listeners.
        if (isOn_) g->NotifyToggleOn(*this, false);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = group_.get();
    // The last toggle of a group that must keep one on stays on.
    if (!on && g && !g->allowSwitchOff() && g->ActiveToggles().size() <= 1) return;
    // Changed before the group is told; with notify, the others report false before this one
    // reports true.
    isOn_ = on;
    if (on && g) g->NotifyToggleOn(*this, notify);
    // Shows the new state before this toggle's listeners run.
    LateUpdate();
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    if (Graphic* g = graphic_.get()) g->SetTint({1, 1, 1, isOn_ ? 1.0f : 0.0f});
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& t : toggles_)
        if (Toggle* p = t.get(); p && p->isOn()) out.push_back(p);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool keep = allowSwitchOff_;
    // Lifts the keep-one rule for the loop, or Set would refuse to turn off the last toggle.
    allowSwitchOff_ = true;
    for (auto& t : toggles_)
        if (Toggle* p = t.get()) p->Set(false, notify);
    allowSwitchOff_ = keep;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    for (auto& t : toggles_) {
        Toggle* p = t.get();
        if (!p || p == &toggle || !p->isOn_) continue;
        p->isOn_ = false;
        p->LateUpdate();
        if (notify) p->onValueChanged.Invoke(false);
    }
}

void ToggleGroup::Register(Toggle& t) {
    if (std::find(toggles_.begin(), toggles_.end(), &t) == toggles_.end()) toggles_.push_back(&t);
}

void ToggleGroup::Unregister(Toggle& t) {
    // Also drops entries whose toggle is gone.
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return r.get() == &t || !r; });
}

}  // namespace engine
