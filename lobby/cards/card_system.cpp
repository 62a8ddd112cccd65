/*
 * Keeps the player's card collection: it lists the units, shows one in detail, and equips, levels,
 * evolves and unlocks them. Equipping, levelling with coins, evolving and finding work on the card
 * chosen by the last OnSelectCard. Changes are made to the records in memory, then saved, then
 * shown by sending fresh payloads as events. Evolving and unlocking are coroutines that open their
 * page first and change the collection afterwards, so they test again what may have changed in
 * between.
 */
#include "lobby/cards/card_system.h"

#include <algorithm>
#include <string_view>

#include "core/data/award_info.h"
#include "core/data/game_data.h"
#include "core/data/item_data.h"
#include "core/events/event_manager.h"
#include "core/locale/localization.h"
#include "core/rules/growth_formula.h"
#include "core/save/game_saver.h"
#include "core/save/user_save_data.h"
#include "core/save/user_unit_data.h"
#include "engine/core/log.h"
#include "engine/core/owner_scope.h"
#include "lobby/cards/card_events.h"
#include "lobby/cards/evolve_events.h"
#include "lobby/unlock/ui_unlock.h"
#include "lobby/unlock/unlock_events.h"
#include "meta/audio/audio_helper.h"
#include "meta/items/item_system.h"
#include "meta/tips/tip_manager.h"
#include "ui/shell/footer_control.h"
#include "ui/shell/footer_tabs.h"
#include "ui/shell/home_navigation.h"
#include "ui/shell/home_page_opener.h"
#include "ui/shell/ui_footer.h"
#include "ui/shell/ui_main.h"
#include "ui/widgets/dynamic_control.h"

// As string_view the names are compared by their characters, at compile time.
static_assert(std::string_view(CardSystem::kPageName) == DynamicTargetNames::CARD_PAGE,
              "new cards fly to the card page's tab");

namespace {

// Null means that no save is loaded. Otherwise the dictionary and the list are created if missing,
// so callers can use both without a test of their own. The save owns the result; fetch it again
// after a wait and do not keep it.
UserUnitData* Units() {
    const auto& save = GameData::userData;
    if (!save || !save->userUnit) return nullptr;
    if (!save->userUnit->unitDict) save->userUnit->unitDict = std::make_shared<UserUnitDict>();
    if (!save->userUnit->selectList) save->userUnit->selectList = std::make_shared<std::vector<std::string>>();
    return save->userUnit.get();
}

// Owning a unit means having an entry in the dictionary, whatever its level. Without a save
// nothing is owned.
bool Owned(const std::string& unitName) {
    UserUnitData* units = Units();
    return units && units->unitDict->contains(unitName);
}

// Without a save the caller gets a new record that is stored nowhere: it can be read without a
// null test, but a change to it is lost.
std::shared_ptr<UserUnit> Record(const std::string& unitName) {
    if (UserUnitData* units = Units()) return units->OnGetUnit(unitName);
    return std::make_shared<UserUnit>(unitName, 0);
}

std::shared_ptr<UnitArgs> Row(const std::string& unitName) {
    auto it = GameData::AllUnit().find(unitName);
    return it == GameData::AllUnit().end() ? nullptr : it->second;
}

// Without an item system the balance counts as 0, so a level-up that costs anything is not marked
// as affordable.
int Coins() {
    ItemSystem* items = ItemSystem::Instance();
    return items ? items->GetItemNum(ItemNames::COIN) : 0;
}

// When there is no saver, the change stays in memory and only the writing is skipped.
void Save() {
    if (GameSaver* saver = GameSaver::Instance())
        saver->OnSave();
    else
        engine::Log::Warning("GameSaver does not exist; the collection change is not written");
}

void Tip(const char* key) { TipManager::Show(Localization::Get(key)); }

// The lobby shows the next unit to unlock: it redraws on this.
void RefreshLobby() { EventManager::TriggerEvent<UIArgs>(CardEvents::EVENT_CARD_UNLOCK_DONE, nullptr); }

}  // namespace

void CardSystem::RegisterFooterTab() {
    FooterTab tab;
    tab.page = kPageName;
    tab.order = 40;
    tab.titleKey = kTitleKey;
    tab.icon = "icon_tab_card";
    tab.badge = UIFooter::kUnitRedDot;
    // The system is looked up at each query, so the tab holds no pointer to it and shows no badge
    // while it does not exist.
    tab.badgeQuery = [] {
        CardSystem* cards = Instance();
        return cards && cards->IsUnitRedShow();
    };
    tab.dynamicTarget = DynamicTargetType::Card;
    FooterTabs::Register(std::move(tab));
}

