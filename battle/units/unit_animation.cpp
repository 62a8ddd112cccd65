#include "battle/units/unit_animation.h"

#include "engine/core/game_object.h"

void UnitAnimation::Awake() {
    animator = GetComponent<engine::Animator>();
    RegisterAnimationEvent(EVENT_ATTACK, [this] { OnAnimationAttack(); });
    RegisterAnimationEvent(EVENT_ATTACK_END, [this] { OnAnimationAttackEnd(); });
    RegisterAnimationEvent(EVENT_DIE_END, [this] { OnAnimationDieEnd(); });
    RegisterAnimationEvent(EVENT_TELEPORT_END, [this] { OnAnimationTeleportEnd(); });
    RegisterAnimationEvent(EVENT_TELEPORT_SHOW_END, [this] { OnAnimationTeleportShowEnd(); });
}

void UnitAnimation::Init(std::function<void()> onAttack, std::function<void()> attackEnd,
                         std::function<void()> onDieEnd) {
    if (onAttack) attackAction.push_back(std::move(onAttack));
    if (attackEnd) attackEndAction.push_back(std::move(attackEnd));
    if (onDieEnd) dieEndAction.push_back(std::move(onDieEnd));
}

void UnitAnimation::Run(const Action& action) {
    // A handler may add handlers (or destroy the object): walk a copy.
    if (action.empty()) return;
    Action copy = action;
    for (auto& fn : copy)
        if (fn) fn();
}

void UnitAnimation::OnPlayerRun() {
    if (animator && !running_) animator->SetBool(PARAM_RUN, true);
    running_ = true;
}

void UnitAnimation::OnPlayerIdle() {
    if (animator && running_) animator->SetBool(PARAM_RUN, false);
    running_ = false;
}

void UnitAnimation::OnPlayerAttack() {
    if (animator) animator->SetTrigger(PARAM_ATTACK);
}

void UnitAnimation::OnPlayerDie() {
    if (animator) animator->SetTrigger(PARAM_DIE);
}

void UnitAnimation::OnPlayTeleport() {
    if (animator) animator->Play(STATE_TELEPORT, -1, 0);
}

void UnitAnimation::OnPlayShowTeleport() {
    if (animator) animator->Play(STATE_TELEPORT_SHOW, -1, 0);
}

void UnitAnimation::OnPlayIdle() {
    if (animator) animator->Play(STATE_IDLE, -1, 0);
}

void UnitAnimation::SetSpeed(float speed) {
    if (animator) animator->SetSpeed(speed);
}
