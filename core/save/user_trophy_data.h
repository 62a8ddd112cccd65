// The save's trophy section: rank, leaderboard seed, claimed rank nodes.
#pragma once

#include <memory>
#include <vector>

#include "core/data/record_schema_fwd.h"

struct UserTrophyData {
    int rank = 0;
    int leaderboardSeed = 0;
    std::shared_ptr<std::vector<int>> listRankNodeClaimed;

    /// `rank` and `leaderboardSeed` 0; the claimed list [1] when it is absent.
    void InitData();
    /// `rank` + 1 and a 0 appended to the claimed list.
    void RankUp();
    static const RecordSchema<UserTrophyData>& Schema();
};
