/*
 * Builds the graph that animators walk, with states, parameters and transitions referring to each
 * other by index. States must be added before the transitions that name them, because those names
 * are looked up at once, while parameter names in conditions wait for Resolve and may be added
 * later. A transition with known states is stored in a deque and also listed by pointer, under its
 * source state or among the any-state ones. Additions and builder calls bump one shared revision,
 * which tells an animator that an earlier fruitless search is out of date.
 */
#include "engine/render/animator_controller.h"

#include "engine/core/log.h"

namespace engine {

AnimatorTransition& AnimatorTransition::When(std::string parameter) {
    // The pointer is null until a controller owns the transition, so the builder calls also work
    // on a standalone one.
    if (revision) ++*revision;
    // The new condition's parameterIndex stays at -1, which makes the next Resolve look up its
    // name.
    conditions.push_back({std::move(parameter), AnimatorConditionMode::If, 0});
    return *this;
}

AnimatorTransition& AnimatorTransition::When(std::string parameter, bool value) {
    if (revision) ++*revision;
    conditions.push_back({std::move(parameter), value ? AnimatorConditionMode::If : AnimatorConditionMode::IfNot, 0});
    return *this;
}

AnimatorTransition& AnimatorTransition::When(std::string parameter, AnimatorConditionMode mode, float threshold) {
    if (revision) ++*revision;
    conditions.push_back({std::move(parameter), mode, threshold});
    return *this;
}

AnimatorTransition& AnimatorTransition::AfterExitTime(float normalizedTime) {
    if (revision) ++*revision;
    hasExitTime = true;
    exitTime = normalizedTime < 0 ? 0 : normalizedTime;
    return *this;
}

AnimatorTransition& AnimatorTransition::CrossFade(float seconds) {
    if (revision) ++*revision;
    duration = seconds < 0 ? 0 : seconds;
    fixedDuration = true;
    return *this;
}

AnimatorTransition& AnimatorTransition::CanTransitionToSelf(bool can) {
    if (revision) ++*revision;
    canTransitionToSelf = can;
    return *this;
}

int AnimatorController::AddState(std::string name, std::shared_ptr<AnimationClip> clip, float speed) {
    states_.push_back({std::move(name), std::move(clip), speed});
    resolved_ = false;
    ++revision_;
    return static_cast<int>(states_.size()) - 1;
}

void AnimatorController::SetDefaultState(std::string_view name) {
    int idx = FindState(name);
    // An unknown name leaves the earlier default in place.
    if (idx < 0) {
        Log::Warning("animator controller has no state '{}' to start in", name);
        return;
    }
    defaultState_ = idx;
}

void AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
    // Bools and triggers are stored as exactly 0 or 1, so a default of 0.5 becomes 1.
    if (type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger)
        defaultValue = defaultValue != 0 ? 1.0f : 0.0f;
    parameters_.push_back({std::move(name), type, defaultValue});
    resolved_ = false;
    ++revision_;
}

AnimatorTransition& AnimatorController::AddTransition(std::string_view from, std::string_view to) {
    AnimatorTransition t;
    t.from = FindState(from);
    t.to = FindState(to);
    if (t.from < 0 || t.to < 0) {
        Log::Error("animator transition '{}' -> '{}' names an unknown state", from, to);
        // Being neither kAnyState (-1) nor a state index, -2 keeps the transition out of both
        // lookup lists, while the caller still gets a reference to chain calls on.
        t.from = t.to = -2;  // never matches
    }
    transitions_.push_back(std::move(t));
    transitions_.back().revision = &revision_;
    resolved_ = false;
    ++revision_;
    if (int source = transitions_.back().from; source >= 0) {
        // The list grows only up to the highest source state used: a first transition from state 3
        // makes four entries, three of them empty. The pointers stored in it stay valid because
        // push_back on a deque does not move existing elements.
        if (fromState_.size() <= static_cast<size_t>(source)) fromState_.resize(static_cast<size_t>(source) + 1);
        fromState_[static_cast<size_t>(source)].push_back(&transitions_.back());
    }
    return transitions_.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string_view to) {
    AnimatorTransition t;
    t.from = AnimatorTransition::kAnyState;
    t.to = FindState(to);
    if (t.to < 0) {
        Log::Error("animator transition to '{}' names an unknown state", to);
        t.from = t.to = -2;
    }
    transitions_.push_back(std::move(t));
    transitions_.back().revision = &revision_;
    resolved_ = false;
    ++revision_;
    if (transitions_.back().from == AnimatorTransition::kAnyState) fromAny_.push_back(&transitions_.back());
    return transitions_.back();
}

const std::vector<const AnimatorTransition*>& AnimatorController::transitionsFrom(int state) const {
    static const std::vector<const AnimatorTransition*> kNone;
    // A state without outgoing transitions may lie past the end of the list, so it gets the shared
    // empty one.
    if (state < 0 || static_cast<size_t>(state) >= fromState_.size()) return kNone;
    return fromState_[static_cast<size_t>(state)];
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

void AnimatorController::Resolve() const {
    // Conditions may be added through the references AddTransition returned, after the last resolve: check
    // cheaply every time, resolve the names only when one is missing.
    if (resolved_) {
        for (const auto& t : transitions_)
            for (const auto& c : t.conditions)
                if (c.parameterIndex == -1) {
                    resolved_ = false;
                    break;
                }
        if (resolved_) return;
    }
    for (auto& t : transitions_)
        for (auto& c : t.conditions) {
            c.parameterIndex = FindParameter(c.parameter);
            if (c.parameterIndex < 0) {
                Log::Error("animator condition names an unknown parameter '{}'", c.parameter);
                // Unlike -1, this value does not count as unresolved in the check above, so the
                // error is not logged again at every call. A later AddParameter clears resolved_,
                // and the name is then tried again.
                c.parameterIndex = -2;  // never holds
            }
        }
    resolved_ = true;
}

}  // namespace engine
