// The charging pawn (the Lancer class): its attack event starts a charge instead of a blow. The knight is
// pushed toward its target by an impulse, slides with little drag for 0.7 s while its capsule stops touching
// units, and hits everyone of the other side it runs into once per charge with its base attack, pushing
// them aside (other lancers stand firm).
#pragma once

#include <vector>

#include "battle/units/pawn_unit.h"

namespace engine {
class CapsuleCollider2D;
class Rigidbody2D;
}  // namespace engine

class KnightsUnit : public PawnUnit {
public:
    bool isCharging = false;
    std::vector<engine::Ref<Unit>> hitUnits;
    engine::CapsuleCollider2D* capsuleCollider = nullptr;
    engine::Rigidbody2D* rb = nullptr;
    float chargeTimer = 0;
    float chargeDuration = 0.7f;
    engine::Vec3 chargeDirection{};
    bool isChargingWithForce = false;
    float initialForce = 4.5f;
    float dragDuringCharge = 0.5f;

    void OnAttack() override;
    void AttackEnter() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    bool AlreadyHit(const Unit* u) const;
};
