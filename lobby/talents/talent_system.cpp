#include "lobby/talents/talent_system.h"

#include <string>

#include "battle/run/battle_links.h"
#include "core/data/game_data.h"
#include "core/data/item_data.h"
#include "core/rules/growth_formula.h"
#include "meta/items/item_system.h"
#include "ui/shell/footer_tabs.h"
#include "ui/shell/ui_footer.h"
#include "ui/shell/ui_main.h"

void TalentSystem::RegisterFooterTab() {
    FooterTab tab;
    tab.page = kPageName;
    tab.order = 20;
    tab.titleKey = kTitleKey;
    tab.icon = "icon_tab_talent";
    tab.badge = UIFooter::kTalentRedDot;
    tab.badgeQuery = [] {
        TalentSystem* talents = Instance();
        return talents && talents->IsTalentRedShow();
    };
    FooterTabs::Register(std::move(tab));
}

engine::Task<> TalentSystem::Init() {
    // A battle run takes its bonuses from here.
    BattleLinks::SetTalentBuff([] {
        TalentSystem* talents = Instance();
        return talents ? talents->GetTalentBuff() : nullptr;
    });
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

std::shared_ptr<TalentBuff> TalentSystem::GetTalentBuff() {
    auto buff = std::make_shared<TalentBuff>();
    int learnt = GameData::userData && GameData::userData->userTalent ? GameData::userData->userTalent->talentLevel : 0;
    const auto& table = GameData::AllTalent();
    for (int i = 0; i < learnt; ++i) {
        auto it = table.find(std::to_string(i));
        if (it == table.end() || !it->second) continue;
        const TalentData& t = *it->second;
        float v = static_cast<float>(t.data);
        switch (t.type) {
            case TalentType::Add_Base_Atk: buff->baseAttack += v; break;
            case TalentType::Add_Base_Hp: buff->baseHp += v; break;
            case TalentType::Add_Unit_Atk: buff->unitAttack += v; break;
            case TalentType::Add_Unit_Hp: buff->unitHp += v; break;
            case TalentType::Add_Tower_Atk: buff->towerAttack += v; break;
            case TalentType::Add_Tower_Hp: buff->towerHp += v; break;
            case TalentType::Add_Miner_Speed: buff->minerSpeed += v; break;
            case TalentType::Unlock_Card: break;
        }
    }
    talentBuff = buff;
    return buff;
}
