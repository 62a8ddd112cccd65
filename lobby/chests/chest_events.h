// The chest page's events and payloads: the chest service raises them, the page redraws from the payload.
//   EventManager::StartListening<ChestArgs>(ChestEvents::EVENT_CHEST_REFRESH_UI, this, &UIChest::OnRefresh);
// The page announces its closing on EVENT_CHEST_CLOSE_UI, so whoever asked for the chest (the card draw)
// hears it without the chest folder naming it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/data/game_enums.h"
#include "core/events/ui_args.h"

/// One drawn item of a chest: an item of the item table or a unit of the unit table (then `num` is
/// experience).
struct ChestItemArgs {
    std::string itemName;
    int num = 0;
    Rarity rarity = Rarity::Common;
    /// Shows the new-item badge; the chest service never sets it.
    bool isNew = false;

    bool operator==(const ChestItemArgs&) const = default;
};

using ChestItemList = std::vector<ChestItemArgs>;

struct ChestEvents {
    /// A chest opens on the page (ChestArgs with its name and items).
    static constexpr const char* EVENT_CHEST_REFRESH_UI = "EVENT_CHEST_REFRESH_UI";
    /// The result grid comes up (ChestArgs with the items only).
    static constexpr const char* EVENT_CHEST_RESULT_UI = "EVENT_CHEST_RESULT_UI";
    /// The page has closed (no payload).
    static constexpr const char* EVENT_CHEST_CLOSE_UI = "EVENT_CHEST_CLOSE_UI";
};

class ChestArgs : public UIArgs {
public:
    /// The base name of the chest's pictures (empty in the result's payload).
    std::string chestName;
    /// The chest service's current list itself, not a copy.
    std::shared_ptr<ChestItemList> listChestItemArgs;
};
