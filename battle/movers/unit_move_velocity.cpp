#include "battle/movers/unit_move_velocity.h"

#include <algorithm>
#include <cmath>

#include "battle/context/battle_run.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/time/time.h"

namespace {
constexpr float kMinDirection = 0.00001f;
constexpr float kKeepUnitLength = 0.01f;
constexpr float kMinTurnDuration = 0.01f;

engine::Vec3 UnitOrZero(engine::Vec3 v) {
    float m = v.magnitude();
    return m < kMinDirection ? engine::Vec3{} : v / m;
}

/// `from` turned toward `to` by `degrees` (in the plane; the shorter way round).
engine::Vec3 RotateToward(engine::Vec3 from, engine::Vec3 to, float degrees) {
    float cross = from.x * to.y - from.y * to.x;
    float rad = (cross >= 0 ? degrees : -degrees) * engine::Mathf::Deg2Rad;
    float c = std::cos(rad), s = std::sin(rad);
    engine::Vec3 f = UnitOrZero(from);
    return {f.x * c - f.y * s, f.x * s + f.y * c, 0};
}

bool BattleHasEnded() { return BattleRun::State() == BattleState::End; }
}  // namespace

void UnitMoveVelocity::Init() {
    KillTurn();
    velocityVector = {};
    targetVelocityVector = {};
    rotareSpeed = 0;
}

void UnitMoveVelocity::Disable() {
    SetEnabled(false);
    KillTurn();
}

void UnitMoveVelocity::SetVelocity(engine::Vec3 newDirection) {
    if (!enabled()) return;
    engine::Vec3 d = UnitOrZero(newDirection);
    float maxTurn = enableTurning ? maxTurnAngle : TurnAngle;
    float factor = enableTurning ? speedTurnFactor : TurnSpeed;
    float lengths = velocityVector.magnitude() * d.magnitude();
    float theta = 0;
    if (lengths >= 1e-15f) {
        float cosine = std::clamp((velocityVector.x * d.x + velocityVector.y * d.y + velocityVector.z * d.z) / lengths,
                                  -1.0f, 1.0f);
        theta = std::acos(cosine) * engine::Mathf::Rad2Deg;
    }
    if (theta > maxTurn) d = RotateToward(velocityVector, d, maxTurn);
    float duration = rotateDuration * (1 - factor * std::min(std::max(moveSpeed / 5, 0.0f), 1.0f));
    turnFrom_ = velocityVector;
    turnTo_ = d;
    turnElapsed_ = 0;
    turnDuration_ = std::max(duration, kMinTurnDuration);
    turning_ = true;
}

void UnitMoveVelocity::Update() {
    if (!turning_) return;
    turnElapsed_ += engine::Time::deltaTime();
    float t = std::min(turnElapsed_ / turnDuration_, 1.0f);
    float k = engine::EaseValue(turnEase, t);
    engine::Vec3 v = turnFrom_ + (turnTo_ - turnFrom_) * k;
    // Keep full speed through the turn: the direction stays unit length until it has (nearly) vanished.
    float m = v.magnitude();
    velocityVector = m > kKeepUnitLength ? v / m : v;
    if (t >= 1) {
        velocityVector = turnTo_;
        turning_ = false;
    }
}

void UnitMoveVelocity::FixedUpdate() {
    if (BattleHasEnded()) return;
    engine::Transform& t = transform();
    if (isTeleport) {
        isTeleport = false;
        t.SetPosition(ss);
        return;
    }
    engine::Vec3 step = velocityVector * (moveSpeed * engine::Time::deltaTime());
    if (step.x == 0 && step.y == 0 && step.z == 0) return;  // standing: leave the body to the physics
    engine::Vec3 to = t.position() + step;
    // A body in the simulation is swept there by the step: no teleport that puts its shape back into the
    // broad phase, and walls stop it before it sinks in.
    if (!body_) body_ = GetComponent<engine::Rigidbody2D>();
    engine::Rigidbody2D* body = body_.get();
    if (body && body->simulated() && body->isActiveAndEnabled() &&
        body->bodyType() == engine::RigidbodyType2D::Dynamic && step.z == 0) {
        body->MovePosition({to.x, to.y});
        return;
    }
    t.SetPosition(to);
}
