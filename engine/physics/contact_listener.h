// Contact callbacks of 2D physics. A component receives them by also deriving from one of these small
// interfaces; every component of both objects that implements one is called, enabled or not, as long as
// its object is active.
//   class Bullet : public engine::Component, public engine::ITriggerListener {
//       void OnTriggerEnter2D(engine::Collider2D& other) override {
//           if (other.gameObject().CompareTag("Unit")) Hit(other);
//       }
//   };
// When: after each physics step (never inside Box2D), in a fixed order: enter when two colliders start to
// overlap, stay after every later step (triggers only, and only while a listener of the pair wants them), exit
// when they part. Two colliders report each other when their filters allow it and at least one of them moves
// with a dynamic or kinematic Rigidbody2D: kinematic with kinematic and a trigger moved by its transform
// count; two colliders without bodies never do, nor two solid circles of a crowd (Physics2D::SetCrowdLayers),
// which the world keeps apart without a contact.
// Callbacks may destroy or disable anything. An exit is delivered at once when a collider is disabled or
// destroyed, while the collider still exists; an object being destroyed gets no exit itself, its partners do.
#pragma once

#include "engine/core/math.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

/// What a collision callback learns about the contact, seen from the receiving object.
struct Collision2D {
    Collider2D* collider = nullptr;       ///< the other object's collider
    Collider2D* otherCollider = nullptr;  ///< the receiving object's own collider
    Rigidbody2D* rigidbody = nullptr;     ///< the other collider's body, or nullptr for a static collider
    GameObject* gameObject = nullptr;     ///< the other collider's object
    Vec2 relativeVelocity;                ///< the other body's velocity minus ours
};

/// Trigger contacts: at least one of the two colliders is a trigger.
class ITriggerListener {
public:
    virtual ~ITriggerListener() = default;
    /// The contact with `other` began in the last step.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    /// Called after every step while the contact lasts (not on the step that began it).
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    /// Asked before each step's stay calls: a pair whose two objects have no listener answering true gets
    /// none, which saves their delivery in crowds. Enters and exits always come.
    virtual bool WantsTriggerStay() const { return true; }
    /// The contact ended, or one of the two colliders was disabled or destroyed.
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

/// Solid contacts: neither collider is a trigger.
class ICollisionListener {
public:
    virtual ~ICollisionListener() = default;
    /// The two colliders started touching in the last step.
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    /// They stopped touching, or one of them was disabled or destroyed.
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
};

}  // namespace engine
