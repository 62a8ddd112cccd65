// One row of the chest table, its reward ranges, and the chest ids used across the game.
//   for (const auto& r : GameData::AllChest().at(ChestNames::CHEST_LEVEL1)->listRewardRandom) ...
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/data/record_schema_fwd.h"

struct ChestNames {
    static constexpr const char* CHEST_LEVEL1 = "chest_level1";
    static constexpr const char* CHEST_LEVEL2 = "chest_level2";
    static constexpr const char* CHEST_LEVEL3 = "chest_level3";
};

/// One reward range of a chest: `reward` item id, from `min` to `max`.
struct RewardRandomArgs {
    std::string reward;
    int min = 0;
    int max = 0;
};

struct ChestData {
    std::string chestName;
    std::string displayName;
    std::vector<RewardRandomArgs> listRewardRandom;  // no column; built from rewardArgs by Init
    std::string rewardArgs;
    /// The line of the table the row came from (set by the table reader; 0 for a row made in code), so a
    /// malformed reward can be found.
    size_t sourceLine = 0;

    /// Builds `listRewardRandom` from `rewardArgs` (see RewardSeparators), in the text's order. The text is
    /// outside input: an entry without a name, a range or two whole numbers, or with its minimum above its
    /// maximum, is logged with `table` and the row's line and left out; the others stay.
    void Init(std::string_view table = "the chest table");
    static const RecordSchema<ChestData>& Schema();
};
