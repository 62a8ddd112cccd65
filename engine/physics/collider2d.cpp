#include "engine/physics/collider2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

using detail::PhysicsWorld;

namespace {
// Box2D wants shapes of some size; anything smaller is raised to this.
constexpr float kMinExtent = b2_linearSlop;

std::unique_ptr<b2Shape> MakeCircle(b2Vec2 center, float radius) {
    auto s = std::make_unique<b2CircleShape>();
    s->m_p = center;
    s->m_radius = std::max(radius, kMinExtent);
    return s;
}

std::unique_ptr<b2Shape> MakeBox(b2Vec2 center, float halfWidth, float halfHeight) {
    auto s = std::make_unique<b2PolygonShape>();
    s->SetAsBox(std::max(halfWidth, kMinExtent), std::max(halfHeight, kMinExtent), center, 0);
    return s;
}

b2Vec2 ScaledOffset(Vec2 offset, Vec2 scale) { return {offset.x * scale.x, offset.y * scale.y}; }
}  // namespace

Collider2D::Collider2D() { wantsFrameCalls_ = false; }

Collider2D::~Collider2D() {
    // Normally gone through OnDisable/OnDestroy; this covers a collider released without them.
    if (record_) Detach(false);
    if (slot_ != UINT32_MAX) PhysicsWorld::Get().UnregisterCollider(*this);
}

void Collider2D::Awake() { PhysicsWorld::Get().RegisterCollider(*this); }

void Collider2D::OnEnable() { Attach(); }

void Collider2D::OnDisable() { Detach(true); }

