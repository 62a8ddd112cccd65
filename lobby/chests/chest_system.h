// Chests: turns a chest of the chest table, or a ready list of rewards, into the list of drawn items and
// shows it on the chest page over whatever is on screen, one item a tap. Showing is all it does: whoever
// asks for the chest grants its rewards (the card draw credits and saves before it asks).
//   ChestSystem::Instance()->OnChest(CardPackNames::LARGE, {{ItemNames::COIN, 100}, {"footman", 7}});
//   ChestSystem::Instance()->OnChest(ChestNames::CHEST_LEVEL1);   // rolled from the chest table
// The four openings return at once; the page opens in the background and then hears the list. Each opening
// replaces the current list (the page keeps the list it was given). A page that cannot open is logged and
// counts as closed at once (EVENT_CHEST_CLOSE_UI), so a caller waiting for the close is never left waiting.
// An item's rarity comes from the item table, else from the unit table, else it is Common (logged).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/singleton.h"
#include "core/data/reward_args.h"
#include "engine/task/task.h"
#include "lobby/chests/chest_events.h"

class ChestSystem : public Singleton<ChestSystem> {
public:
    /// Name of the chest page.
    static constexpr const char* kPageName = "Chest";
    /// The name (and picture base) under which OnGearChest shows its items.
    static constexpr const char* kGearChestName = "chest_gear";

    ChestSystem() { wantsFrameCalls_ = false; }

    /// The items of the chest being shown; replaced at each opening.
    std::shared_ptr<ChestItemList> currentListChestItemArgs = std::make_shared<ChestItemList>();

    /// Does nothing.
    void Init() {}
    /// Rolls the chest `chestName` of the chest table (one amount per range, drawn from min to max
    /// exclusive) and shows it. A chest the table does not know is logged and opens nothing.
    void OnChest(const std::string& chestName);
    /// Shows one item per reward, in order, under the pictures of `displayChestName`.
    void OnChest(const std::string& displayChestName, const std::vector<RewardArgs>& listReward);
    /// Shows one item per index of the three lists (a list shorter than the names is logged and the names
    /// past it left out).
    void OnOutfitChest(const std::string& chestName, const std::vector<std::string>& listEquipName,
                       const std::vector<int>& listNum, const std::vector<Rarity>& listRarity);
    /// Shows the given items themselves under kGearChestName.
    void OnGearChest(std::shared_ptr<ChestItemList> args);
    /// Raises EVENT_CHEST_REFRESH_UI with `chestName` and the current list.
    void Refresh(const std::string& chestName);
    /// Raises EVENT_CHEST_RESULT_UI with the current list (the page, after the last item).
    void OnResult();

    /// The rarity of `itemName` in the item table, else of the unit of that name, else Common (logged).
    static Rarity RarityOf(std::string_view itemName);

private:
    /// Opens the page as an overlay, then refreshes it with `chestName` (in the background).
    void Show(std::string chestName);
    engine::Task<> ShowRoutine(std::string chestName);
};
