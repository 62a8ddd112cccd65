// States of one battle run.
#pragma once

#include <string_view>

enum class BattleState { None = 0, Ready = 1, Play = 2, Special = 3, Select = 4, SelectDoor = 5, Leave = 6, End = 7 };

/// The state's name, for logs.
constexpr std::string_view BattleStateName(BattleState s) {
    // The switch has no default, so a compiler that warns about unhandled enumerators can point
    // out a state added without a name.
    switch (s) {
        case BattleState::None: return "None";
        case BattleState::Ready: return "Ready";
        case BattleState::Play: return "Play";
        case BattleState::Special: return "Special";
        case BattleState::Select: return "Select";
        case BattleState::SelectDoor: return "SelectDoor";
        case BattleState::Leave: return "Leave";
        case BattleState::End: return "End";
    }
    // Reached by a value outside the enumeration, such as one cast from 9.
    return "?";
}
