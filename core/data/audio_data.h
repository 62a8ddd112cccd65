// One row of the audio table.
#pragma once

#include <string>

#include "core/data/record_schema_fwd.h"

struct AudioData {
    std::string clipName;

    static const RecordSchema<AudioData>& Schema();
};