void Collider2D::OnDestroy() {
    Detach(true);
    PhysicsWorld::Get().UnregisterCollider(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return record_ ? record_->rb : nullptr; }

void Collider2D::Attach() {
    if (record_) return;
    auto& w = PhysicsWorld::Get();
    Rigidbody2D* rb = gameObject().GetComponent<Rigidbody2D>();
    detail::BodyRecord* rec = rb && rb->record_ ? rb->record_ : w.HolderFor(gameObject());
    // The body may lag behind a transform moved by code since the last step: place it first, so the new
    // shapes are where the object is.
    if (!rec->synced || rec->syncedVersion != transform().version()) w.PushTransform(*rec);
    record_ = rec;
    rec->colliders.push_back(this);
    if (isTrigger_) ++rec->triggers;
    CreateFixtures();
}

void Collider2D::Detach(bool dropContacts) {
    if (!record_) return;
    auto& w = PhysicsWorld::Get();
    DestroyFixtures();
    detail::BodyRecord* rec = record_;
    record_ = nullptr;
    auto& list = rec->colliders;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (isTrigger_) --rec->triggers;
    if (rec->rb)
        rec->rb->UpdateMass();
    else
        w.ReleaseHolderIfUnused(rec);
    if (dropContacts) w.DropContactsOf(*this, !gameObject().IsDestroyRequested() && !IsDestroyRequested());
}

void Collider2D::CreateFixtures() {
    DestroyFixtures();
    if (!record_) {
        shapes_.clear();
        return;
    }
    Vec3 s = transform().lossyScale();
    builtLayer_ = gameObject().layer();
    // A pooled object switched on again as it was switched off keeps the shapes it had: nothing to allocate.
    if (shapesDirty_ || shapes_.empty() || ShapeChangesWith(s)) {
        shapes_.clear();
        builtScale_ = s;
        BuildShapes({s.x, s.y}, shapes_);
        singleCircle_ = shapes_.size() == 1 && shapes_[0]->GetType() == b2Shape::e_circle;
        FindUprightCapsule();
        shapesDirty_ = false;
    }
    // Triggers stay out of Box2D: the world tests them itself, which is far cheaper in crowds.
    if (!isTrigger_) {
        b2Body* body = record_->body;
        for (auto& shape : shapes_) {
            b2FixtureDef def;
            def.shape = shape.get();
            def.density = 1;
            def.friction = 0.4f;
            def.restitution = 0;
            def.userData.pointer = reinterpret_cast<uintptr_t>(this);
            fixtures_.push_back(body->CreateFixture(&def));
        }
    }
    if (record_->rb) record_->rb->UpdateMass();
    UpdatePlacement();
}

void Collider2D::DestroyFixtures() {
    if (record_)
        for (b2Fixture* f : fixtures_) record_->body->DestroyFixture(f);
    fixtures_.clear();
    if (inWorld_) {
        inWorld_ = false;
        PhysicsWorld::Get().OnPlacementChanged(*this);
    }
}

void Collider2D::UpdatePlacement() {
    PlaceBounds();
    PhysicsWorld::Get().OnPlacementChanged(*this);
}

void Collider2D::PlaceBounds() {
    inWorld_ = record_ && !shapes_.empty() && record_->enabled;
    if (!inWorld_) return;
    const b2Transform& xf = record_->body->GetTransform();
    if (singleCircle_) {  // the common case, without the virtual calls
        auto* c = static_cast<const b2CircleShape*>(shapes_[0].get());
        b2Vec2 p = b2Mul(xf, c->m_p);
        circleCenter_ = detail::FromB2(p);
        circleRadius_ = c->m_radius;
        minX_ = p.x - c->m_radius;
        minY_ = p.y - c->m_radius;
        maxX_ = p.x + c->m_radius;
        maxY_ = p.y + c->m_radius;
        return;
    }
    if (capsuleHalf_ > 0) {
        circleCenter_ = detail::FromB2(b2Mul(xf, detail::ToB2(capsuleMiddle_)));
        circleRadius_ = shapes_[0]->m_radius;
    }
    b2AABB box;
    shapes_[0]->ComputeAABB(&box, xf, 0);
    for (size_t i = 1; i < shapes_.size(); ++i) {
        b2AABB b;
        shapes_[i]->ComputeAABB(&b, xf, 0);
        box.Combine(b);
    }
    if (shapes_[0]->GetType() == b2Shape::e_polygon && shapes_.size() == 1) {
        // ComputeAABB widens polygons by Box2D's skin; the cached bounds are the exact ones.
        float skin = shapes_[0]->m_radius;
        box.lowerBound += b2Vec2(skin, skin);
        box.upperBound -= b2Vec2(skin, skin);
    }
    minX_ = box.lowerBound.x;
    minY_ = box.lowerBound.y;
    maxX_ = box.upperBound.x;
    maxY_ = box.upperBound.y;
}

void Collider2D::FindUprightCapsule() {
    capsuleHalf_ = 0;
    if (shapes_.size() != 3 || shapes_[0]->GetType() != b2Shape::e_circle ||
        shapes_[1]->GetType() != b2Shape::e_circle || shapes_[2]->GetType() != b2Shape::e_polygon)
        return;
    const auto* low = static_cast<const b2CircleShape*>(shapes_[0].get());
    const auto* high = static_cast<const b2CircleShape*>(shapes_[1].get());
    if (low->m_radius != high->m_radius || low->m_p.x != high->m_p.x || !(low->m_p.y < high->m_p.y)) return;
    capsuleHalf_ = (high->m_p.y - low->m_p.y) / 2;
    capsuleMiddle_ = {low->m_p.x, (low->m_p.y + high->m_p.y) / 2};
}

bool Collider2D::ShapeChangesWith(Vec3 scale) const {
    // Shapes take the scale's size only; its sign matters only where it mirrors an offset (facing flips
    // the x scale of units every few frames).
    if (std::fabs(scale.x) != std::fabs(builtScale_.x) || std::fabs(scale.y) != std::fabs(builtScale_.y)) return true;
    bool mirrored = (scale.x < 0) != (builtScale_.x < 0) || (scale.y < 0) != (builtScale_.y < 0);
    return mirrored && (offset_.x != 0 || offset_.y != 0);
}

void Collider2D::Rebuild() {
    shapesDirty_ = true;
    if (record_) CreateFixtures();
}

void Collider2D::Refilter() {
    builtLayer_ = gameObject().layer();
    if (inWorld_) PhysicsWorld::Get().OnPlacementChanged(*this);  // the grid carries the category bits
    if (fixtures_.empty()) return;
    for (b2Fixture* f : fixtures_) f->Refilter();
    // Box2D looks for the pairs a refilter allows only at the end of the next step; placing the body again
    // makes it look at the start, so the contact counts in that very step.
    b2Body* body = record_->body;
    body->SetTransform(body->GetPosition(), body->GetAngle());
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    if (record_) record_->triggers += trigger ? 1 : -1;
    Rebuild();
}

void Collider2D::SetOffset(Vec2 offset) {
    offset_ = offset;
    Rebuild();
}

void Collider2D::SetExcludeLayers(uint32_t layers) {
    if (excludeLayers_ == layers) return;
    excludeLayers_ = layers;
    Refilter();
}

uint32_t Collider2D::categoryBits() const {
    if (categoryBits_) return categoryBits_;
    int layer = gameObject().layer();
    return 1u << (layer >= 0 && layer < 32 ? layer : 0);
}

void Collider2D::SetCategoryBits(uint32_t bits) {
    if (categoryBits_ == bits) return;
    categoryBits_ = bits;
    Refilter();
}

void Collider2D::SetMaskBits(uint32_t bits) {
    if (maskBits_ == bits) return;
    maskBits_ = bits;
    Refilter();
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    if (!inWorld_) return false;
    const b2Transform& xf = record_->body->GetTransform();
    for (auto& shape : shapes_)
        if (shape->TestPoint(xf, detail::ToB2(point))) return true;
    return false;
}

Rect Collider2D::bounds() const {
    if (!inWorld_) return {};
    return Rect::MinMax(minX_, minY_, maxX_, maxY_);
}

// ------------------------------------------------------------------ shapes

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    Rebuild();
}

