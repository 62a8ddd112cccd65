// The animation driver of a unit: plays its animator's states and parameters, and turns the clips' events
// into the pawn's steps (the blow of an attack, its end, the end of the death, the two teleport ends).
//   auto& anim = *go.GetComponent<UnitAnimation>();
//   anim.Init([&] { pawn.OnAttack(); }, [&] { pawn.AttackEnd(); }, [&] { pawn.OnDieEnd(); });
//   anim.OnPlayerAttack();          // the attack trigger; OnAnimationAttack comes from the clip
// Each action may hold several handlers, called in the order added; an event with none does nothing.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/animator.h"

class UnitAnimation : public engine::Component, public engine::AnimationEventReceiver {
public:
    UnitAnimation() { wantsFrameCalls_ = false; }  // it only answers the animator's events

    // Parameters and states the unit templates provide.
    static constexpr const char* PARAM_RUN = "isRun";
    static constexpr const char* PARAM_ATTACK = "attack";  // also the key of the attack target slot
    static constexpr const char* PARAM_DIE = "die";
    static constexpr const char* STATE_IDLE = "idle";
    static constexpr const char* STATE_RUN = "run";
    static constexpr const char* STATE_ATTACK = "attack";
    static constexpr const char* STATE_DIE = "die";
    static constexpr const char* STATE_TELEPORT = "teleport";
    static constexpr const char* STATE_TELEPORT_SHOW = "teleport_show";
    // Events the clips raise.
    static constexpr const char* EVENT_ATTACK = "OnAnimationAttack";
    static constexpr const char* EVENT_ATTACK_END = "OnAnimationAttackEnd";
    static constexpr const char* EVENT_DIE_END = "OnAnimationDieEnd";
    static constexpr const char* EVENT_TELEPORT_END = "OnAnimationTeleportEnd";
    static constexpr const char* EVENT_TELEPORT_SHOW_END = "OnAnimationTeleportShowEnd";

    using Action = std::vector<std::function<void()>>;
    Action attackAction, attackEndAction, teleportEndAction, teleportShowAction, dieEndAction;
    engine::Animator* animator = nullptr;

    /// Adds the three handlers to the attack, attack-end and die-end actions.
    void Init(std::function<void()> onAttack, std::function<void()> attackEnd, std::function<void()> onDieEnd);
    void OnPlayerRun();
    void OnPlayerIdle();
    void OnPlayerAttack();
    void OnPlayerDie();
    void OnPlayTeleport();
    void OnPlayShowTeleport();
    void OnPlayIdle();
    void SetSpeed(float speed);
    void Reply() { SetSpeed(1); }

    void OnAnimationAttack() { Run(attackAction); }
    void OnAnimationAttackEnd() { Run(attackEndAction); }
    void OnAnimationDieEnd() { Run(dieEndAction); }
    void OnAnimationTeleportEnd() { Run(teleportEndAction); }
    void OnAnimationTeleportShowEnd() { Run(teleportShowAction); }

protected:
    void Awake() override;

private:
    static void Run(const Action& action);
    bool running_ = false;  // the run flag as last set, so a walking pawn does not set it every frame
};
