/*
 * Gathers unit rows and save records, sends them to the tower page as events and spends experience
 * on levels. The event payloads are locals, so a listener must not keep the pointer it gets.
 * selectedUnitArgs links the calls: OnSelectCard sets it, and the detail refresh, the level-up and
 * the talent search read it. Owned records are shared with the save, so a level-up changes the
 * save data directly.
 */
#include "lobby/towers/tower_system.h"

#include <algorithm>

#include "core/data/game_data.h"
#include "core/data/item_data.h"
#include "core/events/event_manager.h"
#include "core/locale/localization.h"
#include "core/rules/growth_formula.h"
#include "core/save/game_saver.h"
#include "core/save/user_save_data.h"
#include "engine/core/log.h"
#include "lobby/cards/card_events.h"
#include "lobby/talents/talent_system.h"
#include "lobby/towers/tower_texts.h"
#include "meta/audio/audio_helper.h"
#include "meta/items/item_system.h"
#include "meta/tips/tip_manager.h"
#include "ui/shell/footer_control.h"
#include "ui/shell/ui_main.h"

namespace {

// Null covers both a missing part of the save and a unit the player does not own; callers treat
// the two alike.
std::shared_ptr<UserUnit> Owned(const std::string& unitName) {
    const auto& save = GameData::userData;
    if (!save || !save->userUnit || !save->userUnit->unitDict) return nullptr;
    auto it = save->userUnit->unitDict->find(unitName);
    return it == save->userUnit->unitDict->end() ? nullptr : it->second;
}

}  // namespace

engine::Task<> TowerSystem::Init() { co_await UIMain::Require().CreateModeSubPage(kPageName, UIMain::kHomeMode); }

void TowerSystem::Open() { TipManager::Show(Localization::Get(TowerTexts::TIP_COMING)); }

void TowerSystem::OnRefresh() {
    CardListArgs args;
    for (const auto& [name, row] : GameData::AllUnit()) {
        if (!row || row->unitType != UnitType::My) continue;
        args.listUnitArgs.push_back(row);
        // The two lists do not run in parallel: of three rows with just the second owned,
        // listUnitData has one record, at index 0. A reader has to match them by unit, not by
        // index.
        if (std::shared_ptr<UserUnit> owned = Owned(name)) args.listUnitData.push_back(owned);
    }
    args.isOpenUnit = isOpenUnit;
    EventManager::TriggerEvent(CardEvents::EVENT_TOWERCARD_OPEN, &args);
}

void TowerSystem::OnOpenUnit() {
    isOpenUnit = true;
    OnRefresh();
}

void TowerSystem::OnOpenTower() {
    isOpenUnit = false;
    OnRefresh();
}

void TowerSystem::SelectMode() {
    CardListArgs args;
    args.isMode = true;
    EventManager::TriggerEvent(CardEvents::EVENT_TOWERCARD_SELECT_MODE, &args);
}

void TowerSystem::OnSelectCard(const std::shared_ptr<UnitArgs>& args) {
    // Kept before the event goes out, so a listener that reads selectedUnitArgs sees the new row.
    // A null row clears the selection and still raises the event, with both fields null.
    selectedUnitArgs = args;
    CardSelectArgs select;
    select.unitArgs = args;
    select.unitData = args ? Owned(args->unitName) : nullptr;
    EventManager::TriggerEvent(CardEvents::EVENT_TOWERCARD_SELECT_CARD, &select);
}

void TowerSystem::OnRefreshInfo() {
    if (selectedUnitArgs) OnSelectCard(selectedUnitArgs);
}

void TowerSystem::OnUpgradeCard(const std::shared_ptr<UserUnit>& unitData) {
    if (!unitData) return;
    // The cost belongs to the level before the rise, so it is read first. With a cost of 50, 70
    // experience leaves 20 after the level-up.
    const int need = GrowthFormula::GetExpByLevel(unitData->level);
    if (unitData->exp < need) return;
    // The card collection never takes a unit past its row's maximum level; neither does the tower page.
    auto row = GameData::AllUnit().find(unitData->unitName);
    if (row != GameData::AllUnit().end() && row->second && unitData->level >= row->second->maxLevel) return;
    unitData->exp -= need;
    unitData->level += 1;
    if (GameSaver* saver = GameSaver::Instance())
        saver->OnSave();
    else
        engine::Log::Warning("GameSaver does not exist; the tower level-up is not written");
    AudioHelper::PlaySFX(kUpgradeSfx);
    OnSelectCard(selectedUnitArgs);
    FooterControl::OnRefresh();
}

bool TowerSystem::IsTowerRedShow() const {
    const auto& save = GameData::userData;
    if (!save || !save->userUnit || !save->userUnit->unitDict) return false;
    for (const auto& [name, unit] : *save->userUnit->unitDict) {
        if (!unit) continue;
        auto row = GameData::AllUnit().find(name);
        if (row == GameData::AllUnit().end() || !row->second || row->second->unitType != UnitType::My) continue;
        // Tests the same level and experience limits as OnUpgradeCard; keep them in step, or the
        // badge would announce a level-up that the call refuses.
        if (unit->level < row->second->maxLevel && unit->exp >= GrowthFormula::GetExpByLevel(unit->level)) return true;
    }
    return false;
}

bool TowerSystem::RedShow() const {
    if (ItemSystem* items = ItemSystem::Instance()) (void)items->GetItemNum(ItemNames::COIN);
    return false;
}

void TowerSystem::Close() { FooterControl::OnShow(); }

void TowerSystem::OnFind() {
    if (!selectedUnitArgs) {
        engine::Log::Warning("no tower is selected: there is no talent to find");
        return;
    }
    if (TalentSystem* talents = TalentSystem::Instance())
        talents->JumpToName(selectedUnitArgs->unitName);
    else
        engine::Log::Warning("TalentSystem does not exist; the find button does nothing");
}

std::vector<std::shared_ptr<UnitArgs>> TowerSystem::Arrange(const std::vector<std::shared_ptr<UnitArgs>>& rows) {
    const auto& order = GrowthFormula::TowerList();
    auto position = [&order](const std::shared_ptr<UnitArgs>& row) {
        auto it = std::find(order.begin(), order.end(), row->unitName);
        return it == order.end() ? -1 : static_cast<int>(it - order.begin());
    };
    std::vector<std::shared_ptr<UnitArgs>> arranged;
    for (const auto& row : rows)
        if (row && row->unitType == UnitType::My) arranged.push_back(row);
    // Nulls are gone by now, which position needs because it reads the row. With the order A, B,
    // C, the rows C, X, A get 2, -1 and 0 and come out as X, A, C; the stable sort keeps rows of
    // equal position in their incoming order.
    std::stable_sort(arranged.begin(), arranged.end(),
                     [&](const auto& a, const auto& b) { return position(a) < position(b); });
    return arranged;
}
