// The save's trophy section: rank, leaderboard seed, claimed rank nodes.
#pragma once

#include <memory>
#include <vector>

#include "core/data/record_schema_fwd.h"

struct UserTrophyData {
    /// The highest rank a save can hold.
    static constexpr int kMaxRank = 8;

    /// The player's rank, 0..kMaxRank.
    int rank = 0;
    /// Seed of the generated leaderboard; 0 until one is drawn.
    int leaderboardSeed = 0;
    /// One entry per rank reached (entry i for rank i): 1 claimed, 0 not yet.
    std::shared_ptr<std::vector<int>> listRankNodeClaimed;

    /// `rank` and `leaderboardSeed` 0, then UpdateOrInitializeData.
    void InitData();
    /// Makes a loaded section usable: the claimed list [1] when it is absent; a rank outside 0..kMaxRank
    /// (a hand-edited file) clamped into it; a claimed list shorter than rank + 1 padded with unclaimed
    /// entries, so every rank reached has its node. A consistent section is left as it is.
    void UpdateOrInitializeData();
    /// `rank` + 1 and a 0 appended to the claimed list.
    void RankUp();
    static const RecordSchema<UserTrophyData>& Schema();
};
