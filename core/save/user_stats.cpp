#include "core/save/user_stats.h"

#include "core/data/record_schema.h"

const RecordSchema<UserStats>& UserStats::Schema() {
    static const auto s = RecordSchema<UserStats>()
                              .Field("totalPlayTime", &UserStats::totalPlayTime)
                              .Field("battleCount", &UserStats::battleCount)
                              .Field("mergeCount", &UserStats::mergeCount)
                              .Field("wavePassed", &UserStats::wavePassed)
                              .Field("coinEarned", &UserStats::coinEarned)
                              .Field("enemyKill", &UserStats::enemyKill)
                              .Field("bossKill", &UserStats::bossKill)
                              .Field("enemyKillWeekly", &UserStats::enemyKillWeekly)
                              .Field("bossKillWeekly", &UserStats::bossKillWeekly);
    return s;
}

void UserStats::ResetWeekly() { enemyKillWeekly = 0; }
