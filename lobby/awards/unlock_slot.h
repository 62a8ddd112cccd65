// The base of the award page's two unlock slots (weather cards and unit cards): the slot's parts and the
// award it shows. Its own Init does nothing; the slots override it.
#pragma once

#include <functional>

#include "core/data/award_info.h"
#include "engine/core/game_object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class UnlockSlot : public engine::Component {
public:
    /// The slots' templates' addresses.
    static constexpr const char* kWeatherTemplate = "AwardWeatherSlot";
    static constexpr const char* kCardTemplate = "AwardCardSlot";
    static constexpr const char* kChestTemplate = "AwardChestSlot";

    UnlockSlot() { wantsFrameCalls_ = false; }

    /// The slot's root, the claim button, the claimed mark, the lock mark, the red dot.
    engine::Ref<engine::Transform> main, btn, tick, lockIcon, red;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> nameText;
    int rank = 0;
    AwardInfo awardInfo;

    virtual void Init(int /*rank*/, int /*currentRank*/, const AwardInfo& /*awardInfo*/) {}
};

namespace awardslot {

/// Shows a slot's claim state: claimed, the tick alone; otherwise the claim button, with the lock while
/// `currentRank` is below `rank` and the red dot once it is not.
void ShowState(const engine::Ref<engine::Transform>& btn, const engine::Ref<engine::Transform>& tick,
               const engine::Ref<engine::Transform>& lockIcon, const engine::Ref<engine::Transform>& red, int rank,
               int currentRank, int index);

/// Builds a slot's parts into `root` (a layout cell): the panel, an icon, a name, the claim button calling
/// `onClaim`, the tick, the lock and the red dot; the references go to the given fields.
void BuildSlot(engine::GameObject& root, std::function<void()> onClaim, engine::Ref<engine::Transform>& main,
               engine::Ref<engine::Transform>& btn, engine::Ref<engine::Transform>& tick,
               engine::Ref<engine::Transform>& lockIcon, engine::Ref<engine::Transform>& red, engine::Image*& icon,
               engine::Text*& nameText);

/// Adds the slot component `Slot` to `root` and builds its parts there; a tap on its claim button calls the
/// slot's OnClick while the slot lives. The icon and the name built go to `icon` and `nameText`.
template <class Slot>
Slot& AddSlot(engine::GameObject& root, engine::Image*& icon, engine::Text*& nameText) {
    auto& slot = root.AddComponent<Slot>();
    engine::Ref<Slot> ref = &slot;
    BuildSlot(
        root,
        [ref] {
            if (ref) ref->OnClick();
        },
        slot.main, slot.btn, slot.tick, slot.lockIcon, slot.red, icon, nameText);
    return slot;
}

}  // namespace awardslot
