// One generated talent row: the bonus of one talent level (the talent table is built in code, not read).
#pragma once

#include <string>

#include "core/data/game_enums.h"

struct TalentData {
    /// The number of talents of the track (the generated table's rows, indexes 0 to kTrackLength - 1).
    static constexpr int kTrackLength = 1000;

    TalentType type = TalentType::Add_Base_Atk;
    std::string targetName;
    int data = 0;
};
