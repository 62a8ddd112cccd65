#include "battle/units/unit_animation.h"

#include "engine/core/game_object.h"

void UnitAnimation::Awake() {
    animator = GetComponent<engine::Animator>();
    // Handlers that hold only `this`: the animator copies a handler for every event it fires, and a small one
    // is copied without an allocation.
    using Event = const engine::AnimationEvent&;
    RegisterAnimationEvent(EVENT_ATTACK, [this](Event) { OnAnimationAttack(); });
    RegisterAnimationEvent(EVENT_ATTACK_END, [this](Event) { OnAnimationAttackEnd(); });
    RegisterAnimationEvent(EVENT_DIE_END, [this](Event) { OnAnimationDieEnd(); });
    RegisterAnimationEvent(EVENT_TELEPORT_END, [this](Event) { OnAnimationTeleportEnd(); });
    RegisterAnimationEvent(EVENT_TELEPORT_SHOW_END, [this](Event) { OnAnimationTeleportShowEnd(); });
}

void UnitAnimation::Init(std::function<void()> onAttack, std::function<void()> attackEnd,
                         std::function<void()> onDieEnd) {
    if (onAttack) attackAction.push_back(std::move(onAttack));
    if (attackEnd) attackEndAction.push_back(std::move(attackEnd));
    if (onDieEnd) dieEndAction.push_back(std::move(onDieEnd));
}

void UnitAnimation::Run(const Action& action) {
    // By index, without a copy (events come every attack): a handler may add handlers, which wait for the
    // next event; objects are destroyed at the end of the frame, never under a handler.
    for (size_t i = 0, n = action.size(); i < n && i < action.size(); ++i)
        if (action[i]) action[i]();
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
