// The save's tag section: how the player came to the game and whether they paid.
#pragma once

#include <optional>
#include <string>

#include "core/data/game_enums.h"
#include "core/data/record_schema_fwd.h"

struct UserTag {
    bool isPayUser = false;
    UserAcquisitionType userAcquisition = UserAcquisitionType::None;
    std::optional<std::string> installSource;
    AeoType aeoType = AeoType::None;

    static const RecordSchema<UserTag>& Schema();
};