void CircleCollider2D::BuildShapes(Vec2 scale, std::vector<std::unique_ptr<b2Shape>>& out) const {
    float k = std::max(std::fabs(scale.x), std::fabs(scale.y));
    out.push_back(MakeCircle(ScaledOffset(offset(), scale), radius_ * k));
}

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = size;
    Rebuild();
}

void BoxCollider2D::BuildShapes(Vec2 scale, std::vector<std::unique_ptr<b2Shape>>& out) const {
    out.push_back(
        MakeBox(ScaledOffset(offset(), scale), std::fabs(size_.x * scale.x) / 2, std::fabs(size_.y * scale.y) / 2));
}

void CapsuleCollider2D::SetSize(Vec2 size) {
    size_ = size;
    Rebuild();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
    direction_ = direction;
    Rebuild();
}

void CapsuleCollider2D::BuildShapes(Vec2 scale, std::vector<std::unique_ptr<b2Shape>>& out) const {
    // Box2D has no capsule: two end circles joined by a box. When the length along the direction is not
    // more than the width, what is left is a circle as wide as the capsule.
    float w = std::fabs(size_.x * scale.x), h = std::fabs(size_.y * scale.y);
    b2Vec2 c = ScaledOffset(offset(), scale);
    bool vertical = direction_ == CapsuleDirection2D::Vertical;
    float across = vertical ? w : h, along = vertical ? h : w;
    float r = across / 2;
    if (along <= across) {
        out.push_back(MakeCircle(c, r));
        return;
    }
    float half = (along - across) / 2;
    b2Vec2 axis = vertical ? b2Vec2(0, half) : b2Vec2(half, 0);
    out.push_back(MakeCircle(c - axis, r));
    out.push_back(MakeCircle(c + axis, r));
    out.push_back(vertical ? MakeBox(c, r, half) : MakeBox(c, half, r));
}

}  // namespace engine
