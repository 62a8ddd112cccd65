// One owned unit of the save, and the save's unit dictionary.
#pragma once

#include <tsl/ordered_map.h>

#include <memory>
#include <string>
#include <utility>

#include "core/data/record_schema_fwd.h"

struct UserUnit {
    std::string unitName;
    int level = 0;
    int stage = 0;
    int exp = 0;

    UserUnit() = default;
    /// A newly owned unit: level 1, stage 1.
    UserUnit(std::string unitName, int exp) : unitName(std::move(unitName)), level(1), stage(1), exp(exp) {}
    static const RecordSchema<UserUnit>& Schema();
};

using UserUnitDict = tsl::ordered_map<std::string, std::shared_ptr<UserUnit>>;
