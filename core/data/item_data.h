// One row of the item table, and the item ids used across the game.
//   const auto& coin = GameData::AllItem().at(ItemNames::COIN);
#pragma once

#include <string>

#include "core/data/game_enums.h"
#include "core/data/record_schema_fwd.h"

struct ItemNames {
    static constexpr const char* COIN = "item_coin";
    static constexpr const char* GEM = "item_gem";
    static constexpr const char* ENERGY = "item_energy";
    static constexpr const char* TROPHY = "item_trophy";
    static constexpr const char* ITEM_TICKET_AD = "item_ticket_ad";
};

struct ItemData {
    std::string itemName;
    std::string displayName;
    Rarity rarity{};
    bool isHide = false;
    std::string textFlavor;
    std::string textSource;
    ItemType itemType = ItemType::Item;
    std::string sfxDrop;
    std::string sfxCollect;

    static const RecordSchema<ItemData>& Schema();
};
