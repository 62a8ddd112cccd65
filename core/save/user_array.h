// The save's formation section: the selected units and the formation grid.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/data/record_schema_fwd.h"
#include "core/save/formation_grid.h"

struct UserArray {
    std::shared_ptr<std::vector<std::string>> selectList;
    /// The unit placed in each cell; null for an empty cell.
    std::shared_ptr<FormationGrid<std::optional<std::string>>> arrayList;
    /// True for an open cell.
    std::shared_ptr<FormationGrid<bool>> arrayLock;

    static const RecordSchema<UserArray>& Schema();
};
