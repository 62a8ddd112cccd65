// The save's section of small settings.
#pragma once

#include "core/data/record_schema_fwd.h"
#include "core/flow/speed_type.h"

struct UserMisc {
    SpeedType gameSpeed = SpeedType::x1;

    static const RecordSchema<UserMisc>& Schema();
};
