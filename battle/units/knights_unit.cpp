/*
 * Replaces a pawn's single blow with a short charge that damages the opponents it runs into.
 * AttackEnter starts the attack animation, whose event calls OnAttack; that picks the direction,
 * gives one impulse and opens the charge window. While the window is open OnTriggerEnter2D deals
 * the damage, and FixedUpdate closes it after chargeDuration, undoing the drag and layer changes.
 * hitUnits is shared between them: OnAttack empties it and the trigger fills it, so it has to be
 * cleared before a new window opens.
 */
#include "battle/units/knights_unit.h"

#include <algorithm>

#include "battle/hooks/battle_hooks.h"
#include "battle/movers/unit_move_velocity.h"
#include "battle/units/unit_animation.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"

namespace {
constexpr float kNormalDrag = 6;
constexpr float kPush = 0.3f;
constexpr float kPushSeconds = 0.1f;
constexpr size_t kChargeHitsReserved = 64;
}  // namespace

void KnightsUnit::Start() {
    capsuleCollider = GetComponent<engine::CapsuleCollider2D>();
    rb = GetComponent<engine::Rigidbody2D>();
    // A charge through a crowd hits dozens: room for them now rather than growing the list during fights.
    hitUnits.reserve(kChargeHitsReserved);
}

void KnightsUnit::AttackEnter() {
    Unit* target = targetUnit.get();
    if (!target) return;
    if (unitArg) {
        BattleHooks::PlayVFX(unitArg->vfx_fire, shootPoint ? shootPoint->position() : transform().position());
        BattleHooks::PlaySFX(unitArg->sfx_fire);
    }
    SetSpeed(0);
    if (unitAnimation) unitAnimation->OnPlayerIdle();
    targetDict.attack = targetUnit;
    if (unitAnimation) unitAnimation->OnPlayerAttack();
    isAttackAnmin = true;
    // AttackUpdata starts a swing when cutTime runs out, so a full interval here keeps it from
    // starting a second one on top of this.
    cutTime = AttackInterval();
}

void KnightsUnit::OnAttack() {
    Unit* target = targetUnit.get();
    if (!target) return;
    if (!rb) rb = GetComponent<engine::Rigidbody2D>();
    if (!capsuleCollider) capsuleCollider = GetComponent<engine::CapsuleCollider2D>();
    hitUnits.clear();
    engine::Vec3 to = target->transform().position() - transform().position();
    to.z = 0;
    float m = to.magnitude();
    // Standing right on the target gives a zero direction: the impulse is then nothing, but the
    // window opens all the same.
    chargeDirection = m < 0.00001f ? engine::Vec3{} : to / m;
    isCharging = isChargingWithForce = true;
    chargeTimer = 0;
    if (rb) {
        rb->SetDrag(dragDuringCharge);
        rb->AddForce(engine::Vec2{chargeDirection.x, chargeDirection.y} * initialForce, engine::ForceMode2D::Impulse);
    }
    if (capsuleCollider) capsuleCollider->SetExcludeLayers(engine::Physics2D::GetMask({UnitNames::UNIT_LAYER}));
}

void KnightsUnit::FixedUpdate() {
    if (!isChargingWithForce) return;
    chargeTimer += engine::Time::fixedDeltaTime();
    if (chargeTimer < chargeDuration) return;
    isCharging = isChargingWithForce = false;
    if (rb) rb->SetDrag(kNormalDrag);
    if (capsuleCollider) capsuleCollider->SetExcludeLayers(0);
}

bool KnightsUnit::AlreadyHit(const Unit* u) const {
    return std::any_of(hitUnits.begin(), hitUnits.end(), [u](const engine::Ref<Unit>& h) { return h.get() == u; });
}

void KnightsUnit::OnTriggerEnter2D(engine::Collider2D& other) {
    // This override replaces the pawn's own handler, so the door test has to be made here for a
    // knight that is leaving.
    CheckExitDoor(other, false);
    if (!isCharging || !other.gameObject().CompareTag(UnitNames::UNIT_TAG)) return;
    auto* victim = other.gameObject().GetComponent<PawnUnit>();
    if (!victim || victim == this || victim->isEnemy == isEnemy || AlreadyHit(victim)) return;
    hitUnits.push_back(victim);
    DamageArgs hit;
    // baseAttack holds level and stage growth, without the buffs, relics, talents or enemy level
    // factor that go into attack.
    hit.damage = baseAttack;
    hit.unit = this;
    hit.isEnemy = isEnemy;
    victim->TakeDamage(hit, nullptr);
    if (victim->pawnType == PawnType::Lancer) return;
    engine::Vec3 away = victim->transform().position() - transform().position();
    away.z = 0;
    float m = away.magnitude();
    if (m < 0.00001f) return;
    engine::Tween::Move(victim->transform(), victim->transform().position() + away / m * kPush, kPushSeconds)
        .SetEase(engine::Ease::OutQuad);
}
