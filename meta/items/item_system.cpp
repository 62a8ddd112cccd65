/*
 * Counts, grants and spends the player's items directly in the loaded save's inventory. An
 * operation looks the inventory up afresh, so nothing here holds on to a save that may be
 * replaced. Reads, grants and spends test the id against the item table first, then the inventory,
 * then the amount, and change a count only after these tests pass. UseItems checks its whole list
 * before it hands the costs one by one to UseItem, which does the actual spending and refreshes
 * the counters on screen.
 */
#include "meta/items/item_system.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_set>

#include "core/data/game_data.h"
#include "core/locale/localization.h"
#include "engine/core/log.h"
#include "meta/tips/tip_manager.h"
#include "ui/shell/footer_control.h"
#include "ui/shell/header_control.h"

namespace {

using Inventory = tsl::ordered_map<std::string, int>;

// Each link is tested before the next is followed, so a missing save or item section gives null.
// Callers must test the result; the pointer belongs to the save and is not to be kept.
Inventory* FindInventory() {
    const auto& save = GameData::userData;
    if (!save || !save->userItem || !save->userItem->userItemDict) return nullptr;
    return save->userItem->userItemDict.get();
}

bool IsKnown(const std::string& name) { return GameData::AllItem().contains(name); }

// Adds in 64 bits, where two ints cannot overflow, then clamps: 2147483640 + 10 gives 2147483650,
// which becomes 2147483647 instead of a negative count.
int SaturatedSum(int a, int b) {
    int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool IsHeaderCurrency(const std::string& name) { return name == ItemNames::COIN || name == ItemNames::GEM; }

}  // namespace

void ItemSystem::Init() {}

int ItemSystem::GetItemNum(std::string_view itemName) const {
    std::string name(itemName);
    if (!IsKnown(name)) {
        engine::Log::Warning("no item '{}' in the item table", name);
        return 0;
    }
    const Inventory* inventory = FindInventory();
    if (!inventory) return 0;
    auto it = inventory->find(name);
    return it == inventory->end() ? 0 : it->second;
}

void ItemSystem::GainItem(std::string_view itemName, int num) {
    std::string name(itemName);
    if (!IsKnown(name)) {
        engine::Log::Error("cannot grant '{}': no such item in the item table", name);
        return;
    }
    Inventory* inventory = FindInventory();
    if (!inventory) {
        engine::Log::Error("cannot grant {} x{}: no save is loaded", name, num);
        return;
    }
    // The index operator creates a missing entry with 0, so a first grant of 5 gives 0 + 5 = 5 and
    // the item has an entry from then on.
    int count = SaturatedSum((*inventory)[name], num);
    (*inventory)[name] = count;
    if (IsHeaderCurrency(name)) HeaderControl::OnUpdateHeaderCurrency(name, 0, count, false);
}

void ItemSystem::UseItem(std::string_view itemName, int useNum, std::function<void()> callbackSucceed,
                         std::function<void()> callbackFailed, std::string_view /*localizationKey*/) {
    std::string name(itemName);
    if (!IsKnown(name)) {
        if (callbackFailed) callbackFailed();
        engine::Log::Error("cannot spend '{}': no such item in the item table", name);
        TipManager::Show(Localization::Get(ItemTexts::TIP_NO_SUCH_ITEM));
        return;
    }
    // A negative cost would raise the count: a caller's mistake, never a gain.
    if (useNum < 0) {
        if (callbackFailed) callbackFailed();
        engine::Log::Error("refused to spend a negative amount ({}) of '{}'", useNum, name);
        return;
    }
    Inventory* inventory = FindInventory();
    // Without an inventory the iterator is only a placeholder; the null test must stay first in
    // the condition below, so that it is never compared or read.
    auto it = inventory ? inventory->find(name) : Inventory::iterator{};
    if (!inventory || it == inventory->end() || it->second < useNum) {
        if (callbackFailed) callbackFailed();
        TipManager::Show(Localization::Get(ItemTexts::TIP_NOT_ENOUGH));
        return;
    }
    int count = it->second - useNum;
    // An ordered_map iterator gives its pair as const, so the count is written through value().
    // The callback runs after this line and already sees the lowered count.
    it.value() = count;
    if (callbackSucceed) callbackSucceed();
    if (name == ItemNames::COIN) FooterControl::OnRefresh();
    if (IsHeaderCurrency(name)) HeaderControl::OnUpdateHeaderCurrency(name, 0, count, false);
}

void ItemSystem::UseItems(const std::vector<ItemUsageArgs>& listItemUsageArgs, std::function<void()> callbackSucceed,
                          std::function<void()> callbackFailed) {
    // Shared exit of the failed checks. An empty tip shows nothing, and the tip comes before the
    // callback, the other way round from UseItem.
    auto refuse = [&](const std::string& tip) {
        if (!tip.empty()) TipManager::Show(tip);
        if (callbackFailed) callbackFailed();
    };
    // Checked as a whole first: each cost alone is affordable when one item is named twice, and an unknown id
    // with a cost of 0 would pass the count check and then fail inside the spend while reporting success.
    std::unordered_set<std::string> named;
    for (const ItemUsageArgs& cost : listItemUsageArgs) {
        if (!IsKnown(cost.itemName)) {
            engine::Log::Error("refused a spend naming '{}': no such item in the item table", cost.itemName);
            return refuse(Localization::Get(ItemTexts::TIP_NO_SUCH_ITEM));
        }
        if (cost.costNum < 0) {
            engine::Log::Error("refused a spend with a negative cost ({}) of '{}'", cost.costNum, cost.itemName);
            return refuse({});
        }
        if (!named.insert(cost.itemName).second) {
            engine::Log::Error("refused a spend naming '{}' twice", cost.itemName);
            return refuse({});
        }
    }
    // Nothing is spent until this loop has passed. With 120 coins and 3 gems held, a list of 100
    // coins and 5 gems passes on coins, fails on 3 < 5, and leaves the coins at 120.
    for (const ItemUsageArgs& cost : listItemUsageArgs) {
        if (GetItemNum(cost.itemName) < cost.costNum) return refuse(Localization::Get(ItemTexts::TIP_LACK_ITEM));
    }
    // A cost of 0 spends nothing, also of an item the player never had (which UseItem would refuse).
    for (const ItemUsageArgs& cost : listItemUsageArgs)
        if (cost.costNum > 0) UseItem(cost.itemName, cost.costNum);
    // The single spends above get no callbacks, so the caller hears of success once, after the
    // last cost is paid.
    if (callbackSucceed) callbackSucceed();
}

void ItemSystem::EmptyItem(std::string_view itemName) {
    Inventory* inventory = FindInventory();
    if (!inventory) return;
    auto it = inventory->find(std::string(itemName));
    if (it != inventory->end()) it.value() = 0;
}
