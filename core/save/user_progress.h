// The save's progress section: level, chapter, battles won, dungeon levels, and the rewards of a finished
// battle until the player claims them.
#pragma once

#include <tsl/ordered_map.h>

#include <memory>
#include <string>

#include "core/data/record_schema_fwd.h"

struct UserProgress {
    bool isFirstGame = false;
    int level = 0;
    int chapter = 0;
    int wave = 0;
    int battle = 0;
    int win = 0;
    float winRate = 0;
    int count = 0;
    std::shared_ptr<tsl::ordered_map<std::string, int>> dungeonLevelDict;
    /// The rewards (item id -> count, in grant order) of the last battle while its results wait to be
    /// claimed; null or empty when nothing waits. Kept so that a game ended on the results still pays them.
    std::shared_ptr<tsl::ordered_map<std::string, int>> unclaimedReward;

    /// Next chapter: `chapter` + 1, `wave` 0.
    void OnNewChapter();
    /// Raises that dungeon's level by one, capped at 160; a dungeon without an entry is left alone (logged).
    void OnDungeonLevelUp(const std::string& dungeonLevelName);
    /// `isFirstGame` true and `level` 1.
    void InitData();
    void UpdateOrInitializeData() {}
    void LoadData() {}
    static const RecordSchema<UserProgress>& Schema();
};
