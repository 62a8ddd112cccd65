// The save's talent level.
#pragma once

#include "core/data/record_schema_fwd.h"

struct UserTalentData {
    int talentLevel = 0;

    static const RecordSchema<UserTalentData>& Schema();
};
