#include "core/save/user_trophy_data.h"

void UserTrophyData::InitData() {
    rank = 0;
    leaderboardSeed = 0;
    if (!listRankNodeClaimed) listRankNodeClaimed = std::make_shared<std::vector<int>>(std::vector<int>{1});
}

void UserTrophyData::RankUp() {
    rank += 1;
    if (!listRankNodeClaimed) listRankNodeClaimed = std::make_shared<std::vector<int>>();
    listRankNodeClaimed->push_back(0);
}
