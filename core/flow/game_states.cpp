/*
 * Maps each game state to fixed log text without allocating, since the returned views point at
 * string literals.
 */
#include "core/flow/game_states.h"

std::string_view ToString(GameStates state) {
    switch (state) {
        case GameStates::Acting:
            return "Acting";
        case GameStates::Home:
            return "Home";
        case GameStates::Match:
            return "Match";
        case GameStates::Battle:
            return "Battle";
        case GameStates::Pause:
            return "Pause";
    }
    // Reached only by a value cast from outside the five enumerators.
    return "?";
}
