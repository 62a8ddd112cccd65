/*
 * Holds a run's relics and folds them into one summary, published through BattleContext. Both ways
 * of gaining a relic end in LoadData, which empties the summary and walks the whole list again.
 * Unit effects reach only names in the own and enemy select lists, so those lists must be filled
 * before the rebuild, and a later change to them needs another LoadData.
 */
#include "battle/items/battle_item_system.h"

#include <algorithm>

#include "battle/context/battle_context.h"
#include "battle/context/battle_ui_events.h"
#include "core/data/game_data.h"
#include "core/events/event_manager.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace {
// Writes an explicit zero for each listed property, so a unit's map has its entries even when no
// item touches them.
BattleItemBuff::StatMap ZeroStats() {
    BattleItemBuff::StatMap stats;
    for (const auto& entry : EnumInfo<PropertyStats>::entries) stats[entry.value] = 0;
    return stats;
}

// Gives null both for a name that is not in the table and for an entry that holds no row.
const UnitArgs* RowOf(const std::string& unitName) {
    auto it = GameData::AllUnit().find(unitName);
    return it == GameData::AllUnit().end() ? nullptr : it->second.get();
}

bool Qualifies(const UnitArgs& row, UnitBuffType type, PawnType pawnType, bool ranged) {
    switch (type) {
        case UnitBuffType::AllUnits: return true;
        case UnitBuffType::SpecificType: return row.pawnType == pawnType;
        // The flag is compared, not just tested: false selects the units that are not ranged.
        case UnitBuffType::RangeUnits: return row.isRange == ranged;
    }
    return false;
}

/// Adds `value` to `stat` of every unit of `names` (with a row) that the item's target mode takes.
void Apply(BattleItemBuff::UnitMap& map, const std::vector<std::string>& names, UnitBuffType type, PawnType pawnType,
           bool ranged, PropertyStats stat, int value) {
    for (const std::string& name : names) {
        const UnitArgs* row = RowOf(name);
        if (!row) continue;  // a unit without a row takes nothing
        if (!Qualifies(*row, type, pawnType, ranged)) continue;
        // Adds up, so relics on the same stat stack: values of 10 and 5 give 0 + 10 + 5 = 15. A
        // name that stood twice in the list would take the value twice.
        map[name][stat] += value;
    }
}
}  // namespace

// Empties the summary object and keeps it, rather than making a new one.
void BattleItemSystem::Reset() {
    itemList.clear();
    battleItemBuff->Reset();
    BattleContext::battleItemBuff = battleItemBuff;
}

void BattleItemSystem::LoadData() {
    BattleItemBuff& buff = *battleItemBuff;
    // Without this the run values would count old relics again: coin relics of 5 and then 3 would
    // give 5 + 5 + 3 = 13 instead of 8.
    buff.Reset();
    // Both select lists must exist by now, as they are dereferenced directly.
    const auto& own = *BattleContext::MySelectList();
    const auto& enemies = *BattleContext::EnemySelectList();
    for (const std::string& name : own) buff.buffDict[name] = ZeroStats();
    for (const std::string& name : enemies) buff.enemyDebuffDict[name] = ZeroStats();
    // Has to run before the items are applied, because it overwrites the entry. Debuffs walk the
    // enemy list, so the boss's entry stays at zero unless its name is in that list too.
    if (const auto& level = BattleContext::LevelData(); level && !level->bossName.empty())
        buff.enemyDebuffDict[level->bossName] = ZeroStats();
    for (const auto& item : itemList) {
        if (!item) continue;
        switch (item->itemType) {
            case BattleItemType::Special:
                switch (item->specialType) {
                    case SpecialItemType::CoinDrop: buff.coin += item->specialValue; break;
                    case SpecialItemType::CardCount: buff.cardCount += item->specialValue; break;
                    case SpecialItemType::CardRefreshCount: buff.cardRefreshCount += item->specialValue; break;
                    case SpecialItemType::CardRange: buff.cardRange += item->specialValue; break;
                    case SpecialItemType::RewardBonus: break;
                }
                break;
            case BattleItemType::UnitBuff:
                Apply(buff.buffDict, own, item->unitBuffType, item->targetPawnType, item->affectRangeUnits,
                      item->buffProperty, item->buffValue);
                break;
            case BattleItemType::EnemyDebuff:
                // The debuff value is added as it stands, sign included.
                Apply(buff.enemyDebuffDict, enemies, item->unitEnemyBuffType, item->enemyPawnType,
                      item->affectEnemyRangeUnits, item->debuffProperty, item->debuffValue);
                break;
        }
    }
    BattleContext::battleItemBuff = battleItemBuff;
}

void BattleItemSystem::AddItem(const std::string& itemName) {
    const auto& items = GameData::AllBattleItemData().dictBattleItem;
    auto it = items.find(itemName);
    if (it == items.end() || !it->second) {
        engine::Log::Warning("no battle item named '{}'", itemName);
        return;
    }
    // Nothing here tests whether the item is already held: gained twice by name, it is listed
    // twice and counts twice. Only AddRandomItem leaves out held items.
    itemList.push_back(it->second);
    engine::Log::Info("relic '{}' gained ({} held)", itemName, itemList.size());
    LoadData();
}

bool BattleItemSystem::Holds(const std::string& itemName) const {
    return std::any_of(itemList.begin(), itemList.end(),
                       [&](const auto& item) { return item && item->itemName == itemName; });
}

bool BattleItemSystem::CheckSpawnCondition(const SpawnCondition& condition) const {
    switch (condition.conditionType) {
        case ConditionType::SpecificRoom: return condition.requiredRoom == BattleContext::SpecialType();
        case ConditionType::RequireUnitType:
            // One unit of the required type among the own units is enough; names without a row are
            // passed over.
            for (const std::string& name : *BattleContext::MySelectList())
                if (const UnitArgs* row = RowOf(name); row && row->pawnType == condition.requiredUnit) return true;
            return false;
    }
    return true;
}

void BattleItemSystem::AddRandomItem(engine::Vec3 position) {
    std::vector<std::shared_ptr<BattleItemArgs>> candidates;
    for (const auto& [name, item] : GameData::AllBattleItemData().dictBattleItem) {
        // Tests the dictionary key, while Holds compares itemName and AddItem looks up by
        // itemName. Key and itemName must therefore be equal, or a held relic could be drawn
        // again.
        if (!item || Holds(name)) continue;
        // For an empty list all_of is true, so an item without spawn conditions is eligible.
        if (std::all_of(item->spawnConditions.begin(), item->spawnConditions.end(),
                        [this](const SpawnCondition& c) { return CheckSpawnCondition(c); }))
            candidates.push_back(item);
    }
    if (candidates.empty()) {
        engine::Log::Info("item chest: no relic left to grant");
        return;
    }
    std::shared_ptr<BattleItemArgs> item =
        candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    // Done before the event is raised, so handlers already find the rebuilt summary. The relic
    // stays held even if a handler throws.
    AddItem(item->itemName);
    BattleSpecialRoomArgs args;
    args.itemPos = position;
    args.item = item;
    try {
        EventManager::TriggerEvent(BattleUIEvents::EVENT_BATTLE_ROOM_ITEM_ADD, &args);
    } catch (const std::exception& ex) {
        engine::Log::Error("a handler of {} failed: {}", BattleUIEvents::EVENT_BATTLE_ROOM_ITEM_ADD, ex.what());
    }
}
