/*
 * Keeps a component's physics settings in fields and mirrors them into a Box2D body that exists
 * from Awake until OnDestroy. Velocity, damping, mass and rotation-freeze setters store the value
 * first and reach the body only when record_ is set, so they work before Awake, which copies the
 * fields onto the new body. Whether the body takes part is decided in ApplyEnabled, from the
 * simulated switch and the component's active state together. Changes of type or rotation freeze
 * end in UpdateMass, because Box2D recomputes mass data on them.
 */
#include "engine/physics/rigidbody2d.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"

namespace engine {

using detail::FromB2;
using detail::PhysicsWorld;
using detail::ToB2;

namespace {
b2BodyType BodyTypeToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}
}  // namespace

Rigidbody2D::Rigidbody2D() { wantsFrameCalls_ = false; }

Rigidbody2D::~Rigidbody2D() {
    // Normally gone through OnDestroy; this covers a body released without it.
    if (!record_) return;
    // Only clears the colliders' own references; unlike OnDestroy, it does not attach them again
    // as static ones.
    for (Collider2D* c : record_->colliders) {
        c->fixtures_.clear();
        c->record_ = nullptr;
    }
    PhysicsWorld::Get().DestroyBody(record_);
}

void Rigidbody2D::Awake() {
    auto& w = PhysicsWorld::Get();
    record_ = w.CreateBody(gameObject(), this, BodyTypeToB2(bodyType_));
    b2Body* body = record_->body;
    w.SetBodyEnabled(*record_, false);  // until OnEnable
    body->SetLinearDamping(linearDamping_);
    body->SetAngularDamping(angularDamping_);
    body->SetFixedRotation(freezeRotation_);
    body->SetLinearVelocity(ToB2(pendingVelocity_));
    // Angles are in degrees on this class and in radians in Box2D: 180 becomes about 3.14.
    body->SetAngularVelocity(pendingAngularVelocity_ * Mathf::Deg2Rad);
    UpdateMass();
    // Colliders that came first went to a static holder: they move with this body from now on.
    for (Collider2D* c : gameObject().GetComponents<Collider2D>()) {
        // Skips colliders not attached yet and those already on a rigidbody's record.
        if (!c->record_ || c->record_->rb) continue;
        c->Detach(false);
        c->Attach();
    }
}

void Rigidbody2D::OnEnable() { ApplyEnabled(); }

void Rigidbody2D::OnDisable() { ApplyEnabled(); }

void Rigidbody2D::OnDestroy() {
    if (!record_) return;
    auto& w = PhysicsWorld::Get();
    // Colliders that stay (only this component goes) become static colliders.
    std::vector<Collider2D*> colliders = record_->colliders;
    // Walks the copy, because the record's own list goes away with the record and the second loop
    // still needs the colliders.
    for (Collider2D* c : colliders) c->Detach(false);
    w.DestroyBody(record_);
    // With this null the destructor returns early, and the getters fall back to the transform and
    // the pending values.
    record_ = nullptr;
    for (Collider2D* c : colliders)
        if (c->isActiveAndEnabled()) c->Attach();
}

// Shared by OnEnable, OnDisable and SetSimulated. Enabling the component while simulated_ is false
// leaves a disabled body as it is, since the wanted state equals the current one.
void Rigidbody2D::ApplyEnabled() {
    if (!record_) return;
    auto& w = PhysicsWorld::Get();
    bool on = simulated_ && isActiveAndEnabled();
    if (record_->enabled == on) return;
    w.SetBodyEnabled(*record_, on);
    if (on) {
        w.PushTransform(*record_);  // also puts the colliders back into the queries
        return;
    }
    bool leaving = gameObject().IsDestroyRequested() || IsDestroyRequested();
    // The exits may add or remove colliders of this object: walk a copy, on the stack for the usual few.
    const auto& list = record_->colliders;
    constexpr size_t kFew = 4;
    Collider2D* few[kFew];
    std::vector<Collider2D*> many;
    // Points at the stack array for up to 4 colliders and at the vector's buffer from 5 on; n is
    // read once, so both loops keep to the list as it was on entry.
    Collider2D** colliders = few;
    size_t n = list.size();
    if (n > kFew) {
        many = list;
        colliders = many.data();
    } else {
        std::copy(list.begin(), list.end(), few);
    }
    // Every placement is updated before the first contact is dropped, so no exit runs while a
    // collider of this body still awaits its update.
    for (size_t i = 0; i < n; ++i) colliders[i]->UpdatePlacement();
    for (size_t i = 0; i < n; ++i) w.DropContactsOf(*colliders[i], !leaving);
}

