#include "core/data/level_data.h"

#include "core/data/record_schema.h"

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
    dictLevelData.clear();
    for (const auto& level : listLevelData) dictLevelData[level->levelType].push_back(level);
}
