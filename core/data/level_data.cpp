/*
 * Turns a level type and number into a level record, either authored or generated. Init has to run
 * after the list is filled, because lookups search only the groups it builds. GetLevelData then
 * picks an authored record by position or refills the shared endLess from GetChapterEnemies; both
 * paths take their strengths from GenerateEnemyLevels. The lookups are const but write through
 * shared pointers, so a record kept by a caller can change on a later lookup.
 */
#include "core/data/level_data.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/data/enum_info.h"
#include "core/data/game_data.h"
#include "core/data/record_schema.h"
#include "core/data/unit_args.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

const RecordSchema<LevelData>& LevelData::Schema() {
    static const auto s = RecordSchema<LevelData>()
                              .Field("levelType", &LevelData::levelType)
                              .Field("levelID", &LevelData::levelID)
                              .Field("unitNames", &LevelData::unitNames)
                              .Field("unitLevels", &LevelData::unitLevels)
                              .Field("bossLevel", &LevelData::bossLevel)
                              .Field("mapName", &LevelData::mapName)
                              .Field("bossName", &LevelData::bossName);
    return s;
}

const RecordSchema<AllLevelData>& AllLevelData::Schema() {
    static const auto s = RecordSchema<AllLevelData>()
                              .Field("listLevelData", &AllLevelData::listLevelData)
                              .Field("endLess", &AllLevelData::endLess);
    return s;
}

void AllLevelData::Init() {
    // Reading a JSON null leaves this pointer empty, and GetLevelData dereferences it unchecked.
    if (!endLess) endLess = std::make_shared<LevelData>();
    // Starting empty lets Init run again without doubling the groups. Null entries are dropped, so
    // a level's number is its position in its group, not its levelID.
    dictLevelData.clear();
    for (const auto& level : listLevelData)
        if (level) dictLevelData[level->levelType].push_back(level);
}

std::pair<std::vector<int>, int> AllLevelData::GenerateEnemyLevels(int baseLevel) {
    int bossLevel = baseLevel + 2;
    // Base 10 gives enemies 9, 9, 9 and boss 12; base 1 gives 0, raised to 1, and boss 3. The boss
    // level isn't clamped.
    int enemyLevel = std::clamp(std::max(baseLevel - 1, 0), kMinEnemyLevel, kMaxEnemyLevel);
    return {std::vector<int>(3, enemyLevel), bossLevel};
}

AllLevelData::ChapterEnemies AllLevelData::GetChapterEnemies(int chapterID) {
    return GetChapterEnemies(chapterID, GameData::AllUnit());
}

AllLevelData::ChapterEnemies AllLevelData::GetChapterEnemies(int chapterID, const DataTable<UnitArgs>& units) {
    // One key per row in table order, then a stable sort by the keys: the same number gives the same order
    // on every machine (the generator is our own).
    engine::SeededRandom random(static_cast<uint64_t>(static_cast<uint32_t>(chapterID)));
    std::vector<std::pair<int, std::shared_ptr<UnitArgs>>> rows;
    rows.reserve(units.size());
    // Null rows draw a key too. Since keys follow table order, adding, removing or moving a unit
    // row can change the generated levels.
    for (const auto& [name, row] : units) rows.emplace_back(random.Next(0, std::numeric_limits<int>::max()), row);
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    ChapterEnemies result;
    for (const auto& [key, row] : rows) {
        if (!row) continue;
        // With fewer than three Enemy rows this list is shorter than levels, which has three
        // entries regardless.
        if (row->unitType == UnitType::Enemy && result.enemies.size() < 3) result.enemies.push_back(row);
        if (row->unitType == UnitType::Boss && !result.boss) result.boss = row;
    }
    // Only the strength is capped: number 1500 counts as 999 here, giving enemies 998 and boss
    // 1001, while the seed above still uses 1500.
    auto [levels, bossLevel] = GenerateEnemyLevels(std::clamp(chapterID, kMinEnemyLevel, kMaxEnemyLevel));
    result.levels = std::move(levels);
    result.bossLevel = bossLevel;
    return result;
}

std::shared_ptr<LevelData> AllLevelData::GetLevelData(LevelType levelType, int chapterID) const {
    return GetLevelData(levelType, chapterID, GameData::AllUnit());
}

std::shared_ptr<LevelData> AllLevelData::GetLevelData(LevelType levelType, int chapterID,
                                                      const DataTable<UnitArgs>& units) const {
    auto list = dictLevelData.find(levelType);
    if (list == dictLevelData.end()) {
        engine::Log::Error("there are no {} levels", EnumName(levelType));
        return endLess;
    }
    if (chapterID < 1) {
        // Levels start at 1: a lower number (an edited save) is never played.
        engine::Log::Error("there is no {} level {}: levels start at 1", EnumName(levelType), chapterID);
        return nullptr;
    }
    const auto& authored = list->second;
    // With five authored levels, number 5 takes index 4 and number 6 is generated.
    if (chapterID <= static_cast<int>(authored.size())) {
        const std::shared_ptr<LevelData>& level = authored[static_cast<size_t>(chapterID - 1)];
        if (level) {
            auto [levels, bossLevel] = GenerateEnemyLevels(chapterID);
            // This replaces the levels stored in the asset: authored level 4 gets 3, 3, 3 and boss
            // 6.
            level->unitLevels = std::move(levels);
            level->bossLevel = bossLevel;
        }
        return level;
    }
    ChapterEnemies enemies = GetChapterEnemies(chapterID, units);
    LevelData& level = *endLess;
    level.levelType = levelType;
    level.levelID = chapterID;
    // The record still holds the previous generated level, so its names must go before new ones
    // are appended.
    level.unitNames.clear();
    for (const auto& row : enemies.enemies) level.unitNames.push_back(row->unitName);
    level.unitLevels = std::move(enemies.levels);
    level.mapName = kEndlessMapName;
    // Assigned even without a boss, or the previous level's boss name would remain.
    level.bossName = enemies.boss ? enemies.boss->unitName : std::string();
    level.bossLevel = enemies.bossLevel;
    return endLess;
}
