// The mover of a unit: shifts the object along its direction at its speed in every physics step, turns
// smoothly toward each new direction with a limit on sharp turns, and can jump in one step (a teleport).
//   auto& mover = go.AddComponent<UnitMoveVelocity>();
//   mover.moveSpeed = 1.5f;
//   mover.SetVelocity({0, 1, 0});        // the first direction from rest is taken at once
//   mover.SetVelocity({0, -1, 0});       // a reversal turns by 110 degrees only (170 while leaving)
// A turn eases the direction (kept at unit length) to the target over 0.5 s, shorter the faster the unit
// goes. Nothing moves while the battle run is in its End state; a disabled mover ignores requests and
// does not move. The turn advances with scaled frame time; the moves happen in the fixed step: a dynamic
// body in the simulation is swept to its next place by the physics step (so walls stop it), any other
// object is put there.
#pragma once

#include "battle/movers/i_move_velocity.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"

namespace engine {
class Rigidbody2D;
}

class UnitMoveVelocity : public engine::Component, public IMoveVelocity {
public:
    /// World units per second; the units write it directly.
    float moveSpeed = 1;
    /// SetRotare(s) stores s x 360; nothing moves by it.
    float rotareSpeed = 0;
    /// Current direction (unit length while moving).
    engine::Vec3 velocityVector{};
    /// Base duration of a turn in seconds.
    float rotateDuration = 0.5f;
    /// Cleared by Init; nothing else reads or writes it.
    engine::Vec3 targetVelocityVector{};
    /// Largest turn per direction change while fighting, in degrees, and how much speed shortens a turn.
    float maxTurnAngle = 110;
    float speedTurnFactor = 0.6f;
    engine::Ease turnEase = engine::Ease::InOutQuad;
    /// True: the fighting limits; false: the leaving limits.
    bool enableTurning = true;
    float TurnAngle = 170;
    float TurnSpeed = 0.8f;
    /// A pending jump and where to.
    engine::Vec3 ss{};
    bool isTeleport = false;

    void Init() override;
    /// Turns toward `newDirection` (made unit length; a zero request stops the unit at the turn's end).
    void SetVelocity(engine::Vec3 newDirection) override;
    void SetMoveSpeed(float speed) override { moveSpeed = speed; }
    float GetMoveSpeed() const { return moveSpeed; }
    engine::Vec3 GetVector() const { return velocityVector; }
    void SetRotare(float speed) { rotareSpeed = speed * 360; }
    /// Jumps to `position` at the next physics step.
    void SetPosition(engine::Vec3 position) {
        ss = position;
        isTeleport = true;
    }
    void SetTurningEnabled(bool enabled) { enableTurning = enabled; }
    void Enable() override { SetEnabled(true); }
    void Disable() override;
    /// Whether a turn is under way.
    bool IsTurning() const { return turning_; }

protected:
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override { KillTurn(); }
    void OnDestroy() override { KillTurn(); }

private:
    void KillTurn() { turning_ = false; }
    bool turning_ = false;
    engine::Ref<engine::Rigidbody2D> body_;  // the object's body, when it has one
    engine::Vec3 turnFrom_{}, turnTo_{};
    float turnElapsed_ = 0, turnDuration_ = 0;
};
