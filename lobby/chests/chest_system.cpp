/*
 * Turns a chest row, a reward list, three parallel lists or a ready list into one list of drawn
 * items and hands it to the chest page by event. Each opening that goes ahead first sets
 * currentListChestItemArgs, then calls Show, whose task waits for the page before it calls
 * Refresh. The list is read when Refresh runs, not when the opening was asked for. OnResult later
 * sends the same shared list again, without a chest name.
 */
#include "lobby/chests/chest_system.h"

#include <algorithm>

#include "core/data/chest_data.h"
#include "core/data/game_data.h"
#include "core/data/item_data.h"
#include "core/data/unit_args.h"
#include "core/events/event_manager.h"
#include "engine/core/log.h"
#include "engine/core/owner_scope.h"
#include "lobby/chests/ui_chest.h"
#include "meta/rewards/reward_system.h"
#include "ui/shell/ui_main.h"

// A name found in both tables takes the item's rarity, as items are looked up first. A row with a
// null pointer counts as missing.
Rarity ChestSystem::RarityOf(std::string_view itemName) {
    std::string name(itemName);
    if (auto item = GameData::AllItem().find(name); item != GameData::AllItem().end() && item->second)
        return item->second->rarity;
    if (auto unit = GameData::AllUnit().find(name); unit != GameData::AllUnit().end() && unit->second)
        return unit->second->rarity;
    engine::Log::Warning("chest item '{}' is neither an item nor a unit: it shows as common", name);
    return Rarity::Common;
}

void ChestSystem::OnChest(const std::string& chestName) {
    auto row = GameData::AllChest().find(chestName);
    // Leaves before the current list is replaced, so an unknown name keeps the previous one.
    if (row == GameData::AllChest().end() || !row->second) {
        engine::Log::Warning("chest '{}' is not in the chest table: nothing opens", chestName);
        return;
    }
    // A new list is made instead of clearing the old one, because a listener may still hold the
    // old one through its shared pointer.
    currentListChestItemArgs = std::make_shared<ChestItemList>();
    for (const RewardArgs& reward : RewardSystem::GetRandomReward(row->second->listRewardRandom))
        currentListChestItemArgs->push_back({reward.reward, reward.num, RarityOf(reward.reward), false});
    Show(chestName);
}

void ChestSystem::OnChest(const std::string& displayChestName, const std::vector<RewardArgs>& listReward) {
    currentListChestItemArgs = std::make_shared<ChestItemList>();
    for (const RewardArgs& reward : listReward)
        currentListChestItemArgs->push_back({reward.reward, reward.num, RarityOf(reward.reward), false});
    Show(displayChestName);
}

void ChestSystem::OnOutfitChest(const std::string& chestName, const std::vector<std::string>& listEquipName,
                                const std::vector<int>& listNum, const std::vector<Rarity>& listRarity) {
    // The shortest list sets the count: 3 names, 2 amounts and 3 rarities give 2 items. Surplus
    // amounts or rarities are dropped without a warning.
    size_t count = std::min({listEquipName.size(), listNum.size(), listRarity.size()});
    if (count < listEquipName.size())
        engine::Log::Warning("outfit chest '{}': {} names but only {} amounts and rarities; the rest is left out",
                             chestName, listEquipName.size(), count);
    currentListChestItemArgs = std::make_shared<ChestItemList>();
    for (size_t i = 0; i < count; ++i)
        currentListChestItemArgs->push_back({listEquipName[i], listNum[i], listRarity[i], false});
    Show(chestName);
}

void ChestSystem::OnGearChest(std::shared_ptr<ChestItemList> args) {
    // Null becomes an empty list, so listeners get a list pointer they can follow.
    currentListChestItemArgs = args ? std::move(args) : std::make_shared<ChestItemList>();
    Show(kGearChestName);
}

void ChestSystem::Refresh(const std::string& chestName) {
    ChestArgs args;
    args.chestName = chestName;
    args.listChestItemArgs = currentListChestItemArgs;
    EventManager::TriggerEvent(ChestEvents::EVENT_CHEST_REFRESH_UI, &args);
}

void ChestSystem::OnResult() {
    ChestArgs args;
    args.listChestItemArgs = currentListChestItemArgs;
    EventManager::TriggerEvent(ChestEvents::EVENT_CHEST_RESULT_UI, &args);
}

void ChestSystem::Show(std::string chestName) {
    engine::TaskOwnerScope scope(this);
    ShowRoutine(std::move(chestName)).Forget();
}

// The name is taken by value because the coroutine outlives its caller; a reference could dangle
// after the wait.
engine::Task<> ChestSystem::ShowRoutine(std::string chestName) {
    engine::Ref<ChestSystem> self = this;
    UIMain* ui = UIMain::Instance();
    engine::GameObject* page = ui ? co_await ui->OpenUI(kPageName, UIPageType::Overlay) : nullptr;
    // This object may be gone once the wait ends, so self is tested before any member is used.
    if (!self) co_return;
    if (!page || !page->GetComponent<UIChest>()) {
        // Nobody could ever tap it closed: whoever waits for the close hears it now.
        engine::Log::Error("the chest page cannot open: chest '{}' is not shown", chestName);
        // A page that was not built is put out of the way.
        if (UIMain* main = UIMain::Instance(); page && main) main->CloseUI(&page->transform());
        EventManager::TriggerEvent<UIArgs>(ChestEvents::EVENT_CHEST_CLOSE_UI, nullptr);
        co_return;
    }
    Refresh(chestName);
}
