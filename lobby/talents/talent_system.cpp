/*
 * Runs the talent track: the save holds one number, the count of bought talents, and the next
 * purchase, its cost, the footer badge and the summed bonuses are worked out from it. Init hooks
 * the service into battles and the home page, creates the page and then has it build its rows. A
 * purchase goes through ItemSystem, whose callback raises the level, saves, rebuilds the bonuses
 * and then raises the refresh event, in that order. The page is reached only through events, so
 * this code holds no pointer to it.
 */
#include "lobby/talents/talent_system.h"

#include <algorithm>
#include <string>

#include "battle/run/battle_links.h"
#include "core/data/game_data.h"
#include "core/data/item_data.h"
#include "core/data/talent_data.h"
#include "core/events/event_manager.h"
#include "core/rules/growth_formula.h"
#include "core/save/game_saver.h"
#include "core/save/user_save_data.h"
#include "engine/core/log.h"
#include "lobby/cards/card_events.h"
#include "lobby/cards/card_system.h"
#include "lobby/talents/talent_events.h"
#include "meta/audio/audio_helper.h"
#include "meta/items/item_system.h"
#include "ui/shell/footer_control.h"
#include "ui/shell/footer_tabs.h"
#include "ui/shell/home_navigation.h"
#include "ui/shell/home_page_opener.h"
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
        // The service is looked up on each query instead of being captured, so the tab can be
        // registered before the service exists; until then the badge stays off.
        TalentSystem* talents = Instance();
        return talents && talents->IsTalentRedShow();
    };
    FooterTabs::Register(std::move(tab));
}

// Gives 0 without a loaded save, the same as for a player who has bought nothing. Code that writes
// the level therefore has to test the save itself, as OnActionTalent does.
int TalentSystem::TalentLevel() {
    const auto& save = GameData::userData;
    return save && save->userTalent ? save->userTalent->talentLevel : 0;
}

int TalentSystem::TalentCount() { return static_cast<int>(GameData::AllTalent().size()); }

int TalentSystem::CostOf(int level) { return GrowthFormula::GetTalentCostByLevel(level); }

// The list shows the last talent first, so talent i lies at count - 1 - i, and the result is a few
// rows above the target. With 1000 talents, jumpLevel 7 gives j = 11 and row 989, three above
// talent 7 at row 992. With jumpLevel 0 and 7 bought, j = 10 gives row 990, two above it.
int TalentSystem::JumpDataIndex(int jumpLevel, int talentLevel, int count) {
    // Worked out in 64 bits: a level near the 32-bit limit must not wrap into a valid index.
    int64_t j = jumpLevel >= 1 ? int64_t{jumpLevel} + 4 : int64_t{talentLevel} + 3;
    // Near the end of the track j is cut to count, which gives row 0, the top of the list. The
    // inner max keeps the upper bound from falling below the lower one, which std::clamp does not
    // allow.
    j = std::clamp<int64_t>(j, 0, std::max(count, 0));
    return static_cast<int>(count - j);
}

engine::Task<> TalentSystem::Init() {
    engine::Ref<TalentSystem> self = this;
    // A battle run takes its bonuses from here.
    BattleLinks::SetTalentBuff([] {
        TalentSystem* talents = Instance();
        return talents ? talents->GetTalentBuff() : nullptr;
    });
    HomePageOpener::Register(kPageName, [self] {
        if (self) self->Open();
    });
    // The sum of the save just read: the lobby shows it before any battle or purchase rebuilds it.
    GetTalentBuff();
    // The page has to exist before the init event is raised, or nothing would be there to build
    // the rows. The service may be destroyed during the wait, so self is tested before going on.
    co_await UIMain::Require().CreateModeSubPage(kPageName, UIMain::kHomeMode);
    if (!self) co_return;
    TalentPageArgs args;
    args.isJump = false;
    EventManager::TriggerEvent(TalentEvents::EVENT_TALENT_INIT_UI, &args);
}

void TalentSystem::Open() {
    GetTalentBuff();
    HomeNavigation::OnOpen(kPageName);
    OnRefresh(true);
    FooterControl::OnShow();
    FooterControl::OnSelect(kPageName);
}

// A jumpLevel of 0 stands for the player's next talent. Open asks for the jump; a purchase passes
// false, so the list stays where the player left it.
void TalentSystem::OnRefresh(bool isJump) {
    TalentPageArgs args;
    args.isJump = isJump;
    args.jumpLevel = 0;
    EventManager::TriggerEvent(TalentEvents::EVENT_TALENT_REFRESH_UI, &args);
}

