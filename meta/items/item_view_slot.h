// A UI cell showing one item: its icon and, when the cell has a count label, the count.
//   slot.Init(ItemNames::GEM, 12, Rarity::Rare);
#pragma once

#include <string>

#include "core/data/game_enums.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ItemViewSlot : public engine::Component {
public:
    ItemViewSlot() { wantsFrameCalls_ = false; }

    /// The frame (not used).
    engine::Ref<engine::Image> imgFrame;
    engine::Ref<engine::Image> imgItem;
    /// May be empty.
    engine::Ref<engine::Text> textNum;

    /// Puts the item's icon on the cell and writes `num` into its count label; `rarity` is not used.
    void Init(const std::string& itemName, int num, Rarity rarity);
};
