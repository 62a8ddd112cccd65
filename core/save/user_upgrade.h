// The save's base upgrades: the attack and health levels of the upgrade page.
#pragma once

#include <climits>

#include "core/data/record_schema_fwd.h"

struct UserUpgrade {
    int atkLevel = 0;
    int hpLevel = 0;

    /// Both levels added up, in 64 bits and saturated at the 32-bit limits (levels of an edited save may
    /// lie anywhere).
    int BaseLevel() const {
        const long long sum = static_cast<long long>(atkLevel) + hpLevel;
        return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
    }
    static const RecordSchema<UserUpgrade>& Schema();
};
