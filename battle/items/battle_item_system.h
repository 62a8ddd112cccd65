// The relic items of a run and their summary: every item either changes a run value (coins, cards dealt,
// re-rolls, the card area) or a stat of some own or enemy units; BattleItemSystem keeps the items held, in
// order of gain, and folds them into one BattleItemBuff that the rest of the battle reads as
// BattleContext::battleItemBuff.
//   items.Reset(); items.LoadData();               // a run starts
//   items.AddItem("relic_war_drum");               // +10 % attack for every own unit from now on
//   items.AddRandomItem(chestPosition);            // an item chest: one eligible item, announced
// The summary is always rebuilt from the whole list, so an item never acts twice. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/context/battle_item_buff.h"
#include "core/data/battle_item_data.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

class BattleItemSystem : public engine::Component {
public:
    BattleItemSystem() { wantsFrameCalls_ = false; }
    /// The items of the run, in order of gain.
    std::vector<std::shared_ptr<const BattleItemArgs>> itemList;
    std::shared_ptr<BattleItemBuff> battleItemBuff = std::make_shared<BattleItemBuff>();

    /// Empties the items, resets the summary and publishes it.
    void Reset();
    /// Rebuilds the summary from the items held: a zero entry for every own and enemy unit kind and the
    /// boss, then each item's effect; publishes it.
    void LoadData();
    /// Appends the named item and rebuilds; an unknown name is logged and changes nothing.
    void AddItem(const std::string& itemName);
    /// Grants one item that is not held and whose spawn conditions all hold, drawn uniformly, and raises
    /// EVENT_BATTLE_ROOM_ITEM_ADD with it and `position`; nothing (and no event) when none is eligible.
    void AddRandomItem(engine::Vec3 position);
    /// Whether one spawn condition holds for the run.
    bool CheckSpawnCondition(const SpawnCondition& condition) const;
    /// Whether the run holds an item of that name.
    bool Holds(const std::string& itemName) const;
};
