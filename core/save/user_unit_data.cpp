#include "core/save/user_unit_data.h"

std::shared_ptr<UserUnit> UserUnitData::OnGetUnit(const std::string& unitName) const {
    if (unitDict) {
        auto it = unitDict->find(unitName);
        // A null record counts as not owned.
        if (it != unitDict->end() && it->second) return it->second;
    }
    // Changes to this record stay out of the save unless the caller adds it.
    return std::make_shared<UserUnit>(unitName, 0);
}
