// The authored levels (a data asset), the levels generated beyond them, and the layout record of a
// level's map. Levels are numbered from 1: the authored ones come first, every higher number is generated
// from the unit table by a generator seeded with the number, so the same number gives the same level on
// every machine and the sequence has no end.
//   std::shared_ptr<LevelData> level = GameData::AllLevelData().GetLevelData(LevelType::Chapter, 7);
//   if (!level) ...   // numbers below 1 have no level
// An authored level handed out has its enemy levels rewritten for its number on every lookup; a generated
// level is always the one shared `endLess` record, refilled by each lookup of a generated number.
#pragma once

#include <tsl/ordered_map.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/data/data_table.h"
#include "core/data/game_enums.h"
#include "core/data/record_schema_fwd.h"

struct UnitArgs;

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
    /// The room map of every generated level.
    static constexpr const char* kEndlessMapName = "map_endless";
    /// Enemy levels are clamped to this range, and the generated number to it before its levels are made.
    static constexpr int kMinEnemyLevel = 1;
    static constexpr int kMaxEnemyLevel = 999;

    /// What a generated level fights: up to three enemy rows and a boss row (null without Boss rows).
    struct ChapterEnemies {
        std::vector<std::shared_ptr<UnitArgs>> enemies;
        std::shared_ptr<UnitArgs> boss;
        std::vector<int> levels;
        int bossLevel = 0;
    };

    std::vector<std::shared_ptr<LevelData>> listLevelData;
    /// The one record refilled for every generated level.
    std::shared_ptr<LevelData> endLess = std::make_shared<LevelData>();
    /// The authored levels grouped by type (built by Init, not stored in the asset).
    tsl::ordered_map<LevelType, std::vector<std::shared_ptr<LevelData>>> dictLevelData;

    /// Groups `listLevelData` by `levelType`, in list order.
    void Init();
    /// The level `chapterID` of `levelType`: the authored entry for 1..count (its enemy levels set for the
    /// number), the refilled `endLess` record above count, null (logged) below 1. A type without authored
    /// levels logs an error and gives `endLess` as it is. Costs one draw per unit row for a generated level.
    std::shared_ptr<LevelData> GetLevelData(LevelType levelType, int chapterID) const;
    std::shared_ptr<LevelData> GetLevelData(LevelType levelType, int chapterID, const DataTable<UnitArgs>& units) const;
    /// The enemies of the generated level `chapterID`: the unit rows shuffled by a generator seeded with
    /// the number, then the first three Enemy rows and the first Boss row of that order.
    static ChapterEnemies GetChapterEnemies(int chapterID);
    static ChapterEnemies GetChapterEnemies(int chapterID, const DataTable<UnitArgs>& units);
    /// Three enemy levels (baseLevel - 1, within 1..999) and the boss level (baseLevel + 2).
    static std::pair<std::vector<int>, int> GenerateEnemyLevels(int baseLevel);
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