engine::Task<> CardSystem::Init() {
    // The opener is kept outside this object and may be called after it is gone; the tested
    // reference makes that call do nothing.
    engine::Ref<CardSystem> self = this;
    HomePageOpener::Register(kPageName, [self] {
        if (self) self->Open();
    });
    co_await UIMain::Require().CreateModeSubPage(kPageName, UIMain::kHomeMode);
}

void CardSystem::Open() {
    HomeNavigation::OnOpen(kPageName);
    OnRefresh();
    FooterControl::OnShow();
    FooterControl::OnSelect(kPageName);
}

void CardSystem::Close() { FooterControl::OnShow(); }

// Sends one cell for each of the player's units, owned or not. The payload lives on the stack, as
// with the other events here, so a listener may use the pointer only during the call.
void CardSystem::OnRefresh() {
    // Read once, so all the cells are judged against the same balance.
    int coins = Coins();
    CardListArgs args;
    for (const auto& [name, row] : GameData::AllUnit()) {
        if (!row || row->unitType != UnitType::My) continue;
        std::shared_ptr<UserUnit> record = Record(row->unitName);
        bool owned = Owned(row->unitName);
        CardSlotInfo slot;
        slot.unitName = row->unitName;
        slot.unitDisplayName = row->unitDisplayName;
        slot.rarity = row->rarity;
        slot.race = row->race;
        slot.level = record->level;
        slot.stage = record->stage;
        slot.exp = record->exp;
        slot.needExp = GrowthFormula::GetExpByLevel(record->level);
        slot.isLock = !owned;
        slot.isSelcet = selectedUnitArgs && selectedUnitArgs->unitName == row->unitName;
        // The pin marks a level-up the player can pay for now: at a cost of 200, 250 coins show it
        // and 150 do not. Locked cards and cards at their highest level never have it.
        slot.isPinShow = owned && record->level < row->maxLevel &&
                         coins >= GrowthFormula::GetCostByLevel(row->costUpgrade, record->level);
        // A stage up to 3 can still rise, so 4 is the last. OnUpgradeStage and EvolveRoutine
        // refuse by the same test.
        slot.isMaxLevel = record->stage > 3;
        args.listCardSlotArgs.push_back(std::move(slot));
    }
    args.isOpenUnit = isOpenUnit;
    EventManager::TriggerEvent(CardEvents::EVENT_UNITCARD_OPEN, &args);
}

void CardSystem::OnOpenUnit() {
    // The choice is remembered, so later refreshes, such as the one after equipping, stay on the
    // same list.
    isOpenUnit = true;
    OnRefresh();
}

void CardSystem::OnOpenTower() {
    isOpenUnit = false;
    OnRefresh();
}

// Stores the table row and the record that the later actions use, then sends the detail built from
// both. An unknown name leaves the earlier selection as it was.
void CardSystem::OnSelectCard(const std::string& unitName) {
    std::shared_ptr<UnitArgs> row = Row(unitName);
    if (!row) {
        engine::Log::Warning("card '{}' is not in the unit table: nothing selected", unitName);
        return;
    }
    selectedUnitArgs = row;
    selectedUnitData = Record(unitName);
    const UserUnit& record = *selectedUnitData;
    CardSelectArgs args;
    CardInfoArgs& info = args.cardInfoArgs;
    info.unitName = unitName;
    info.unitDisplayName = row->unitDisplayName;
    info.unitDesc = row->unitDesc;
    info.unlockLevel = row->unlockLevel;
    info.pawnType = row->pawnType;
    info.rarity = row->rarity;
    info.race = row->race;
    info.maxHealth = row->maxHealth;
    info.attack = row->attack;
    info.baseMoveSpeed = row->baseMoveSpeed;
    info.attackSpeed = row->attackSpeed;
    info.range = row->range;
    info.baseNum = row->baseNum;
    info.level = record.level;
    info.stage = record.stage;
    info.exp = record.exp;
    info.needExp = GrowthFormula::GetExpByLevel(record.stage);
    info.isLock = !Owned(unitName);
    // This pin goes by experience, which OnUpgradeCard spends; the list's pin goes by coins, which
    // OnUpgradeUnit spends.
    info.isPinShow = record.level < row->maxLevel && record.exp >= GrowthFormula::GetExpByLevel(record.level);
    info.isMaxLevel = record.level >= row->maxLevel;
    info.cost = GrowthFormula::GetCostByLevel(row->costUpgrade, record.level);
    info.isMaxStage = record.stage > 3;
    UserUnitData* units = Units();
    info.isEquip =
        units && std::find(units->selectList->begin(), units->selectList->end(), unitName) != units->selectList->end();
    EventManager::TriggerEvent(CardEvents::EVENT_CARD_SELECT_CARD, &args);
}

