// One persona of the save's account (also of the cloud account reply).
#pragma once

#include <optional>
#include <string>

#include "core/data/record_schema_fwd.h"

struct PersonaData {
    int serverID = 0;
    std::optional<std::string> displayName;
    int power = 0;
    int level = 0;

    static const RecordSchema<PersonaData>& Schema();
};
