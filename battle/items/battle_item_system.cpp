#include "battle/items/battle_item_system.h"

#include "battle/context/battle_context.h"
#include "core/data/game_data.h"
#include "engine/core/log.h"

namespace {
BattleItemBuff::StatMap ZeroStats() {
    BattleItemBuff::StatMap stats;
    for (const auto& entry : EnumInfo<PropertyStats>::entries) stats[entry.value] = 0;
    return stats;
}
}  // namespace

void BattleItemSystem::Reset() {
    itemList.clear();
    battleItemBuff->Reset();
    BattleContext::battleItemBuff = battleItemBuff;
}

void BattleItemSystem::LoadData() {
    battleItemBuff->Reset();
    for (const std::string& name : *BattleContext::MySelectList()) battleItemBuff->buffDict[name] = ZeroStats();
    for (const std::string& name : *BattleContext::EnemySelectList())
        battleItemBuff->enemyDebuffDict[name] = ZeroStats();
    if (const auto& level = BattleContext::LevelData(); level && !level->bossName.empty())
        battleItemBuff->enemyDebuffDict[level->bossName] = ZeroStats();
    BattleContext::battleItemBuff = battleItemBuff;
}

void BattleItemSystem::AddItem(const std::string& itemName) {
    const auto& items = GameData::AllBattleItemData().dictBattleItem;
    auto it = items.find(itemName);
    if (it == items.end()) {
        engine::Log::Warning("no battle item named '{}'", itemName);
        return;
    }
    itemList.push_back(it->second);
    LoadData();
}

void BattleItemSystem::AddRandomItem(engine::Vec3) { engine::Log::Info("item chest: no relic to grant yet"); }
