// The save's base upgrades.
#pragma once

#include "core/data/record_schema_fwd.h"

struct UserUpgrade {
    int atkLevel = 0;
    int hpLevel = 0;

    int BaseLevel() const { return atkLevel + hpLevel; }
    static const RecordSchema<UserUpgrade>& Schema();
};
