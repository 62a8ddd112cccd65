// One row of the award page: a rank and its awards. AwardGroup is the same pair; nothing builds one.
#pragma once

#include <vector>

#include "core/data/award_info.h"

struct AwardRankInfo {
    /// The rank.
    int index = 0;
    /// Never set.
    int currentTotal = 0;
    std::vector<AwardInfo> awardInfos;
};

struct AwardGroup {
    int index = 0;
    std::vector<AwardInfo> awardInfos;
};
