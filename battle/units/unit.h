// The base of every fighter: its state machine over UnitState, hit points and attack, the intake of damage and
// the start of death. PawnUnit (pawn_unit.h) is the only kind the battle creates.
//   unit.ChangeState(UnitState::Die);              // runs DieEnter once; the same state again does nothing
//   unit.TakeDamage(hit, nullptr);
// Units are created by the battlefield for one room and destroyed when it clears its units; other code holds
// them through engine::Ref and checks IsLiving() before acting on one.
#pragma once

#include <memory>

#include "battle/units/unit_types.h"
#include "core/data/table_records.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

class UnitMoveVelocity;
class WhiteFlashController;
class UnitHpBar;

class Unit : public engine::Component {
public:
    UnitState state = UnitState::None;
    std::shared_ptr<const UnitArgs> unitArg;
    /// The mover, added by Init (a component of this object).
    UnitMoveVelocity* moveVelocity = nullptr;
    int layoutIndex = 0;
    UnitBattleState battleState = UnitBattleState::Idle;
    float maxHp = 0, hp = 0;
    float attack = 0;
    float collisionAttack = 0;
    /// True for the enemy side.
    bool isEnemy = false;
    WhiteFlashController* flash = nullptr;
    /// The health bar of the HUD, made at the first hit that leaves the unit alive.
    engine::Ref<UnitHpBar> hudHp;
    /// Raised when a pawn's target search settles on this unit, lowered when it gives the unit up.
    int beAttackNum = 0;

    virtual void Init(std::shared_ptr<const UnitArgs> unitType, bool isEnemy);
    virtual void SetLayoutIndex(int index) { layoutIndex = index; }
    virtual void SetSpeed(float speed);
    virtual void BattleEnter() {}
    virtual void BattleUpdata() {}
    virtual void LeaveUpdata() {}
    virtual void DieUpdata() {}
    virtual void WinUpdata() {}
    virtual void BirthUpdata() {}
    virtual void DieEnter();
    virtual void WinEnter();
    virtual void LeaveEnter() {}
    virtual void BirthEnter() {}
    virtual void OnHit(engine::Transform* /*hitPoint*/) {}
    virtual void OnHitBomb() {}
    virtual void DamageVFX(DamageArgs& attackData, engine::Transform* hitPoint);
    /// No unit heals in this game.
    virtual void RecoverHp(float /*num*/) {}
    virtual void OnAttack() {}
    virtual void AttackEnd() {}
    virtual void OnDieEnd();
    virtual void RefeachHp();
    virtual void DropCoin() {}
    virtual void TakeDamage(DamageArgs attack, engine::Transform* hitPoint);
    /// The unit's scale for distances and areas (pawns; 0 for anything else).
    virtual float GetSize() const { return 0; }

    /// Stores `s` and runs its enter operation; nothing when it is the current state.
    void ChangeState(UnitState s);
    /// Where bullets aim: the hit-point child, or the unit itself.
    engine::Vec3 GetPot() const;
    void BeHated() { ++beAttackNum; }
    void EliminateHatred() { --beAttackNum; }
    /// Present and not dead: what the battlefield's queries and the pawns' searches accept.
    bool IsLiving() const { return state != UnitState::Die; }
    /// The object's unit, as GetComponent<Unit> finds it but without walking the components (a bullet asks for
    /// every pawn it crosses, and the unit is a pawn's last component).
    static Unit* Of(const engine::GameObject& go);

    ~Unit() override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Forget();
    /// Runs the enter operation of the current state.
    void EnterCurrentState();
};

/// True when the handle points at a unit that still exists and is not dead.
inline bool IsLivingUnit(const engine::Ref<Unit>& unit) {
    Unit* u = unit.get();
    return u && u->IsLiving();
}
