#include "core/save/user_trophy_data.h"

#include "core/data/record_schema.h"

const RecordSchema<UserTrophyData>& UserTrophyData::Schema() {
    static const auto s = RecordSchema<UserTrophyData>()
                              .Field("rank", &UserTrophyData::rank)
                              .Field("leaderboardSeed", &UserTrophyData::leaderboardSeed)
                              .Field("listRankNodeClaimed", &UserTrophyData::listRankNodeClaimed);
    return s;
}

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
