// Inside of the 2D physics module (not for game code): the Box2D world, the bodies that mirror objects, the
// table of live colliders, the contact pairs and their callbacks. Rigidbody2D, the colliders and Physics2D talk
// to it; everything else goes through those.
//   auto& w = engine::detail::PhysicsWorld::Get();   // created on first use, with its frame-loop hooks
//   w.Step(engine::Time::fixedDeltaTime());
// Box2D holds only the solid shapes and resolves them, except the crowd's members (one solid circle, or one
// upright capsule on a body that never turns, alone on a dynamic body on a crowd layer): those are moved by the
// crowd pass before Box2D's step, pushed apart from each other and out of the solids around them, with no
// Box2D proxy, contact or island of their own (a dynamic solid they push takes its share as velocity for
// Box2D's step); with no other dynamic body left, Box2D is not stepped at all. Every collider (solid or
// trigger) caches its world placement, and a grid of those serves the queries and the trigger tests. After each
// step the touching pairs are marked (Box2D's touching contacts, the crowd's members touching solids, trigger
// overlaps, and the solid pairs Box2D never reports: kinematic with kinematic or static); comparing with the
// previous step gives enters, stays and exits, which are delivered once Box2D is done.
#pragma once

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/crowd_separation.h"
#include "engine/physics/query_grid.h"

namespace engine {

class Collider2D;
class Component;
class GameObject;
class ICollisionListener;
class ITriggerListener;
class Rigidbody2D;
struct RaycastHit2D;

namespace detail {

/// One Box2D body and the object it mirrors: a Rigidbody2D's, or the static holder of an object whose
/// colliders have no body.
struct BodyRecord {
    b2Body* body = nullptr;
    GameObject* go = nullptr;
    Rigidbody2D* rb = nullptr;  // nullptr for a static holder
    std::vector<Collider2D*> colliders;
    uint32_t triggers = 0;  // how many of those are triggers (most bodies have none)
    uint32_t syncedVersion = 0;  // the transform's version when body and transform last agreed
    bool synced = false;
    b2Vec2 lastPosition{0, 0};  // what the body held at that moment
    float lastAngle = 0;
    size_t index = 0;  // place in PhysicsWorld::bodies_
    /// Whether the body takes part in the world (its Rigidbody2D simulated and active; always for a holder).
    /// Box2D's own flag says less: a body the crowd pass moves is switched off there.
    bool enabled = true;
    /// Moved by the crowd pass instead of Box2D: a crowd circle, out of Box2D's broad phase and islands.
    bool crowdHeld = false;
    Collider2D* crowdCircle = nullptr;  // its circle while held
    b2Vec2 pendingForce{0, 0};  // forces added since the last step (Box2D's own are cleared by every step)
    // A push from the crowd pass on a body Box2D steps, given as velocity for one step and taken back after it.
    bool crowdActive = false;
    b2Vec2 crowdShift{0, 0};   // the velocity the step keeps of it
    b2Vec2 crowdBefore{0, 0};  // the body's own velocity, damped as the step damps it
    /// Whether this body makes its colliders' triggers report (a simulated dynamic or kinematic body).
    bool moves() const { return rb && enabled && body->GetType() != b2_staticBody; }
};

/// Open-addressing map from a pair of instance ids to an index, for the contact pairs.
class PairIndex {
public:
    /// The index stored for (a, b), or UINT32_MAX.
    uint32_t Find(uint64_t a, uint64_t b) const;
    void Insert(uint64_t a, uint64_t b, uint32_t value);
    /// Changes the index of an existing key.
    void Update(uint64_t a, uint64_t b, uint32_t value);
    void Erase(uint64_t a, uint64_t b);
    void Clear();

private:
    struct Entry {
        uint64_t a = 0, b = 0;  // a == 0: empty (instance ids start at 1)
        uint32_t value = 0;
    };
    size_t Home(uint64_t a, uint64_t b) const;
    void Grow();
    std::vector<Entry> table_;
    size_t count_ = 0;
};

class PhysicsWorld {
public:
    static PhysicsWorld& Get();

    b2World& world() { return *world_; }
    /// The grid of every collider in the world; rebuilt first when many placements changed since the last
    /// build (a physics step), or an object's layer did.
    const QueryGrid& grid();
    /// Called when a collider's placement, presence or filter changed: a few such changes patch the grid,
    /// many make the next query rebuild it.
    void OnPlacementChanged(Collider2D& c);

