// The relic items of a run, folded into the run's summary (BattleContext::battleItemBuff). For now no item
// is ever granted: the summary holds a zero entry for every unit kind of the run, which the pawns read.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/items/battle_item_buff.h"
#include "core/data/battle_item_data.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

class BattleItemSystem : public engine::Component {
public:
    BattleItemSystem() { wantsFrameCalls_ = false; }
    std::vector<std::shared_ptr<const BattleItemArgs>> itemList;
    std::shared_ptr<BattleItemBuff> battleItemBuff = std::make_shared<BattleItemBuff>();

    /// Empties the items, resets the summary and publishes it.
    void Reset();
    /// Rebuilds the summary: a zero entry for every own and enemy unit kind and the boss.
    void LoadData();
    /// Appends the named item and rebuilds.
    void AddItem(const std::string& itemName);
    /// Grants one random eligible item; none is eligible yet.
    void AddRandomItem(engine::Vec3 position);
};
