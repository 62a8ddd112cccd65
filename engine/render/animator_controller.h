// An animator controller: the states (each a clip with a speed), the parameters (bool, trigger, int, float)
// and the transitions between states. Shared by every Animator that plays it; the values of the parameters
// live in each Animator.
//   auto ctrl = std::make_shared<engine::AnimatorController>();
//   ctrl->AddParameter("isRun", engine::AnimatorParameterType::Bool);
//   ctrl->AddParameter("attack", engine::AnimatorParameterType::Trigger);
//   ctrl->AddState("idle", idleClip);                  // the first state is where animators start
//   ctrl->AddState("run", runClip);
//   ctrl->AddState("attack", attackClip);
//   ctrl->AddTransition("idle", "run").When("isRun", true);
//   ctrl->AddTransition("run", "idle").When("isRun", false);
//   ctrl->AddAnyStateTransition("attack").When("attack");              // a trigger: consumed when taken
//   ctrl->AddTransition("attack", "idle").AfterExitTime(1.0f).CrossFade(0.1f);
// Transitions from any state are tried first, then those of the current state, in the order added; at most
// one is taken per advance. A transition fires when all its conditions hold and, with an exit time, once the
// state's normalized time has reached it (the fraction within the current loop for looping clips).
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/animation_clip.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
    int parameterIndex = -1;  // resolved by the controller
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;               ///< normalized
    float duration = 0;               ///< cross-fade length
    bool fixedDuration = true;        ///< `duration` in seconds (else as a share of the source state's length)
    bool canTransitionToSelf = true;  ///< for transitions from any state
    /// The owning controller's revision, bumped by every builder call below (set by the controller).
    uint32_t* revision = nullptr;

    /// A trigger, or a bool that must be true.
    AnimatorTransition& When(std::string parameter);
    /// A bool with the given value.
    AnimatorTransition& When(std::string parameter, bool value);
    /// A number compared with a threshold (Greater, Less, Equals, NotEqual).
    AnimatorTransition& When(std::string parameter, AnimatorConditionMode mode, float threshold);
    /// Fires only once the state's normalized time reaches `normalizedTime`.
    AnimatorTransition& AfterExitTime(float normalizedTime);
    /// Blends into the target over `seconds`.
    AnimatorTransition& CrossFade(float seconds);
    AnimatorTransition& CanTransitionToSelf(bool can);
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;  ///< may be empty: a state with no motion, length 0
    float speed = 1;
};

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0;  ///< bools and triggers: 0 or 1
};

class AnimatorController {
public:
    AnimatorController() = default;
    // The per-state lists point into this controller's own transitions.
    AnimatorController(const AnimatorController&) = delete;
    AnimatorController& operator=(const AnimatorController&) = delete;

    /// Adds a state; the first one added is the default. Returns its index.
    int AddState(std::string name, std::shared_ptr<AnimationClip> clip, float speed = 1);
    /// The state animators start in (and go back to on SetController).
    void SetDefaultState(std::string_view name);
    int defaultState() const { return defaultState_; }
    void AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0);
    /// A transition between two named states; the reference stays valid while the controller lives.
    /// An unknown state is logged and the transition never fires.
    AnimatorTransition& AddTransition(std::string_view from, std::string_view to);
    AnimatorTransition& AddAnyStateTransition(std::string_view to);

    /// The index of a state or parameter, or -1.
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::deque<AnimatorTransition>& transitions() const { return transitions_; }
    /// The transitions from any state, and those from state `state`, each in the order they were added: what
    /// an animator checks each frame, without walking the others.
    const std::vector<const AnimatorTransition*>& anyStateTransitions() const { return fromAny_; }
    const std::vector<const AnimatorTransition*>& transitionsFrom(int state) const;
    /// Resolves the conditions' parameter names (done by animators before use; cheap when nothing changed).
    void Resolve() const;
    /// Changes with every state, parameter or transition added and every change made through a transition's
    /// builder calls: an animator that found no transition to take checks again only after it changed.
    uint32_t revision() const { return revision_; }

private:
    std::vector<AnimatorState> states_;
    std::vector<AnimatorParameter> parameters_;
    mutable std::deque<AnimatorTransition> transitions_;  // a deque: the references handed out stay valid
    std::vector<const AnimatorTransition*> fromAny_;
    std::vector<std::vector<const AnimatorTransition*>> fromState_;  // by source state
    int defaultState_ = 0;
    mutable bool resolved_ = false;
    uint32_t revision_ = 0;
};

}  // namespace engine