// Selecting the same card again rebuilds the detail from its current record, which is how a change
// of level or stage reaches the page.
void CardSystem::OnRefreshInfo() {
    if (selectedUnitArgs) OnSelectCard(selectedUnitArgs->unitName);
}

void CardSystem::OnSelectEquipMode() {
    CardListArgs args;
    args.isMode = true;
    EventManager::TriggerEvent(CardEvents::EVENT_CARD_EQUIP_UNIT, &args);
}

// Replaces the name in an existing slot and never adds one: with 5 slots, the valid indexes are 0
// to 4.
void CardSystem::OnEquipUnit(int index) {
    UserUnitData* units = Units();
    if (!units || !selectedUnitArgs) {
        engine::Log::Warning("no card is selected: nothing to equip");
        return;
    }
    // The negative test has to come before the cast to size_t, which would turn -1 into a huge
    // index.
    if (index < 0 || index >= static_cast<int>(units->selectList->size())) {
        engine::Log::Warning("equip slot {} does not exist ({} slots): nothing equipped", index,
                             units->selectList->size());
        return;
    }
    (*units->selectList)[static_cast<size_t>(index)] = selectedUnitArgs->unitName;
    Save();
    OnRefresh();
}

// The level rises in the callback given to UseItem and not in this method, so a return from here
// does not mean that the card has levelled.
void CardSystem::OnUpgradeUnit(std::function<void()> callback) {
    if (!selectedUnitArgs || !selectedUnitData) {
        engine::Log::Warning("no card is selected: nothing to level up");
        return;
    }
    if (!Owned(selectedUnitArgs->unitName)) {
        // A locked card's record is detached from the save: coins spent on it would buy nothing.
        engine::Log::Warning("card '{}' is not owned: it cannot be levelled", selectedUnitArgs->unitName);
        return;
    }
    if (selectedUnitData->level >= selectedUnitArgs->maxLevel) {
        Tip(CardTexts::TIP_MAX_LEVEL);
        return;
    }
    ItemSystem* items = ItemSystem::Instance();
    if (!items) {
        engine::Log::Warning("ItemSystem does not exist; the level-up is not paid");
        return;
    }
    int cost = GrowthFormula::GetCostByLevel(selectedUnitArgs->costUpgrade, selectedUnitData->level);
    engine::Ref<CardSystem> self = this;
    // The callback holds the record itself, because another card may be selected by the time it
    // runs. Only the redraw needs this system, so only that step tests whether it still exists.
    std::shared_ptr<UserUnit> record = selectedUnitData;
    items->UseItem(ItemNames::COIN, cost, [self, record, callback = std::move(callback)] {
        record->level += 1;
        Save();
        if (self) self->OnRefreshInfo();
        if (callback) callback();
    });
}

// Pays with the card's own experience and keeps the rest: with 70 points and a need of 50, the
// card gains a level and 20 points remain.
void CardSystem::OnUpgradeCard(const std::shared_ptr<UserUnit>& unitData) {
    if (!unitData) return;
    int need = GrowthFormula::GetExpByLevel(unitData->level);
    if (unitData->exp < need) {
        Tip(CardTexts::TIP_LACK_EXP);
        return;
    }
    std::shared_ptr<UnitArgs> row = Row(unitData->unitName);
    if (row && unitData->level >= row->maxLevel) {
        Tip(CardTexts::TIP_MAX_LEVEL);
        return;
    }
    unitData->exp -= need;
    unitData->level += 1;
    Save();
    AudioHelper::PlaySFX(kUpgradeSfx);
    OnRefreshInfo();
    // The tab's badge depends on the units' levels, so the footer is refreshed as well.
    FooterControl::OnRefresh();
}

