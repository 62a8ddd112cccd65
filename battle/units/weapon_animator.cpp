/*
 * Cross-fades a weapon sprite between the idle and attack states of its type and passes two clip
 * events on to callbacks. Awake finds the animator and registers the events. Init sets the type
 * from which state names are built, so it belongs before the play calls, which otherwise use
 * Strike.
 */
#include "battle/units/weapon_animator.h"

#include <cctype>

#include "engine/core/game_object.h"

void WeaponAnimator::Awake() {
    animator = GetComponent<engine::Animator>();
    RegisterAnimationEvent(EVENT_ATTACK, [this] { Attack(); });
    RegisterAnimationEvent(EVENT_ATTACK_END, [this] { CompleteArrack(); });
}

std::string WeaponAnimator::StateName(WeaponType type, const char* suffix) {
    std::string name(EnumName(type));
    // The cast matters because tolower is undefined for negative char values other than EOF.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name + suffix;
}

// Replaces any earlier callbacks; an empty one is skipped when its event arrives.
void WeaponAnimator::Init(WeaponType type, std::function<void()> onAttack, std::function<void()> onAttackEnd) {
    weaponType = type;
    attackAction = std::move(onAttack);
    attackEndAction = std::move(onAttackEnd);
}

void WeaponAnimator::OnPlayerIdle() {
    if (animator) animator->CrossFadeInFixedTime(StateName(weaponType, IDLE_SUFFIX), kCrossFadeSeconds);
}

void WeaponAnimator::OnPlayerAttack() {
    if (animator) animator->CrossFadeInFixedTime(StateName(weaponType, ATTACK_SUFFIX), kCrossFadeSeconds);
}

bool WeaponAnimator::isPlayAttack() const {
    return animator && animator->GetCurrentAnimatorStateInfo(0).IsName(StateName(weaponType, ATTACK_SUFFIX));
}

void WeaponAnimator::Attack() {
    if (attackAction) attackAction();
}

void WeaponAnimator::CompleteArrack() {
    if (attackEndAction) attackEndAction();
}

void WeaponAnimator::SetSpeed(float speed) {
    if (animator) animator->SetSpeed(speed);
}
