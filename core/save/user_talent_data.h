// The save's talent level: the number of talents bought, which is also the index of the next one.
#pragma once

#include "core/data/record_schema_fwd.h"

struct UserTalentData {
    int talentLevel = 0;

    /// A new game's talents: none bought.
    void InitData();
    /// Brings a read level into 0..`trackLength` (a damaged or edited save), with a warning; true when it
    /// changed.
    bool ClampLevel(int trackLength);
    static const RecordSchema<UserTalentData>& Schema();
};
