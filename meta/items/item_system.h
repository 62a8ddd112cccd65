// The player's items: the one service that counts, grants and spends coins, gems, energy, trophies, ad
// tickets and every other row of the item table. Counts live in the save's item section; the item table
// decides which ids exist. Nothing here writes the save file: the feature that grants or spends asks for a
// save afterwards (GameSaver::OnSave).
//   int coins = ItemSystem::Instance()->GetItemNum(ItemNames::COIN);
//   items->UseItem(ItemNames::COIN, 120, [] { /* bought */ }, [] { /* not enough: a tip was shown */ });
//   items->UseItems({{ItemNames::COIN, 100}, {ItemNames::GEM, 5}}, onBought, onShort);   // all or nothing
// Counts are 32-bit and saturate at the 32-bit limits instead of wrapping. A spend is never turned into a
// gain: a negative cost, or a list of costs naming one item twice, is refused like a spend that is short.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "core/base/singleton.h"
#include "meta/items/item_events.h"

class ItemSystem : public Singleton<ItemSystem> {
public:
    ItemSystem() { wantsFrameCalls_ = false; }

    /// Does nothing.
    void Init();
    /// The player's count of the item: 0 when the inventory has none, 0 and a warning for an id the item
    /// table does not know.
    int GetItemNum(std::string_view itemName) const;
    /// Adds `num` (either sign; the sum saturates at the 32-bit limits). An id the item table does not know
    /// is logged and changes nothing. The header's counter follows coins and gems.
    void GainItem(std::string_view itemName, int num);
    /// Spends `useNum` of one item. Fails (`callbackFailed`, then a tip) for an unknown id, a missing entry or
    /// a count below `useNum`; a negative `useNum` is refused with `callbackFailed` and an error in the log.
    /// On success the count drops, `callbackSucceed` runs, then the footer (coins) and the header (coins,
    /// gems) are refreshed. `localizationKey` is accepted for callers and not used.
    void UseItem(std::string_view itemName, int useNum, std::function<void()> callbackSucceed = {},
                 std::function<void()> callbackFailed = {},
                 std::string_view localizationKey = ItemTexts::TIP_LACK_ITEM);
    /// Spends every cost of the list or none: the first cost the player cannot pay shows the lack tip, then
    /// runs `callbackFailed`. A list with an unknown id, a negative cost or one id twice is refused the same
    /// way (unknown ids with the no-such-item tip, the other two with an error in the log). An empty list
    /// succeeds.
    void UseItems(const std::vector<ItemUsageArgs>& listItemUsageArgs, std::function<void()> callbackSucceed = {},
                  std::function<void()> callbackFailed = {});
    /// Sets an owned item's count to 0; an item the player never had keeps having no entry.
    void EmptyItem(std::string_view itemName);
};