void Rigidbody2D::UpdateMass() {
    if (!record_) return;
    b2Body* body = record_->body;
    // Mass data matters for dynamic bodies only; SetBodyType calls this again when a body becomes
    // dynamic.
    if (body->GetType() != b2_dynamicBody) return;
    // Box2D derives mass from the shapes' areas; the game sets it directly, so keep the shape's distribution
    // and only rescale it.
    body->ResetMassData();
    b2MassData md;
    body->GetMassData(&md);
    if (md.mass > 0) {
        // Inertia grows linearly with mass: shapes giving mass 4 and inertia 2 become mass 1 and
        // inertia 0.5, with the centre unchanged.
        md.I *= mass_ / md.mass;
    } else {
        // No shape mass to scale from, and dividing by it would fail: the centre goes to the
        // body's origin and mass 1 gets inertia 0.1.
        md.center.SetZero();
        md.I = mass_ * 0.1f;
    }
    md.mass = mass_;
    body->SetMassData(&md);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (bodyType_ == type) return;
    bodyType_ = type;
    if (!record_) return;
    record_->body->SetType(BodyTypeToB2(type));
    // Box2D recomputes the mass from the shapes on a type change, so mass_ has to be put back.
    UpdateMass();
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (simulated_ == simulated) return;
    simulated_ = simulated;
    ApplyEnabled();
}

Vec2 Rigidbody2D::position() const {
    if (!record_) return transform().position();
    return FromB2(record_->body->GetPosition());
}

void Rigidbody2D::SetPosition(Vec2 position) {
    Vec3 cur = transform().position();
    // The transform is written first, keeping its z, because PushTransform gets only the record
    // and no position.
    transform().SetPosition({position.x, position.y, cur.z});
    if (record_) PhysicsWorld::Get().PushTransform(*record_);
}

float Rigidbody2D::rotation() const {
    if (!record_) return transform().rotation();
    return record_->body->GetAngle() * Mathf::Rad2Deg;
}

void Rigidbody2D::SetRotation(float degrees) {
    transform().SetRotation(degrees);
    if (record_) PhysicsWorld::Get().PushTransform(*record_);
}

// Without a body, or with a static one, this teleports at once. Otherwise the target waits for the
// step, and a second call before it replaces the first target.
void Rigidbody2D::MovePosition(Vec2 position) {
    if (!record_ || bodyType_ == RigidbodyType2D::Static) {
        SetPosition(position);
        return;
    }
    moveQueued_ = true;
    moveTarget_ = position;
}

Vec2 Rigidbody2D::velocity() const {
    if (!record_) return pendingVelocity_;
    return FromB2(record_->body->GetLinearVelocity());
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    pendingVelocity_ = velocity;
    if (record_) record_->body->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
    if (!record_) return pendingAngularVelocity_;
    return record_->body->GetAngularVelocity() * Mathf::Rad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    pendingAngularVelocity_ = degreesPerSecond;
    if (record_) record_->body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

void Rigidbody2D::SetLinearDamping(float damping) {
    // Negative damping would add speed, so -2 is stored as 0.
    linearDamping_ = std::max(0.0f, damping);
    if (record_) record_->body->SetLinearDamping(linearDamping_);
}

void Rigidbody2D::SetAngularDamping(float damping) {
    angularDamping_ = std::max(0.0f, damping);
    if (record_) record_->body->SetAngularDamping(angularDamping_);
}

void Rigidbody2D::SetMass(float mass) {
    // Keeps the divisor and the body's mass positive; Box2D would turn a mass of 0 into 1.
    mass_ = std::max(mass, 1e-4f);
    UpdateMass();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!record_) return;
    record_->body->SetFixedRotation(freeze);  // resets the mass data
    UpdateMass();
}

// An impulse changes the velocity immediately, while a force is only collected; before the body
// exists both are dropped.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!record_) return;
    b2Body* body = record_->body;
    if (mode == ForceMode2D::Impulse) {
        body->ApplyLinearImpulseToCenter(ToB2(force), true);
        return;
    }
    // Kept until the step: a body the crowd pass moves is not stepped by Box2D, which would drop it.
    if (body->GetType() != b2_dynamicBody) return;
    body->SetAwake(true);
    // Forces add up: (1, 0) and then (0, 2) leave (1, 2) pending.
    record_->pendingForce += ToB2(force);
}

bool Rigidbody2D::IsAwake() const { return record_ && record_->body->IsAwake(); }

void Rigidbody2D::WakeUp() {
    if (record_) record_->body->SetAwake(true);
}

}  // namespace engine
