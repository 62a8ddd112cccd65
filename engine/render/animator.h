// The animator: plays an AnimatorController on its object, advancing in the frame loop's animation phase
// (after Update and the task continuations), firing clip events and applying the clips' tracks.
//   auto& anim = go.AddComponent<engine::Animator>();
//   anim.SetController(ctrl);
//   anim.SetTrigger("attack");                 // the transition is taken at the next advance
//   anim.Play("teleport");                     // starts at once; its events fire from the next advance on
//   if (anim.GetCurrentAnimatorStateInfo(0).IsName("attack")) ...
// Clip events call handlers registered by name on the components of the animator's object: a component
// derives from AnimationEventReceiver and registers its handlers (usually in Awake):
//   class UnitAnimation : public engine::Component, public engine::AnimationEventReceiver {
//       void Awake() override { RegisterAnimationEvent("OnAnimationAttack", [this] { OnAnimationAttack(); }); }
//   };
// Events fire only during the animator's own advance, never inside Play or SetTrigger, so a caller can start
// a clip and then set up its wait. An event fires in the advance whose time step crosses (or lands on) its
// normalized time; one at 0 fires in the first advance of the state. A handler may play another state (the
// rest of the old clip's events are dropped) or destroy the object. While nothing draws
// (Graphics::SetNothingDraws) tracks through the built-in sprite-renderer colour and frame setters are skipped;
// every other track, and every event, plays as always.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/slot_registry.h"
#include "engine/render/animator_controller.h"

namespace engine {

class SpriteRenderer;

/// What the animator is playing.
struct AnimatorStateInfo {
    std::string_view name;
    /// Time in the state over the clip's length; past 1 it counts loops (or stays past the end of a clip
    /// that does not loop).
    float normalizedTime = 0;
    float length = 0;  ///< the clip's length in seconds
    float speed = 1;   ///< the state's speed
    bool loop = false;
    bool IsName(std::string_view n) const { return name == n; }
};

/// Mixin for components that handle clip events by name.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    /// Registers (or replaces) the handler of the clip events named `name`.
    void RegisterAnimationEvent(std::string name, std::function<void()> handler);
    /// The same, for a handler that reads the event's parameters.
    void RegisterAnimationEvent(std::string name, std::function<void(const AnimationEvent&)> handler);
    void UnregisterAnimationEvent(std::string_view name);
    /// Runs the handler registered for `e`; false when there is none.
    bool HandleAnimationEvent(const AnimationEvent& e);

private:
    std::vector<std::pair<std::string, std::function<void(const AnimationEvent&)>>> handlers_;
};

class Animator : public Component {
public:
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    Animator();
    ~Animator() override;

    // ---- set-up ----
    /// Sets the controller and starts its default state with every parameter at its default.
    void SetController(std::shared_ptr<AnimatorController> controller);
    const std::shared_ptr<AnimatorController>& controller() const { return controller_; }
    /// Playback speed of the whole animator (states have their own on top). Below 0 counts as 0.
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed < 0 ? 0 : speed; }

    // ---- parameters (an unknown name is logged once and ignored) ----
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    /// Sets a trigger; it stays set until a transition takes it or ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // ---- playback ----
    /// Switches to a state at once. Without a time, a state that is already playing keeps going; with one,
    /// it starts from that normalized time. The layer is accepted for shape and ignored (one layer).
    void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
    /// The same, blending from the current pose over a share of the current state's length.
    void CrossFade(std::string_view state, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTime = kKeepTime);
    /// The same, blending over `seconds`.
    void CrossFadeInFixedTime(std::string_view state, float seconds, int layer = -1, float normalizedTime = kKeepTime);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    /// True while a cross-fade is blending.
    bool IsInTransition(int layer = 0) const;
    bool HasState(int layer, std::string_view name) const;

    /// Advances by `dt` seconds of game time: takes a transition, moves the time, applies the tracks and fires
    /// the events crossed. The frame loop calls it for every active, enabled animator.
    void Advance(float dt);
    /// Advances every active, enabled animator, in the order they were enabled (the frame loop's hook).
    static void AdvanceAll(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct TrackTarget {
        // What every apply reads comes first; the whole entry is one cache line.
        GameObject* go = nullptr;
        // The target was under the animator's transform when its departures() were this: while they are still
        // that, it is alive without a look at its life token (a cache miss per track and frame).
        uint32_t departures = 0;
        bool underAnimator = false;
        bool defaultKnown = false;
        bool rendererKnown = false;
        // The default setter of a track without its own (found by the track's property name).
        const void* defaultSetter = nullptr;
        size_t lastKey = SIZE_MAX;  // text tracks apply only when the key changes
        // The target's sprite renderer for the built-in colour and frame setters, as of rendererVersion of the
        // target's components.
        SpriteRenderer* renderer = nullptr;
        uint32_t rendererVersion = 0;
        std::shared_ptr<detail::LifeToken> life;  // of the target object
    };
    void EnterState(int index, float fadeSeconds, float normalizedTime);
    bool TakeTransition();
    bool ConditionHolds(const AnimatorCondition& c) const;
    float ClipLength(int state) const;
    float Normalized(int state, float time) const;
    void ApplyTracks();
    GameObject* ResolveTarget(TrackTarget& target, const std::string& path);
    // The target's object while it lives, or nullptr.
    GameObject* LiveTarget(TrackTarget& target);
    // The same, with the common case (a target under the animator, nothing left since) where the caller is.
    GameObject* KnownTarget(TrackTarget& target, uint32_t departures) {
        return target.underAnimator && target.departures == departures ? target.go : LiveTarget(target);
    }
    static SpriteRenderer* TargetRenderer(TrackTarget& target);
    void FireEvents(float fromNorm, float toNorm, bool includeStart);
    void Dispatch(const AnimationEvent& e);
    int Param(std::string_view name) const;
    void Write(int index, float value);
    void Register();
    void Unregister();

    std::shared_ptr<AnimatorController> controller_;
    std::vector<float> params_;
    float speed_ = 1;
    int state_ = -1;
    float time_ = 0;  // seconds into the state (state speed included)
    bool justEntered_ = false;
    uint32_t stateSerial_ = 0;  // bumped at every state change, so event loops notice a Play inside a handler
    int fromState_ = -1;        // the state being faded out, or -1
    float fromTime_ = 0;
    float fadeElapsed_ = 0, fadeDuration_ = 0;
    // The last TakeTransition that found nothing to take, with nothing timed among the transitions it checked:
    // until the state, a parameter or the controller changes, it would find nothing again.
    struct NoTransition {
        bool known = false;
        int state = -1;
        uint32_t params = 0, revision = 0;
    } noTransition_;
    uint32_t paramsVersion_ = 0;            // bumped by every parameter write
    std::vector<TrackTarget> targets_;      // per track of the current clip
    std::vector<TrackTarget> fromTargets_;  // per track of the faded-out clip
    // Receivers of the object's clip events, gathered again when its components change.
    struct Receiver {
        std::shared_ptr<detail::LifeToken> life;
        Component* component;
        AnimationEventReceiver* receiver;
    };
    std::vector<Receiver> receivers_;
    uint32_t receiversVersion_ = 0;
    bool receiversKnown_ = false;
    std::vector<std::string> reported_;  // unknown names already logged
    size_t slot_ = SIZE_MAX;             // in the list of advancing animators
    static SlotRegistry<Animator, &Animator::slot_>& All();
};

}  // namespace engine
