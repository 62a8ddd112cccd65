// 2D physics over Box2D: named layers with a collision matrix, and queries over the colliders in the world.
// The world has no gravity and is stepped once per fixed step (FramePhase::PhysicsStep, after FixedUpdate).
//   engine::Physics2D::SetLayerName(8, "Unit");
//   engine::Physics2D::IgnoreLayerCollision(8, 9);
//   uint32_t units = engine::Physics2D::GetMask({"Unit"});
//   std::vector<engine::Collider2D*> hits;                      // keep it: the per-frame form reuses it
//   engine::Physics2D::OverlapCircleAll(pos, 1.5f, hits, units);
//   if (auto hit = engine::Physics2D::Raycast(origin, dir, 10)) Use(hit.collider);
// Queries see the bodies as of the last step plus colliders created since; call SyncTransforms() first
// when transforms moved by code since the step must count. Results come in a fixed, repeatable order
// (raycast hits by distance). Triggers are hit unless SetQueriesHitTriggers(false).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

/// One raycast result; false when nothing was hit.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;   ///< where the ray met the collider (the origin when it starts inside)
    Vec2 normal;  ///< surface normal at `point` (against the ray when it starts inside)
    float distance = 0;
    float fraction = 0;  ///< distance as a share of the ray's length
    Rigidbody2D* rigidbody() const;
    Transform* transform() const;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    static constexpr int kLayerCount = 32;
    static constexpr uint32_t AllLayers = 0xFFFFFFFFu;

    // ---- layers ----
    /// Names layer `layer` (0..31); layer 0 is "Default". An empty name removes it.
    static void SetLayerName(int layer, std::string name);
    /// The layer of that name, or -1.
    static int NameToLayer(std::string_view name);
    /// The name of a layer, or an empty text.
    static const std::string& LayerToName(int layer);
    /// The mask of the named layers; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    /// Turns contacts between two layers off (or back on). Existing contacts are re-checked at the next step.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    /// The layers that `layer` makes contacts with (a row of the collision matrix).
    static uint32_t GetLayerCollisionMask(int layer);
    static void SetLayerCollisionMask(int layer, uint32_t mask);

    // ---- settings ----
    /// Whether queries report trigger colliders (true by default).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    /// Box2D's solver passes per step (8 velocity and 3 position by default; values below 1 count as 1).
    /// Fewer passes cost less and resolve stacks and crowds more softly.
    static void SetSolverIterations(int velocity, int position);
    static int velocityIterations();
    static int positionIterations();
    /// Layers whose crowds are kept apart by the world's own pass instead of Box2D (none by default): a
    /// collider that is one solid circle, alone on a dynamic body, meets the others of its kind on these
    /// layers only there. Each step, before Box2D's, overlapping pairs that the filters allow are pushed apart
    /// by inverse mass as Box2D's position solver would (twice the passes); such pairs exchange no momentum
    /// and report no collision callbacks. These circles leave Box2D altogether: the same pass moves them
    /// (forces, damping, velocity, a mover's sweep) and out of every other solid shape, whose contacts it
    /// reports as Box2D would (no restitution, the shapes' friction); a dynamic body in the way takes its
    /// share of the push by mass. Much cheaper than Box2D in dense crowds of non-rotating circles.
    static void SetCrowdLayers(uint32_t mask);
    static uint32_t crowdLayers();

    // ---- queries (cost: a broad-phase walk plus an exact test per candidate) ----
    /// Every collider overlapping the circle; allocates the result.
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius, uint32_t layerMask = AllLayers);
    /// The same into `results` (cleared first; its capacity is reused, so no allocation once warm).
    static int OverlapCircleAll(Vec2 point, float radius, std::vector<Collider2D*>& results,
                                uint32_t layerMask = AllLayers);
    /// The first collider overlapping the circle, or nullptr.
    static Collider2D* OverlapCircle(Vec2 point, float radius, uint32_t layerMask = AllLayers);
    /// The first collider containing the point, or nullptr.
    static Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = AllLayers);
    /// Every collider containing the point, into `results` (cleared first).
    static int OverlapPointAll(Vec2 point, std::vector<Collider2D*>& results, uint32_t layerMask = AllLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, uint32_t layerMask = AllLayers);
    /// The first collider overlapping a box of `size` centred on `point`, turned by `angle` degrees.
    static Collider2D* OverlapBox(Vec2 point, Vec2 size, float angle = 0, uint32_t layerMask = AllLayers);
    /// Every collider overlapping the box, into `results` (cleared first).
    static int OverlapBoxAll(Vec2 point, Vec2 size, float angle, std::vector<Collider2D*>& results,
                             uint32_t layerMask = AllLayers);
    static std::vector<Collider2D*> OverlapBoxAll(Vec2 point, Vec2 size, float angle = 0,
                                                  uint32_t layerMask = AllLayers);
    /// The nearest collider along the ray. A zero direction tests the origin only; a ray starting inside a
    /// collider hits it at distance 0.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = std::numeric_limits<float>::infinity(),
                                uint32_t layerMask = AllLayers);
    /// Every collider along the ray, nearest first, into `results` (cleared first).
    static int RaycastAll(Vec2 origin, Vec2 direction, float distance, std::vector<RaycastHit2D>& results,
                          uint32_t layerMask = AllLayers);
    static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction,
                                                float distance = std::numeric_limits<float>::infinity(),
                                                uint32_t layerMask = AllLayers);

    // ---- running ----
    /// Pushes every transform moved by code since the last step to its body (the step does this itself).
    static void SyncTransforms();
    /// One physics step of `dt` seconds with its contact callbacks; the frame loop calls it each fixed step.
    static void Simulate(float dt);
    /// Number of bodies and colliders in the world (tests, diagnostics).
    static int bodyCount();
    static int colliderCount();
};

}  // namespace engine
