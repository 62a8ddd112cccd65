// The save's tutorial flags.
#pragma once

#include "core/data/record_schema_fwd.h"

// Independent flags, all false at the start; nothing here ties one step to another.
struct UserTutData {
    bool tut1 = false, tut2 = false, tut3 = false, tut4 = false, tut5 = false, tut6 = false, tut7 = false, tut8 = false;
    bool selectCard = false;
    bool selectLevel = false;

    static const RecordSchema<UserTutData>& Schema();
};
