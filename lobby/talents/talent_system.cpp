#include "lobby/talents/talent_system.h"

#include "core/data/game_data.h"
#include "core/data/item_data.h"
#include "core/rules/growth_formula.h"
#include "ui/items/item_system.h"
#include "ui/shell/ui_main.h"

engine::Task<> TalentSystem::Init() {
    co_await UIMain::Require().CreateModeSubPage(kPageName, UIMain::kHomeMode);
    // TODO(talents): then EVENT_TALENT_INIT_UI with a new TalentPageArgs.
}

bool TalentSystem::IsTalentRedShow() const {
    const auto& save = GameData::userData;
    int level = save && save->userTalent ? save->userTalent->talentLevel : 0;
    ItemSystem* items = ItemSystem::Instance();
    int coins = items ? items->GetItemNum(ItemNames::COIN) : 0;
    return coins >= GrowthFormula::GetTalentCostByLevel(level);
}
