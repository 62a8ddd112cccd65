/*
 * Resolves a card's joined buff ids against the buff table at each call, returning shared rows and
 * not copies.
 */
#include "core/data/card_data.h"

#include "core/data/buff_data.h"
#include "core/data/game_data.h"
#include "core/data/text_parse.h"

std::vector<std::shared_ptr<BuffData>> CardData::GetBuffArgs() const {
    std::vector<std::shared_ptr<BuffData>> result;
    if (buffList.empty()) return result;
    const auto& buffs = GameData::AllBuff();
    for (std::string_view name : SplitText(buffList, "&")) {
        auto it = buffs.find(std::string(name));
        // A name stored with a null row is skipped too.
        if (it != buffs.end() && it->second) result.push_back(it->second);
    }
    return result;
}
