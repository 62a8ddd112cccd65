// One generated talent row: the bonus of one talent level (the talent table is built in code, not read).
#pragma once

#include <string>

#include "core/data/game_enums.h"

struct TalentData {
    TalentType type = TalentType::Add_Base_Atk;
    std::string targetName;
    int data = 0;
};
