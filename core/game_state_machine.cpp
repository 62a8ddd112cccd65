/*
 * Keeps one handler pair per state, indexed by the enum's number, and runs them around each
 * change.
 */
#include "core/game_state_machine.h"

GameStateMachine::StateHandlers& GameStateMachine::On(GameStates state) {
    return handlers_[static_cast<size_t>(state)];
}

bool GameStateMachine::ChangeState(GameStates state) {
    if (current_ == state) return false;
    if (current_) {
        // Copies: a handler may replace handlers while it runs.
        if (auto exit = handlers_[static_cast<size_t>(*current_)].exit) exit();
    }
    // Set between the handlers: exit still sees the old state, enter already the new one.
    current_ = state;
    if (auto enter = handlers_[static_cast<size_t>(state)].enter) enter();
    return true;
}
