// A state machine over an enum, with enter, update and exit handlers registered per state.
//   engine::StateMachine<GameStates> fsm;
//   fsm.On(GameStates::Home).Enter([this] { Home_Enter(); }).Exit([this] { Home_Exit(); });
//   fsm.ChangeState(GameStates::Pause);   // the first change only enters
//   fsm.Update();                        // the owner calls this each frame: runs the current state's update
// ChangeState runs the old state's exit handler, then the new state's enter handler, before it returns.
// Changing to the current state runs nothing. A change asked for from inside an enter or exit handler is
// queued and applied once the running change has finished, so handlers never see a half-made change.
// A state without a handler does nothing there. An exception escaping a handler is logged and the change
// goes on.
#pragma once

#include <deque>
#include <exception>
#include <functional>
#include <type_traits>
#include <unordered_map>

#include "engine/core/log.h"

namespace engine {

template <class E>
class StateMachine {
    static_assert(std::is_enum_v<E>, "StateMachine runs over an enum");

public:
    using Handler = std::function<void()>;

    /// The handlers of one state; each setter replaces the previous handler.
    class StateHandlers {
    public:
        /// Runs when the machine enters the state.
        StateHandlers& Enter(Handler fn) {
            enter_ = std::move(fn);
            return *this;
        }
        /// Runs on each Update() while the machine is in the state.
        StateHandlers& Update(Handler fn) {
            update_ = std::move(fn);
            return *this;
        }
        /// Runs when the machine leaves the state.
        StateHandlers& Exit(Handler fn) {
            exit_ = std::move(fn);
            return *this;
        }

    private:
        friend class StateMachine;
        Handler enter_, update_, exit_;
    };

    StateMachine() = default;
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    /// The handlers of `state`, to register them (created empty on first use).
    StateHandlers& On(E state) { return handlers_[state]; }

    /// Leaves the current state (exit) and enters `state` (enter); nothing when already in it. Inside an enter
    /// or exit handler the change is queued until the running change is done.
    void ChangeState(E state) {
        if (changing_) {
            pending_.push_back(state);
            return;
        }
        changing_ = true;
        struct Done {
            StateMachine& m;
            ~Done() { m.changing_ = false; }
        } done{*this};
        Apply(state);
        while (!pending_.empty()) {
            E next = pending_.front();
            pending_.pop_front();
            Apply(next);
        }
    }

    /// Runs the current state's update handler (the owner calls it once per frame).
    void Update() {
        if (!hasState_) return;
        auto it = handlers_.find(current_);
        if (it != handlers_.end()) Run(it->second.update_, "update");
    }

    /// The state the machine is in (the enum's zero value before the first change).
    E CurrentState() const { return current_; }
    /// The state before the last change (the enum's zero value until there was one).
    E PreviousState() const { return previous_; }
    /// False until the first change.
    bool HasState() const { return hasState_; }

private:
    void Apply(E state) {
        if (hasState_ && state == current_) return;
        if (hasState_) {
            auto it = handlers_.find(current_);
            if (it != handlers_.end()) Run(it->second.exit_, "exit");
            previous_ = current_;
        }
        current_ = state;
        hasState_ = true;
        auto it = handlers_.find(current_);
        if (it != handlers_.end()) Run(it->second.enter_, "enter");
    }

    void Run(const Handler& fn, const char* what) {
        if (!fn) return;
        try {
            fn();
        } catch (const std::exception& ex) {
            Log::Error("state {} handler of state {} threw: {}", what, static_cast<long long>(current_), ex.what());
        } catch (...) {
            Log::Error("state {} handler of state {} threw", what, static_cast<long long>(current_));
        }
    }

    std::unordered_map<E, StateHandlers> handlers_;  // node-based: a handler may register others while it runs
    std::deque<E> pending_;
    E current_{};
    E previous_{};
    bool hasState_ = false;
    bool changing_ = false;
};

}  // namespace engine
