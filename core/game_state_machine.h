// The state machine of `Game` over GameStates: enter and exit handlers per state; changing to the current
// state runs nothing.
//   fsm.On(GameStates::Home).Enter([this] { Home_Enter(); }).Exit([this] { Home_Exit(); });
//   fsm.ChangeState(GameStates::Home);   // exit of the old state, then enter of the new one
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "core/game_states.h"

class GameStateMachine {
public:
    class StateHandlers {
    public:
        StateHandlers& Enter(std::function<void()> fn) {
            enter = std::move(fn);
            return *this;
        }
        StateHandlers& Exit(std::function<void()> fn) {
            exit = std::move(fn);
            return *this;
        }

    private:
        friend class GameStateMachine;
        std::function<void()> enter;
        std::function<void()> exit;
    };

    /// The handlers of `state`, to fill in.
    StateHandlers& On(GameStates state);
    /// The current state; empty before the first change.
    std::optional<GameStates> State() const { return current_; }
    /// Runs the old state's exit handler, then the new state's enter handler. Returns false (and runs nothing)
    /// when `state` is already current.
    bool ChangeState(GameStates state);

private:
    static constexpr size_t kStateCount = 5;
    std::array<StateHandlers, kStateCount> handlers_;
    std::optional<GameStates> current_;
};
