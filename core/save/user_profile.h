// The save's profile section: the player's name, avatar and flag.
#pragma once

#include <optional>
#include <string>

#include "core/data/record_schema_fwd.h"

struct UserProfile {
    std::optional<std::string> userName;
    std::optional<std::string> userAvatar;
    std::optional<std::string> userFlag;

    static const RecordSchema<UserProfile>& Schema();
};
