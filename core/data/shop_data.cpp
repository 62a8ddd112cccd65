/*
 * Copies the pieces of a reward text into the row; an empty text gives one empty piece.
 */
#include "core/data/shop_data.h"

#include "core/data/reward_separators.h"
#include "core/data/text_parse.h"

void ShopData::SetReward(std::string_view text) {
    std::vector<std::string> pieces;
    for (std::string_view p : SplitText(text, RewardSeparators::LIST)) pieces.emplace_back(p);
    listReward = std::move(pieces);
}