    // ---- bodies ----
    BodyRecord* CreateBody(GameObject& go, Rigidbody2D* rb, b2BodyType type);
    void DestroyBody(BodyRecord* record);
    /// The static holder of `go`, created on demand.
    BodyRecord* HolderFor(GameObject& go);
    /// Destroys a holder that no collider uses any more.
    void ReleaseHolderIfUnused(BodyRecord* record);
    /// Places the body where its transform is, now, and its colliders with it.
    void PushTransform(BodyRecord& record);
    /// Switches a body into or out of the world (out of Box2D too; in, unless the crowd pass moves it).
    void SetBodyEnabled(BodyRecord& record, bool on);

    // ---- colliders ----
    void RegisterCollider(Collider2D& c);
    void UnregisterCollider(Collider2D& c);
    /// Ends every contact of `c` now, delivering the exits; `notifySelf` false when its object is going away.
    void DropContactsOf(Collider2D& c, bool notifySelf);
    bool ShouldCollide(const Collider2D& a, const Collider2D& b) const;
    /// Whether the crowd pass, not Box2D, keeps `c` apart from the other colliders of the crowd: one solid
    /// circle, alone on a dynamic body, on a crowd layer.
    bool InCrowd(const Collider2D& c) const;
    /// Re-checks every collider against the filters (after a change of the collision matrix).
    void RefilterAll();

    // ---- layers and settings ----
    std::array<std::string, 32> layerNames;
    std::array<uint32_t, 32> layerMasks;
    bool queriesHitTriggers = true;
    uint32_t crowdLayers = 0;
    static constexpr int kDefaultVelocityIterations = 8;
    static constexpr int kDefaultPositionIterations = 3;
    int velocityIterations = kDefaultVelocityIterations;
    int positionIterations = kDefaultPositionIterations;
    /// Bumped per query so a collider is reported once.
    uint32_t NextQueryStamp();
    /// Whether a query with this layer mask reports `c` (and has not already in this query).
    bool AcceptForQuery(const Collider2D* c, uint32_t mask, uint32_t stamp) const;
    static void MarkQueried(Collider2D& c, uint32_t stamp);

    // ---- queries (physics_queries.cpp): results go to `out` when given, else the first hit to `first` ----
    int OverlapCircle(Vec2 point, float radius, uint32_t mask, std::vector<Collider2D*>* out, Collider2D** first);
    int OverlapBox(Vec2 point, Vec2 size, float angleDegrees, uint32_t mask, std::vector<Collider2D*>* out,
                   Collider2D** first);
    int OverlapPoint(Vec2 point, uint32_t mask, std::vector<Collider2D*>* out, Collider2D** first);
    int Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t mask, std::vector<RaycastHit2D>* out,
                RaycastHit2D* closest);
    /// Whether two colliders' shapes overlap as placed now.
    static bool Overlaps(const Collider2D& a, const Collider2D& b);

    // ---- running ----
    void SyncTransforms();
    void Step(float dt);
    void Reset();
    size_t bodyCount() const { return bodies_.size(); }
    size_t colliderCount() const { return liveColliders_; }
    size_t pairCount() const { return pairs_.size(); }

private:
    PhysicsWorld();
    class Filter : public b2ContactFilter {
    public:
        bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    };

    struct Slot {
        Collider2D* collider = nullptr;
        uint32_t generation = 0;
    };
    struct Pair {
        uint64_t idA = 0, idB = 0;  // instance ids, idA < idB
        uint32_t slotA = 0, slotB = 0, genA = 0, genB = 0;
        uint32_t seenStep = 0;  // the last step that found the two touching
        bool trigger = false;
        bool known = false;                       // its enter has been sent
        bool enteredA = false, enteredB = false;  // which sides were told it began
        bool removed = false;                     // ended early (a collider left the world) or exit sent
    };
    enum class EventKind : uint8_t { Enter, Stay, Exit };
    struct PendingExit {
        Collider2D* self;
        Collider2D* other;
        uint32_t selfSlot, selfGen, otherSlot, otherGen;
        bool trigger;
        bool partner;  // the exit goes to the other collider of the pair, not to the one dropped
    };
    struct Event {
        EventKind kind;
        uint32_t index;  // into pairs_
    };