void CardSystem::OnUpgradeStage(const std::shared_ptr<UserUnit>& unitData) {
    if (!unitData) return;
    if (unitData->stage > 3) {
        Tip(CardTexts::TIP_MAX_STAGE);
        return;
    }
    // The step is tested and paid with the same amount, so the experience never drops below 0.
    int price = GrowthFormula::GetExpByLevel(unitData->level);
    if (unitData->exp < price) {
        Tip(CardTexts::TIP_LACK_EXP);
        return;
    }
    unitData->exp -= price;
    unitData->stage += 1;
    Save();
    OnRefreshInfo();
}

// Starts the routine without waiting for it, so the stage may still be the old one when this
// returns.
void CardSystem::OnEvolveUnit() {
    engine::TaskOwnerScope scope(this);
    EvolveRoutine().Forget();
}

engine::Task<> CardSystem::EvolveRoutine() {
    // Holding the record fixes which card evolves, even if another is selected while the page
    // opens.
    std::shared_ptr<UserUnit> record = selectedUnitData;
    if (!record || !selectedUnitArgs) co_return;
    // Tested before the page opens and again after, when a second tap may already have taken the step.
    auto refused = [record] {
        if (record->stage > 3) {
            Tip(CardTexts::TIP_MAX_STAGE);
            return true;
        }
        if (record->exp < GrowthFormula::GetExpByLevel(record->level)) {
            Tip(CardTexts::TIP_LACK_EXP);
            return true;
        }
        return false;
    };
    if (refused()) co_return;
    engine::Ref<CardSystem> self = this;
    // Without a UIMain no page opens, but the step is still taken.
    if (UIMain* ui = UIMain::Instance()) co_await ui->OpenUI(kEvolvePageName, UIPageType::Normal);
    // The wait may have outlived this system, so that is tested before anything else.
    if (!self || refused()) co_return;
    EvolveArgs args;
    // Filled in before the step, while the record still holds the old stage: from stage 2 the page
    // receives 2 and 3.
    args.oldUnitName = args.newUnitName = record->unitName;
    args.oldUnitStage = record->stage;
    args.newUnitStage = record->stage + 1;
    EventManager::TriggerEvent(EvolveEvents::EVENT_EVOLVE_REFRESH_UI, &args);
    // Nothing is awaited since the second test, so the experience it found sufficient is what gets
    // spent here.
    record->exp -= GrowthFormula::GetExpByLevel(record->level);
    record->stage += 1;
    Save();
    OnRefreshInfo();
}

bool CardSystem::IsUnitUnlocked(const std::string& unitName) const { return Owned(unitName); }

// When no row matches, because the unit is unknown, already owned or not one of the player's, the
// lobby event is still sent, so whoever waits for it is not left waiting.
void CardSystem::UnlockUnit(const std::string& unitName, bool isshow) {
    std::vector<std::shared_ptr<UnitArgs>> rows;
    // The match is on the row's unitName and not on the table's key, so the whole table is
    // searched.
    for (const auto& [name, row] : GameData::AllUnit())
        if (row && row->unitType == UnitType::My && row->unitName == unitName && !Owned(row->unitName))
            rows.push_back(row);
    if (rows.empty()) {
        RefreshLobby();
        return;
    }
    // While the page opens the unit is not owned yet, so the test above would let a second request
    // through. It is dropped here, and the running routine sends the lobby event for both.
    if (std::find(unlocking_.begin(), unlocking_.end(), unitName) != unlocking_.end()) return;
    unlocking_.push_back(unitName);
    engine::TaskOwnerScope scope(this);
    UnlockRoutine(std::move(rows), isshow).Forget();
}

// The rows are taken by value because the coroutine outlives the call that started it; a reference
// could dangle after the wait. There must be at least one row, since the first gives the name, and
// UnlockUnit sees to that.
engine::Task<> CardSystem::UnlockRoutine(std::vector<std::shared_ptr<UnitArgs>> rows, bool isshow) {
    engine::Ref<CardSystem> self = this;
    std::string unitName = rows.front()->unitName;
    if (UIMain* ui = UIMain::Instance())
        co_await ui->OpenUI(UIUnlock::kPageName, UIPageType::Normal);
    else
        engine::Log::Warning("UIMain does not exist; the unit is unlocked without its page");
    if (!self) co_return;
    // From here to the unlock nothing is awaited. Leaving the name in the list would block later
    // requests for this unit.
    std::erase(unlocking_, unitName);
    UnlockArgs args;
    args.listUnitArgs = rows;
    args.showHeader = args.showFooter = isshow;
    EventManager::TriggerEvent(UnlockEvents::EVENT_UNLOCK_REFRESH_UI, &args);
    OnUnlockUnit(rows);
    // Last, because the lobby redraws from what is owned and must find the new units there.
    RefreshLobby();
}

