// The authored levels (a data asset) and the layout record of a level's map.
//   const AllLevelData& levels = GameData::AllLevelData();
//   for (const auto& level : levels.dictLevelData.at(LevelType::Chapter)) ...
#pragma once

#include <tsl/ordered_map.h>

#include <memory>
#include <string>
#include <vector>

#include "core/data/game_enums.h"
#include "core/data/record_schema_fwd.h"

struct LevelData {
    LevelType levelType = LevelType::Chapter;
    int levelID = 0;
    std::vector<std::string> unitNames;  // enemy unit names, in spawn order (at most three)
    std::vector<int> unitLevels;         // the level of each enemy, by index
    int bossLevel = 0;
    std::string mapName;
    std::string bossName;  // empty for no boss

    static const RecordSchema<LevelData>& Schema();
};

struct AllLevelData {
    std::vector<std::shared_ptr<LevelData>> listLevelData;
    /// The one record refilled for every generated level.
    std::shared_ptr<LevelData> endLess = std::make_shared<LevelData>();
    /// The authored levels grouped by type (built by Init, not stored in the asset).
    tsl::ordered_map<LevelType, std::vector<std::shared_ptr<LevelData>>> dictLevelData;

    /// Groups `listLevelData` by `levelType`, in list order.
    void Init();
    static const RecordSchema<AllLevelData>& Schema();
};

/// The layout record of a level map (the room map holds one; nothing in the core fills it).
struct LevelMapData {
    std::string levelName;
    std::string levelType;
    std::string themeName;
    int totalWave = 0;
    std::vector<std::string> listEnemy;
    tsl::ordered_map<std::string, tsl::ordered_map<std::string, std::vector<std::string>>> terrainData;
    tsl::ordered_map<std::string, std::vector<std::string>> vfxData;
};
