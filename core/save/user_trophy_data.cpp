/*
 * Keeps the rank and the list of claimed nodes in step, so that the list has an entry for each
 * rank from 0 up.
 */
#include "core/save/user_trophy_data.h"

#include <algorithm>

#include "engine/core/log.h"

void UserTrophyData::InitData() {
    rank = 0;
    leaderboardSeed = 0;
    UpdateOrInitializeData();
}

void UserTrophyData::UpdateOrInitializeData() {
    if (!listRankNodeClaimed) listRankNodeClaimed = std::make_shared<std::vector<int>>(std::vector<int>{1});
    if (rank < 0 || rank > kMaxRank) {
        engine::Log::Warning("the saved rank {} lies outside 0..{}; clamped", rank, kMaxRank);
        rank = std::clamp(rank, 0, kMaxRank);
    }
    // Runs after the clamp, so rank + 1 lies in 1..9 here. Rank 3 with [1] gives [1, 0, 0, 0].
    if (listRankNodeClaimed->size() < static_cast<size_t>(rank) + 1) listRankNodeClaimed->resize(rank + 1, 0);
}

void UserTrophyData::RankUp() {
    rank += 1;
    if (!listRankNodeClaimed) listRankNodeClaimed = std::make_shared<std::vector<int>>();
    listRankNodeClaimed->push_back(0);
}
