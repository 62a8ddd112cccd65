// The save's claimed awards.
#pragma once

#include <tsl/ordered_map.h>

#include <memory>
#include <vector>

#include "core/data/record_schema_fwd.h"

struct UserAward {
    /// Award key (trophy rank) to the claimed award indexes.
    std::shared_ptr<tsl::ordered_map<int, std::vector<int>>> awardDict =
        std::make_shared<tsl::ordered_map<int, std::vector<int>>>();

    static const RecordSchema<UserAward>& Schema();
};
