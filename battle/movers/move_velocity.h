// The mover of a bullet: straight along its direction at its speed, in every physics step.
//   auto& mover = bullet.AddComponent<MoveVelocity>();
//   mover.SetMoveSpeed(6);
//   mover.SetVelocity(target - start);   // unit length at once
// Nothing moves while the battle run is in its End state.
#pragma once

#include "battle/movers/i_move_velocity.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

class MoveVelocity : public engine::Component, public IMoveVelocity {
public:
    float moveSpeed = 1;
    /// SetRotare(s) stores s x 360; nothing reads it.
    float rotareSpeed = 0;
    engine::Vec3 velocityVector{};

    void Init() override {
        velocityVector = {};
        rotareSpeed = 0;
    }
    void SetVelocity(engine::Vec3 direction) override;
    void SetMoveSpeed(float speed) override { moveSpeed = speed; }
    float GetMoveSpeed() const { return moveSpeed; }
    engine::Vec3 GetVector() const { return velocityVector; }
    void SetRotare(float speed) { rotareSpeed = speed * 360; }
    void Enable() override { SetEnabled(true); }
    void Disable() override { SetEnabled(false); }

protected:
    void FixedUpdate() override;
};
