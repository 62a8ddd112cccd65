#include "lobby/cards/card_system.h"

#include "core/data/game_data.h"
#include "core/data/item_data.h"
#include "core/rules/growth_formula.h"
#include "ui/items/item_system.h"
#include "ui/shell/ui_main.h"

engine::Task<> CardSystem::Init() { co_await UIMain::Require().CreateModeSubPage(kPageName, UIMain::kHomeMode); }

bool CardSystem::IsUnitRedShow() const {
    const auto& save = GameData::userData;
    if (!save || !save->userUnit || !save->userUnit->unitDict) return false;
    ItemSystem* items = ItemSystem::Instance();
    int coins = items ? items->GetItemNum(ItemNames::COIN) : 0;
    for (const auto& [name, unit] : *save->userUnit->unitDict) {
        if (!unit) continue;
        auto row = GameData::AllUnit().find(unit->unitName);
        if (row == GameData::AllUnit().end() || !row->second || row->second->unitType != UnitType::My) continue;
        if (unit->level < row->second->maxLevel &&
            coins >= GrowthFormula::GetCostByLevel(row->second->costUpgrade, unit->level))
            return true;
    }
    return false;
}
