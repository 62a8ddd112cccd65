// The save's unit section: owned units and the selected ones.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/data/record_schema_fwd.h"
#include "core/save/user_unit.h"

struct UserUnitData {
    std::shared_ptr<UserUnitDict> unitDict;
    std::shared_ptr<std::vector<std::string>> selectList;

    /// The owned record of that name, or a fresh one (level 1, stage 1, exp 0) that is not added.
    std::shared_ptr<UserUnit> OnGetUnit(const std::string& unitName) const;
    static const RecordSchema<UserUnitData>& Schema();
};
