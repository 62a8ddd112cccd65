// One row of the battle-card table.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/data/game_enums.h"
#include "core/data/record_schema_fwd.h"

struct BuffData;

struct CardData {
    std::string cardName;
    std::string description;
    Rarity rarity{};
    BatteleCardType cardType = BatteleCardType::Copy;
    std::string unitName;
    float num = 0;
    bool sign = false;
    float effectRadius = 0;
    std::shared_ptr<const void> indicatorSprite;  // no column; the battle UI's sprite handle
    std::string buffList;                         // buff ids joined by '&'

    /// The buff rows named in `buffList`, in order, duplicates kept; names the buff table lacks (empty ones
    /// between two '&' included) are skipped.
    std::vector<std::shared_ptr<BuffData>> GetBuffArgs() const;

    static const RecordSchema<CardData>& Schema();
};
