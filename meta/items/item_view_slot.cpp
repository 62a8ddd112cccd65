/*
 * Fills an item cell. Icon and count are handled separately, so a missing assets manager or image
 * does not keep the count from being written.
 */
#include "meta/items/item_view_slot.h"

#include "core/assets/game_assets_manager.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

void ItemViewSlot::Init(const std::string& itemName, int num, Rarity /*rarity*/) {
    GameAssetsManager* assets = GameAssetsManager::Instance();
    if (!assets)
        engine::Log::Warning("no game assets manager: the icon of '{}' is not shown", itemName);
    else if (imgItem)
        assets->AssignIcon(itemName, imgItem.get());
    if (textNum) textNum->SetText(std::to_string(num));
}
