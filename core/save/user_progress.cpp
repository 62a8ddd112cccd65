/*
 * Moves the progress section on: new chapter, dungeon level, first start.
 */
#include "core/save/user_progress.h"

#include <algorithm>

#include "engine/core/log.h"

void UserProgress::OnNewChapter() {
    chapter += 1;
    wave = 0;
}

void UserProgress::OnDungeonLevelUp(const std::string& dungeonLevelName) {
    // Checked first because operator[] below would create a missing entry.
    if (!dungeonLevelDict || !dungeonLevelDict->contains(dungeonLevelName)) {
        engine::Log::Warning("no level entry for dungeon {}", dungeonLevelName);
        return;
    }
    int& value = (*dungeonLevelDict)[dungeonLevelName];
    // 159 becomes 160, and 160 stays 160.
    value = std::min(value + 1, 160);
}

void UserProgress::InitData() {
    isFirstGame = true;
    level = 1;
}
