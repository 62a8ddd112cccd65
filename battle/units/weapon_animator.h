// The animation driver of a weapon sprite: idle and attack states named after the weapon ("bow_idle",
// "bow_attack"), reached by a 0.3 s cross-fade, and two clip events for the blow and the end of the attack.
// No unit template carries a weapon sprite yet, so nothing creates one.
//   weapon.Init(WeaponType::Bow, [&] { Shoot(); }, [&] { Done(); });
//   weapon.OnPlayerAttack();          // "Attack" and then "CompleteArrack" come from the clip
#pragma once

#include <functional>
#include <string>

#include "core/data/enum_info.h"
#include "engine/core/component.h"
#include "engine/render/animator.h"

#define WEAPON_TYPE_VALUES(X)                                                                                       \
    X(Strike, 0)                                                                                                    \
    X(Aimshoot, 1) X(Bite, 2) X(Boss, 3) X(Bow, 4) X(Cannon, 5) X(Dog, 6) X(Drill, 7) X(Ghostbite, 8) X(Hack, 9)    \
        X(Hero_vqz, 10) X(Jumphit, 11) X(Knightstick, 12) X(Laser, 13) X(Lasercanon, 14) X(Mushket, 15) X(Null, 16) \
            X(Punch, 17) X(Rockmagic, 18) X(Smash, 19) X(Stick, 20) X(Stone, 21) X(Thrust, 22) X(Tombmagic, 23)     \
                X(Carapod, 24) X(Wukongstk, 25)
GAME_ENUM(WeaponType, WEAPON_TYPE_VALUES)

class WeaponAnimator : public engine::Component, public engine::AnimationEventReceiver {
public:
    static constexpr const char* IDLE_SUFFIX = "_idle";
    static constexpr const char* ATTACK_SUFFIX = "_attack";
    static constexpr const char* EVENT_ATTACK = "Attack";
    static constexpr const char* EVENT_ATTACK_END = "CompleteArrack";
    static constexpr float kCrossFadeSeconds = 0.3f;

    std::function<void()> attackAction, attackEndAction;
    WeaponType weaponType = WeaponType::Strike;
    engine::Animator* animator = nullptr;

    WeaponAnimator() { wantsFrameCalls_ = false; }

    void Init(WeaponType type, std::function<void()> onAttack, std::function<void()> onAttackEnd);
    void OnPlayerIdle();
    void OnPlayerAttack();
    /// True while layer 0 plays the weapon's attack state.
    bool isPlayAttack() const;
    /// Clip events.
    void Attack();
    void CompleteArrack();
    void SetSpeed(float speed);
    void Reply() { SetSpeed(1); }

    /// The state name of the weapon type with a suffix: the type's name in lower case, then the suffix.
    static std::string StateName(WeaponType type, const char* suffix);

protected:
    void Awake() override;
};
