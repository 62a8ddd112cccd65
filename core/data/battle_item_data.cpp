/*
 * Describes battle items, their spawn conditions and the list that holds them as schemas, and
 * indexes that list by item name. Each schema is built on its first call and then shared by
 * reference. The index is not a schema field, so Init has to run after the list is filled and
 * before anything looks an item up by name.
 */
#include "core/data/battle_item_data.h"

#include <stdexcept>

#include "core/data/record_schema.h"

const RecordSchema<SpawnCondition>& SpawnCondition::Schema() {
    static const auto s = RecordSchema<SpawnCondition>()
                              .Field("conditionType", &SpawnCondition::conditionType)
                              .Field("requiredRoom", &SpawnCondition::requiredRoom)
                              .Field("requiredUnit", &SpawnCondition::requiredUnit);
    return s;
}

const RecordSchema<BattleItemArgs>& BattleItemArgs::Schema() {
    static const auto s = RecordSchema<BattleItemArgs>()
                              .Field("itemId", &BattleItemArgs::itemId)
                              .Field("itemName", &BattleItemArgs::itemName)
                              .Field("itemDescription", &BattleItemArgs::itemDescription)
                              .Field("itemIcon", &BattleItemArgs::itemIcon)
                              .Field("spawnConditions", &BattleItemArgs::spawnConditions)
                              .Field("itemType", &BattleItemArgs::itemType)
                              .Field("specialType", &BattleItemArgs::specialType)
                              .Field("specialValue", &BattleItemArgs::specialValue)
                              .Field("unitBuffType", &BattleItemArgs::unitBuffType)
                              .Field("targetPawnType", &BattleItemArgs::targetPawnType)
                              .Field("affectRangeUnits", &BattleItemArgs::affectRangeUnits)
                              .Field("buffProperty", &BattleItemArgs::buffProperty)
                              .Field("buffValue", &BattleItemArgs::buffValue)
                              .Field("unitEnemyBuffType", &BattleItemArgs::unitEnemyBuffType)
                              .Field("enemyPawnType", &BattleItemArgs::enemyPawnType)
                              .Field("affectEnemyRangeUnits", &BattleItemArgs::affectEnemyRangeUnits)
                              .Field("debuffProperty", &BattleItemArgs::debuffProperty)
                              .Field("debuffValue", &BattleItemArgs::debuffValue);
    return s;
}

const RecordSchema<AllBattleItem>& AllBattleItem::Schema() {
    static const auto s = RecordSchema<AllBattleItem>().Field("listBattleItem", &AllBattleItem::listBattleItem);
    return s;
}

void AllBattleItem::Init() {
    // Clearing first lets Init run again after the list changes, without the old entries counting
    // as repeats.
    dictBattleItem.clear();
    // List and index share the same records, so an edit through one shows in the other. The key is
    // a copy, though: changing an itemName later leaves the item under its old key until Init runs
    // again.
    for (const auto& item : listBattleItem) {
        // emplace refuses a key that is already there. With names a, b, a the third item throws,
        // and the index is left holding a and b.
        if (!dictBattleItem.emplace(item->itemName, item).second)
            throw std::runtime_error("battle item name repeats: " + item->itemName);
    }
}
