// A 2D rigid body: makes the colliders on its object move (dynamic), be moved by code (kinematic) or
// stay put (static). The body and the transform are kept in sync in the fixed step: a transform moved by
// code is pushed to the body before the step, the body's result is written back after it.
//   auto& rb = go.AddComponent<engine::Rigidbody2D>();
//   rb.SetLinearDamping(6);
//   rb.SetFreezeRotation(true);
//   rb.AddForce(dir * 4.5f, engine::ForceMode2D::Impulse);
//   bullet.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
// Colliders join the body on their own object only (a collider on a child is a separate static collider).
// Mass is a setting (1 by default), not derived from the colliders' areas.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

namespace detail {
struct BodyRecord;
class PhysicsWorld;
}  // namespace detail

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    // ---- kind ----
    RigidbodyType2D bodyType() const { return bodyType_; }
    /// Changes the kind; contacts are re-evaluated at the next step.
    void SetBodyType(RigidbodyType2D type);
    /// Whether the body takes part in the world at all; false removes its colliders' contacts now.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    // ---- placement ----
    /// World position of the body.
    Vec2 position() const;
    /// Teleports the body and its transform.
    void SetPosition(Vec2 position);
    /// Rotation about z in degrees.
    float rotation() const;
    void SetRotation(float degrees);
    /// Moves the body to `position` during the next step, sweeping it there so it pushes what is in the way;
    /// its own velocity is kept, damped as the step damps it.
    void MovePosition(Vec2 position);

    // ---- motion ----
    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    /// Degrees per second.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    float linearDamping() const { return linearDamping_; }
    void SetLinearDamping(float damping);
    /// The same as linearDamping (the name game code uses).
    float drag() const { return linearDamping_; }
    void SetDrag(float damping) { SetLinearDamping(damping); }
    float angularDamping() const { return angularDamping_; }
    void SetAngularDamping(float damping);
    float mass() const { return mass_; }
    /// Values <= 0 are raised to a small minimum.
    void SetMass(float mass);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    /// A force (over the next step) or an impulse (a change of momentum now) at the centre of mass.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    bool IsAwake() const;
    void WakeUp();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class detail::PhysicsWorld;
    friend class Collider2D;
    void ApplyEnabled();
    void UpdateMass();

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    bool freezeRotation_ = false;
    float linearDamping_ = 0;
    float angularDamping_ = 0.05f;
    float mass_ = 1;
    // Values given before the body exists (templates set fields before Awake).
    Vec2 pendingVelocity_;
    float pendingAngularVelocity_ = 0;
    // MovePosition: target for the next step, and the velocity to restore after it.
    bool moveQueued_ = false;
    bool moveActive_ = false;
    Vec2 moveTarget_;
    Vec2 velocityBeforeMove_;
    detail::BodyRecord* record_ = nullptr;
};

}  // namespace engine
