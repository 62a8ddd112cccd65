// One row of the shop table.
//   for (const auto& [name, row] : GameData::AllShop().at(ShopType::Item)) ...
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/game_enums.h"
#include "core/data/record_schema_fwd.h"

struct ShopData {
    std::string shopName;
    std::string displayName;
    ShopType shopType = ShopType::Item;
    AdType adType = AdType::None;
    CostType costType = CostType::Item;
    int costNum = 0;
    int limit = 0;
    std::string chestName;
    std::optional<std::vector<std::string>> listReward;  // no column; unset until SetReward
    std::string productID;
    int chapter = 0;

    /// Replaces `listReward` by the pieces of `text` split on the reward-list separator (empty pieces kept).
    void SetReward(std::string_view text);
    static const RecordSchema<ShopData>& Schema();
};
