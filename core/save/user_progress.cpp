#include "core/save/user_progress.h"

#include <algorithm>

#include "core/data/record_schema.h"
#include "engine/core/log.h"

const RecordSchema<UserProgress>& UserProgress::Schema() {
    static const auto s = RecordSchema<UserProgress>()
                              .Field("isFirstGame", &UserProgress::isFirstGame)
                              .Field("level", &UserProgress::level)
                              .Field("chapter", &UserProgress::chapter)
                              .Field("wave", &UserProgress::wave)
                              .Field("battle", &UserProgress::battle)
                              .Field("win", &UserProgress::win)
                              .Field("winRate", &UserProgress::winRate)
                              .Field("count", &UserProgress::count)
                              .Field("dungeonLevelDict", &UserProgress::dungeonLevelDict);
    return s;
}

void UserProgress::OnNewChapter() {
    chapter += 1;
    wave = 0;
}

void UserProgress::OnDungeonLevelUp(const std::string& dungeonLevelName) {
    if (!dungeonLevelDict || !dungeonLevelDict->contains(dungeonLevelName)) {
        engine::Log::Warning("no level entry for dungeon {}", dungeonLevelName);
        return;
    }
    int& value = (*dungeonLevelDict)[dungeonLevelName];
    value = std::min(value + 1, 160);
}

void UserProgress::InitData() {
    isFirstGame = true;
    level = 1;
}
