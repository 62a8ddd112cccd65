// 2D colliders: circle, box and capsule shapes, solid or trigger, scaled by the transform's lossy scale.
//   auto& hit = go.AddComponent<engine::CircleCollider2D>();
//   hit.SetRadius(0.32f);                                   // times the object's scale
//   auto& sense = go.AddComponent<engine::CircleCollider2D>();
//   sense.SetIsTrigger(true);
//   capsule.SetExcludeLayers(engine::Physics2D::GetMask({"Unit"}));   // stop touching units for a while
// A collider joins the Rigidbody2D on its own object; without one it is static, and moving its transform
// moves it (at the next step). Disabling the component (or deactivating the object) takes the collider out of
// the world and ends its contacts at once.
// Filtering: the collider's category is its object's layer bit (or SetCategoryBits); two colliders touch when
// each one's category is in the other's mask, where the mask is the layer's row of the collision matrix,
// narrowed by SetMaskBits and SetExcludeLayers. Queries match their layer mask against the category.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Fixture;
class b2Shape;

namespace engine {

class Rigidbody2D;
class ITriggerListener;
class ICollisionListener;

namespace detail {
struct BodyRecord;
class PhysicsWorld;
}  // namespace detail

class Collider2D : public Component {
public:
    ~Collider2D() override;

    /// Trigger colliders report contacts but do not push.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    /// Centre of the shape in the object's local space (scaled with the object).
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);

    /// The body this collider moves with, or nullptr when it is static.
    Rigidbody2D* attachedRigidbody() const;

    // ---- filtering ----
    /// Layers this collider never touches, on top of the collision matrix (0 = none).
    uint32_t excludeLayers() const { return excludeLayers_; }
    void SetExcludeLayers(uint32_t layers);
    /// The category bits; 0 (the default) means the object's layer bit.
    uint32_t categoryBits() const;
    void SetCategoryBits(uint32_t bits);
    /// Extra narrowing of the mask (all bits by default).
    uint32_t maskBits() const { return maskBits_; }
    void SetMaskBits(uint32_t bits);

    // ---- geometry ----
    /// True when the world point lies inside the collider (false when it is not in the world).
    bool OverlapPoint(Vec2 point) const;
    /// World-space bounding box as of the last placement (empty when not in the world).
    Rect bounds() const;
    /// Whether the collider is in the physics world now (enabled, active and its body simulated).
    bool isInWorld() const { return inWorld_; }

protected:
    Collider2D();
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// Adds this collider's Box2D shapes for the given lossy scale (in the body's local space).
    virtual void BuildShapes(Vec2 scale, std::vector<std::unique_ptr<b2Shape>>& out) const = 0;
    /// Rebuilds the shapes after a change of size or offset.
    void Rebuild();

private:
    friend class detail::PhysicsWorld;
    friend class Rigidbody2D;
    void Attach();
    void Detach(bool dropContacts);
    /// Rebuilds the shapes, Box2D's copies of the solid ones, and the placement.
    void CreateFixtures();
    /// Takes the shapes out of Box2D and out of the world's queries.
    void DestroyFixtures();
    /// Caches the world bounds after the body moved (queries and trigger tests read them).
    void UpdatePlacement();
    void PlaceBounds();
    /// Sets capsuleHalf_ and capsuleMiddle_ from the shapes just built.
    void FindUprightCapsule();
    /// Whether the shapes built for the last scale differ at `scale` (a mirrored object keeps centred shapes).
    bool ShapeChangesWith(Vec3 scale) const;
    void Refilter();

    bool isTrigger_ = false;
    Vec2 offset_;
    uint32_t excludeLayers_ = 0;
    uint32_t categoryBits_ = 0;
    uint32_t maskBits_ = 0xFFFFFFFFu;

    detail::BodyRecord* record_ = nullptr;
    std::vector<std::unique_ptr<b2Shape>> shapes_;     // in the body's space
    std::vector<b2Fixture*> fixtures_;                 // Box2D's copies of the solid shapes
    bool inWorld_ = false;                             // placed, with a simulated body
    float minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;  // world bounds as last placed
    Vec2 circleCenter_;  // world centre when the collider is one circle, or the middle of an upright capsule
    float circleRadius_ = 0;
    bool singleCircle_ = false;
    // An upright capsule (two equal circles one above the other, joined by a box): half its segment's length
    // (0 for any other shape) and the segment's middle in the body's space.
    float capsuleHalf_ = 0;
    Vec2 capsuleMiddle_;
    Vec3 builtScale_{1, 1, 1};
    bool shapesDirty_ = true;  // a setting changed since the shapes were built
    int builtLayer_ = 0;
    uint32_t slot_ = UINT32_MAX;      // in the world's collider table
    std::vector<uint32_t> pairRefs_;  // the world's contact pairs this collider is in
    uint32_t queryStamp_ = 0;         // reports a collider once per query
    uint32_t gridSlot_ = UINT32_MAX;  // where the world's query grid keeps it
    // Listeners of this collider's object, gathered again when its components change.
    struct Listener {
        std::shared_ptr<detail::LifeToken> life;
        Component* component;
        ITriggerListener* trigger;
        ICollisionListener* collision;
    };
    std::vector<Listener> listeners_;
    uint32_t listenersVersion_ = 0;
    bool listenersKnown_ = false;
};

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    /// Radius before scaling (the larger of the two scale factors applies).
    void SetRadius(float radius);

protected:
    void BuildShapes(Vec2 scale, std::vector<std::unique_ptr<b2Shape>>& out) const override;

private:
    float radius_ = 0.5f;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; }
    /// Width and height before scaling.
    void SetSize(Vec2 size);

protected:
    void BuildShapes(Vec2 scale, std::vector<std::unique_ptr<b2Shape>>& out) const override;

private:
    Vec2 size_{1, 1};
};

enum class CapsuleDirection2D { Vertical, Horizontal };

class CapsuleCollider2D : public Collider2D {
public:
    /// Overall width and height before scaling; the rounded ends lie along `direction`.
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);
    CapsuleDirection2D direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D direction);

protected:
    void BuildShapes(Vec2 scale, std::vector<std::unique_ptr<b2Shape>>& out) const override;

private:
    Vec2 size_{0.5f, 1};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace engine