    void PreStep(float dt);
    /// Hands a crowd circle's body to the crowd pass (out of Box2D) or back; whether the pass holds it now.
    bool UpdateCrowdHeld(BodyRecord& rec);
    /// Puts a held body into the crowd pass, where its own motion takes it in this step.
    void AddCrowdBody(BodyRecord& rec, float dt);
    /// Stages a body's solid colliders for the crowd's grid of solids, widened by its motion in this step.
    void AddSolids(BodyRecord& rec, float dt);
    /// Steps the crowd's circles: their own motion, pushed apart from each other, then out of the solid shapes
    /// Box2D holds (walls, doors, other bodies), which a dynamic one shares by mass as velocity for the step.
    void StepCrowd(float dt);
    /// Moves one crowd member at `centre` (velocity `v`; `half` of its capsule's segment, 0 for a circle) out
    /// of the solid shapes around it.
    void CollideWithSolids(BodyRecord& rec, Collider2D& circle, float half, float dt, b2Vec2& centre, b2Vec2& v);
    /// Moves the kinematic bodies by their velocities, as Box2D's step would, when it is not stepped.
    void MoveKinematics(float dt);
    void PostStep();
    /// Marks two colliders as touching in this step. `known` is the index of their pair when the caller
    /// found it, kNewPair when it knows they have none, else UINT32_MAX.
    void MarkPair(Collider2D* a, Collider2D* b, bool trigger, uint32_t known = UINT32_MAX);
    static constexpr uint32_t kNewPair = UINT32_MAX - 1;
    /// Adds a pair to a collider's own list of pairs.
    static void AddPairRef(Collider2D& c, uint32_t pair);
    void MarkSolidContacts();
    void MarkKinematicSolids();
    void MarkTriggers();
    void Classify();
    void Deliver();
    void Compact();
    Collider2D* Resolve(uint32_t slot, uint32_t gen) const;
    /// Gathers the contact listeners of a collider's object again when its components changed.
    static void RefreshListeners(Collider2D& c);
    /// Whether a listener of that collider's object wants stay calls now.
    bool WantsStay(uint32_t slot, uint32_t gen);
    /// Tells one side of a pair, through every listener of that side's object.
    void DeliverSide(EventKind kind, Pair& pair, bool sideA);
    static void CallListener(EventKind kind, bool trigger, Component* component, ITriggerListener* t,
                             ICollisionListener* c, Collider2D& self, Collider2D& other);

    /// What one DropContactsOf call collects, kept between calls (one per nesting depth: an exit's callback
    /// may switch off more colliders) so switching pooled objects on and off allocates nothing.
    struct DropScratch;
    std::vector<std::unique_ptr<DropScratch>> dropScratch_;
    size_t dropDepth_ = 0;

    std::unique_ptr<b2World> world_;
    CrowdSeparation crowd_;
    // Scratch of StepCrowd: the solid fixtures near one circle, the Box2D bodies it pushed, and the circles
    // found touching a solid (marked as contacts after the step, as Box2D's own are).
    QueryGrid solids_;
    std::vector<b2Fixture*> nearSolids_;
    std::vector<BodyRecord*> pushed_;
    size_t box2dDynamic_ = 0;              // dynamic bodies Box2D steps (switched on, not held by the crowd)
    std::vector<BodyRecord*> kinematics_;  // kinematic bodies switched on that move in this step
    std::vector<BodyRecord*> solidRecords_;  // bodies whose solids the crowd meets in this step, in body order
    size_t movers_ = 0;                      // bodies whose colliders' triggers report in this step
    struct CrowdTouch {
        Collider2D* circle;
        Collider2D* solid;
    };
    std::vector<CrowdTouch> crowdTouches_;
    QueryGrid grid_;  // every collider in the world, for queries and trigger tests
    bool gridDirty_ = true;
    uint32_t gridLayerChanges_ = 0;  // GameObject::layerChangeCount() when the grid was built
    Filter filter_;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::unordered_map<uint64_t, BodyRecord*> holders_;  // by object instance id
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    size_t liveColliders_ = 0;

    std::vector<Pair> pairs_;  // every pair touching at the last step, plus those ending now
    PairIndex pairIndex_;
    std::vector<Event> events_;
    // Per collider slot: the pair it forms with the trigger being tested (valid while the stamp matches).
    std::vector<uint32_t> partnerPair_;
    std::vector<uint32_t> partnerStamp_;
    uint32_t partnerEpoch_ = 0;
    // GameObject::layerChangeCount() at the end of the last SyncTransforms (every collider then had its
    // object's layer).
    uint32_t syncedLayerChanges_ = 0;
    bool layersSynced_ = false;
    uint32_t step_ = 0;
    uint32_t queryStamp_ = 0;
    bool stepping_ = false;
    bool delivering_ = false;
};

/// Links the no-op Box2D step timers (box2d_timer.cpp) with the physics world.
void UseQuietBox2DTimers();

/// Box2D <-> engine conversions.
inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }
/// The collider a fixture belongs to.
inline Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

}  // namespace detail
}  // namespace engine