// Units already owned are skipped, so a fresh record never overwrites one with progress. The save
// is written once, after the whole batch.
void CardSystem::OnUnlockUnit(const std::vector<std::shared_ptr<UnitArgs>>& listUnitArgs) {
    UserUnitData* units = Units();
    if (!units) {
        engine::Log::Warning("no save is loaded: no unit unlocked");
        return;
    }
    for (const auto& row : listUnitArgs) {
        if (!row || units->unitDict->contains(row->unitName)) continue;
        (*units->unitDict)[row->unitName] = std::make_shared<UserUnit>(row->unitName, 1);
        engine::Log::Info("unit '{}' unlocked", row->unitName);
    }
    Save();
}

// Gives the first match in table order, which need not be the one with the lowest unlock level. At
// level 3 a unit with unlockLevel 3 qualifies and one with 4 does not. When nothing is found, the
// name is emptied.
bool CardSystem::IsUnlockUnit(int level, std::string& unlockUnit) const {
    for (const auto& [name, row] : GameData::AllUnit()) {
        if (!row || row->unitType != UnitType::My || Owned(row->unitName) || row->unlockLevel > level) continue;
        unlockUnit = row->unitName;
        return true;
    }
    unlockUnit.clear();
    return false;
}

void CardSystem::OnUnlockNextUnit() {
    UserUnitData* units = Units();
    if (!units) return;
    const auto& table = GameData::AllUnit();
    // Walks the table from its end and adds at most one unit, the first that is not in the
    // collection.
    for (auto it = table.rbegin(); it != table.rend(); ++it) {
        const auto& row = it->second;
        if (!row || units->unitDict->contains(row->unitName)) continue;
        (*units->unitDict)[row->unitName] = std::make_shared<UserUnit>(row->unitName, 1);
        return;
    }
}

// Goes straight to OnUnlockUnit, so no unlock page opens.
void CardSystem::DebugUnlockAllWeapon() {
    std::vector<std::shared_ptr<UnitArgs>> rows;
    for (const auto& [name, row] : GameData::AllUnit())
        if (row && row->unitType == UnitType::My && !Owned(row->unitName)) rows.push_back(row);
    OnUnlockUnit(rows);
}

// The same test as the list's pin, but over the owned records; one affordable level-up is enough
// to light the badge.
bool CardSystem::IsUnitRedShow() const {
    UserUnitData* units = Units();
    if (!units) return false;
    int coins = Coins();
    for (const auto& [name, unit] : *units->unitDict) {
        if (!unit) continue;
        std::shared_ptr<UnitArgs> row = Row(unit->unitName);
        if (!row || row->unitType != UnitType::My) continue;
        if (unit->level < row->maxLevel && coins >= GrowthFormula::GetCostByLevel(row->costUpgrade, unit->level))
            return true;
    }
    return false;
}

bool CardSystem::RedShow() const {
    (void)Coins();
    return false;
}

// Searches the awards of ranks 1 and 2 only. For a card awarded at another rank the answer is
// false, and OnFind then sends the request to the talents.
bool CardSystem::IsAwardUnit(const std::string& unitName) {
    for (int rank : {1, 2}) {
        auto it = GameData::AllAward().find(rank);
        if (it == GameData::AllAward().end()) continue;
        for (const AwardInfo& award : it->second)
            if (award.awardType == AwardType::UnlockCard && award.name == unitName) return true;
    }
    return false;
}

void CardSystem::OnFind() {
    if (!selectedUnitArgs) {
        engine::Log::Warning("no card is selected: nothing to find");
        return;
    }
    // The award page and the talents sit above the cards: they hear the request.
    if (IsAwardUnit(selectedUnitArgs->unitName)) {
        EventManager::TriggerEvent<UIArgs>(CardEvents::EVENT_CARD_FIND_AWARD, nullptr);
        return;
    }
    CardSelectArgs args;
    args.unitArgs = selectedUnitArgs;
    args.unitData = selectedUnitData;
    // Only the name is filled in; the other detail fields keep their defaults, so a listener
    // should read the rest from unitArgs and unitData.
    args.cardInfoArgs.unitName = selectedUnitArgs->unitName;
    EventManager::TriggerEvent(CardEvents::EVENT_CARD_FIND_TALENT, &args);
}
