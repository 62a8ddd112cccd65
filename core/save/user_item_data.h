// The save's items: item id to count.
#pragma once

#include <tsl/ordered_map.h>

#include <memory>
#include <string>

#include "core/data/record_schema_fwd.h"

struct UserItemData {
    /// Item id to count.
    std::shared_ptr<tsl::ordered_map<std::string, int>> userItemDict =
        std::make_shared<tsl::ordered_map<std::string, int>>();

    static const RecordSchema<UserItemData>& Schema();
};
