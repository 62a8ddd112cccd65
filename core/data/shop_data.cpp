#include "core/data/shop_data.h"

#include "core/data/record_schema.h"
#include "core/data/reward_separators.h"
#include "core/data/text_parse.h"

const RecordSchema<ShopData>& ShopData::Schema() {
    static const auto s = RecordSchema<ShopData>()
                              .Field("shopName", &ShopData::shopName)
                              .Field("displayName", &ShopData::displayName)
                              .Field("shopType", &ShopData::shopType)
                              .Field("adType", &ShopData::adType)
                              .Field("costType", &ShopData::costType)
                              .Field("costNum", &ShopData::costNum)
                              .Field("limit", &ShopData::limit)
                              .Field("chestName", &ShopData::chestName)
                              .Field("listReward", &ShopData::listReward)
                              .Field("productID", &ShopData::productID)
                              .Field("chapter", &ShopData::chapter);
    return s;
}

void ShopData::SetReward(std::string_view text) {
    std::vector<std::string> pieces;
    for (std::string_view p : SplitText(text, RewardSeparators::LIST)) pieces.emplace_back(p);
    listReward = std::move(pieces);
}
