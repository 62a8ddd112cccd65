// The player's items. Only the count is built yet (GetItemNum, over the save's item section); gains and uses
// come with the items feature.
//   int coins = ItemSystem::Instance()->GetItemNum(ItemNames::COIN);
#pragma once

#include <string_view>

#include "core/base/singleton.h"

class ItemSystem : public Singleton<ItemSystem> {
public:
    ItemSystem() { wantsFrameCalls_ = false; }

    /// Does nothing.
    void Init();
    /// The player's count of the item: 0 when the inventory has none, 0 and a warning for an id the item
    /// table does not know.
    int GetItemNum(std::string_view itemName) const;
};
