// One row of the visual-effect table.
#pragma once

#include <string>

#include "core/data/game_enums.h"
#include "core/data/record_schema_fwd.h"

struct VFXData {
    std::string vfxName;
    VfxType type = VfxType::world;
    float life = 0;
    bool isLoop = false;

    static const RecordSchema<VFXData>& Schema();
};
