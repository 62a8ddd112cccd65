// The game's top-level modes, as the game-state machine of `Game` holds them.
#pragma once

#include <string_view>

enum class GameStates { Acting = 0, Home = 1, Match = 2, Battle = 3, Pause = 4 };

/// The state's name ("Home"), for logs.
std::string_view ToString(GameStates state);
