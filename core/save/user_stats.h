// The save's play statistics.
#pragma once

#include "core/data/record_schema_fwd.h"

// Plain counters that start at 0. Enemy and boss kills are held twice, as a running total and as a
// weekly figure.
struct UserStats {
    int totalPlayTime = 0;
    int battleCount = 0;
    int mergeCount = 0;
    int wavePassed = 0;
    int coinEarned = 0;
    int enemyKill = 0;
    int bossKill = 0;
    int enemyKillWeekly = 0;
    int bossKillWeekly = 0;

    /// Sets `enemyKillWeekly` to 0.
    void ResetWeekly();
    static const RecordSchema<UserStats>& Schema();
};