// Whatever could make the purchase pointless, such as a finished track or a save that is not
// loaded, is ruled out before UseItem is called, so no coins are spent for nothing.
void TalentSystem::OnActionTalent() {
    const int level = TalentLevel();
    auto row = GameData::AllTalent().find(std::to_string(level));
    if (row == GameData::AllTalent().end() || !row->second) {
        engine::Log::Warning("every talent is bought ({}): there is none to buy", level);
        return;
    }
    if (!GameData::userData || !GameData::userData->userTalent) {
        engine::Log::Error("no save is loaded: the talent cannot be bought");
        return;
    }
    ItemSystem* items = ItemSystem::Instance();
    if (!items) {
        engine::Log::Warning("ItemSystem does not exist: the talent cannot be paid");
        return;
    }
    // The callback keeps its own share of the row, which stays valid however late it runs.
    std::shared_ptr<const TalentData> talent = row->second;
    engine::Ref<TalentSystem> self = this;
    items->UseItem(
        ItemNames::COIN, CostOf(level),
        [self, talent, level] {
            if (talent->type == TalentType::Unlock_Card) {
                if (CardSystem* cards = CardSystem::Instance())
                    cards->UnlockUnit(talent->targetName, true);
                else
                    engine::Log::Warning("CardSystem does not exist: talent {} unlocks nothing", level);
            }
            // The level is set from the captured value instead of being incremented, so running
            // the callback twice for one purchase could not skip a talent. It is set before OnSave
            // so that the write includes it.
            if (GameData::userData && GameData::userData->userTalent)
                GameData::userData->userTalent->talentLevel = level + 1;
            if (GameSaver* saver = GameSaver::Instance())
                saver->OnSave();
            else
                engine::Log::Warning("GameSaver does not exist; the talent is not written");
            AudioHelper::PlaySFX(kTalentSfx);
            // Tested only here because the coins are already paid: the unlock, the new level and
            // the save must go through even if the service is gone.
            if (!self) return;
            // Rebuilt before the refresh event, so that a listener reading talentBuff finds the
            // new talent included.
            self->GetTalentBuff();
            self->OnRefresh(false);
            FooterControl::OnRefresh();
        },
        {}, ItemTexts::TIP_LACK_ITEM);
}

void TalentSystem::Awake() {
    EventManager::StartListening<CardSelectArgs>(CardEvents::EVENT_CARD_FIND_TALENT, this, &TalentSystem::OnCardFind);
}

void TalentSystem::OnDestroy() {
    EventManager::StopListening<CardSelectArgs>(CardEvents::EVENT_CARD_FIND_TALENT, this, &TalentSystem::OnCardFind);
}

void TalentSystem::OnCardFind(CardSelectArgs* args) {
    if (args && args->unitArgs) JumpToName(args->unitArgs->unitName);
}

void TalentSystem::JumpToName(const std::string& name) {
    HomeNavigation::OnOpen(kPageName);
    FooterControl::OnShow();
    FooterControl::OnSelect(kPageName);
    const int count = TalentCount();
    // Looking the rows up by number finds the lowest matching index, whatever order the table
    // itself keeps. If no talent has that target, the page is still selected but no refresh is
    // raised.
    for (int i = 0; i < count; ++i) {
        auto it = GameData::AllTalent().find(std::to_string(i));
        if (it == GameData::AllTalent().end() || !it->second || it->second->targetName != name) continue;
        TalentPageArgs args;
        args.isJump = true;
        args.jumpLevel = i;
        EventManager::TriggerEvent(TalentEvents::EVENT_TALENT_REFRESH_UI, &args);
        return;
    }
}

bool TalentSystem::IsTalentRedShow() const {
    // With the whole track bought there is nothing to buy: the saturated cost of a talent past the end must
    // not light the badge for a purse at the 32-bit limit.
    if (TalentLevel() >= TalentCount()) return false;
    ItemSystem* items = ItemSystem::Instance();
    int coins = items ? items->GetItemNum(ItemNames::COIN) : 0;
    return coins >= CostOf(TalentLevel());
}

// Sums the whole track anew into a fresh object, so repeated calls cannot count a talent twice,
// and a holder of an earlier result keeps its values unchanged. With 3 talents bought, rows 0, 1
// and 2 are added.
std::shared_ptr<TalentBuff> TalentSystem::GetTalentBuff() {
    auto buff = std::make_shared<TalentBuff>();
    const auto& table = GameData::AllTalent();
    // The save's level is clamped into the track when read; the table's end bounds the walk all the same.
    const int learnt = std::min(TalentLevel(), TalentCount());
    for (int i = 0; i < learnt; ++i) {
        auto it = table.find(std::to_string(i));
        if (it == table.end() || !it->second) continue;
        const TalentData& t = *it->second;
        float v = static_cast<float>(t.data);
        switch (t.type) {
            case TalentType::Add_Base_Atk:
                buff->baseAttack += v;
                break;
            case TalentType::Add_Base_Hp:
                buff->baseHp += v;
                break;
            case TalentType::Add_Unit_Atk:
                buff->unitAttack += v;
                break;
            case TalentType::Add_Unit_Hp:
                buff->unitHp += v;
                break;
            case TalentType::Add_Tower_Atk:
                buff->towerAttack += v;
                break;
            case TalentType::Add_Tower_Hp:
                buff->towerHp += v;
                break;
            case TalentType::Add_Miner_Speed:
                buff->minerSpeed += v;
                break;
            // Adds no number: the card was unlocked at the purchase. A new talent type that
            // carries a bonus needs its own case in this switch, or its value is silently left out
            // of the sum.
            case TalentType::Unlock_Card:
                break;
        }
    }
    talentBuff = buff;
    return buff;
}
