/*
 * Moves a bullet by writing its transform in each fixed step. SetVelocity reduces a direction to
 * unit length, or to zero below 0.00001, so moveSpeed alone sets the pace.
 */
#include "battle/movers/move_velocity.h"

#include "battle/context/battle_run.h"
#include "engine/core/transform.h"
#include "engine/time/time.h"

void MoveVelocity::SetVelocity(engine::Vec3 direction) {
    float m = direction.magnitude();
    velocityVector = m < 0.00001f ? engine::Vec3{} : direction / m;
}

void MoveVelocity::FixedUpdate() {
    if (BattleRun::State() == BattleState::End) return;
    engine::Vec3 step = velocityVector * (moveSpeed * engine::Time::deltaTime());
    if (step.x == 0 && step.y == 0 && step.z == 0) return;
    engine::Transform& t = transform();
    t.SetPosition(t.position() + step);
}
