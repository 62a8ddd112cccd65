/*
 * Answers how many of an item the player owns, checking the name against the item table before
 * reading the save.
 */
#include "ui/items/item_system.h"

#include "core/data/game_data.h"
#include "engine/core/log.h"

void ItemSystem::Init() {}

int ItemSystem::GetItemNum(std::string_view itemName) const {
    std::string name(itemName);
    if (!GameData::AllItem().contains(name)) {
        engine::Log::Warning("no item '{}' in the item table", name);
        return 0;
    }
    const auto& save = GameData::userData;
    // A save or section that is not there yet counts as owning none, without a warning.
    if (!save || !save->userItem || !save->userItem->userItemDict) return 0;
    auto it = save->userItem->userItemDict->find(name);
    return it == save->userItem->userItemDict->end() ? 0 : it->second;
}
