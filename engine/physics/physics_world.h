// Inside of the 2D physics module (not for game code): the Box2D world, the bodies that mirror objects, the
// table of live colliders, the contact sets and their callbacks. Rigidbody2D, the colliders and Physics2D talk
// to it; everything else goes through those.
//   auto& w = engine::detail::PhysicsWorld::Get();   // created on first use, with its frame-loop hooks
//   w.Step(engine::Time::fixedDeltaTime());
// Contacts are gathered after each Box2D step from its contact list, plus the pairs Box2D never reports
// (kinematic with kinematic or static), found by overlap tests; the sets of two steps are compared to find
// enters, stays and exits, which are delivered once Box2D is done.
#pragma once

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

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
    uint32_t syncedVersion = 0;  // the transform's version when body and transform last agreed
    bool synced = false;
    b2Vec2 lastPosition{0, 0};  // what the body held at that moment
    float lastAngle = 0;
    size_t index = 0;  // place in PhysicsWorld::bodies_
};

class PhysicsWorld {
public:
    static PhysicsWorld& Get();

    b2World& world() { return *world_; }
    bool stepping() const { return stepping_; }

    // ---- bodies ----
    BodyRecord* CreateBody(GameObject& go, Rigidbody2D* rb, b2BodyType type);
    void DestroyBody(BodyRecord* record);
    /// The static holder of `go`, created on demand.
    BodyRecord* HolderFor(GameObject& go);
    /// Destroys a holder that no collider uses any more.
    void ReleaseHolderIfUnused(BodyRecord* record);
    /// Places the body where its transform is, now.
    void PushTransform(BodyRecord& record);

    // ---- colliders ----
    void RegisterCollider(Collider2D& c);
    void UnregisterCollider(Collider2D& c);
    /// Ends every contact of `c` now, delivering the exits; `notifySelf` false when its object is going away.
    void DropContactsOf(Collider2D& c, bool notifySelf);
    bool ShouldCollide(const Collider2D& a, const Collider2D& b) const;
    /// Re-checks every fixture against the filters (after a change of the collision matrix).
    void RefilterAll();

    // ---- layers ----
    std::array<std::string, 32> layerNames;
    std::array<uint32_t, 32> layerMasks;
    bool queriesHitTriggers = true;
    /// Bumped per query so a collider made of several shapes is reported once.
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

    // ---- running ----
    void SyncTransforms();
    void Step(float dt);
    void Reset();
    size_t bodyCount() const { return bodies_.size(); }
    size_t colliderCount() const { return liveColliders_; }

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
        uint64_t idA = 0, idB = 0;  // instance ids, idA < idB: the sort key
        uint32_t slotA = 0, slotB = 0, genA = 0, genB = 0;
        bool trigger = false;
        bool enteredA = false, enteredB = false;  // whether each side has been told it began
        bool removed = false;                     // ended early (a collider left the world)
    };
    enum class EventKind : uint8_t { Enter, Stay, Exit };
    struct Event {
        EventKind kind;
        uint32_t index;  // into touching_ (Enter, Stay) or exited_ (Exit)
    };

    void PreStep(float dt);
    void PostStep();
    void GatherContacts();
    void AddPair(Collider2D* a, Collider2D* b, bool trigger);
    void EmulateMissingPairs();
    void Diff();
    void Deliver();
    Collider2D* Resolve(uint32_t slot, uint32_t gen) const;
    /// Tells one side of a pair, through every listener of that side's object.
    void DeliverSide(EventKind kind, Pair& pair, bool sideA);
    static void CallListener(EventKind kind, bool trigger, Component* component, ITriggerListener* t,
                             ICollisionListener* c, Collider2D& self, Collider2D& other);

    std::unique_ptr<b2World> world_;
    Filter filter_;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::unordered_map<uint64_t, BodyRecord*> holders_;  // by object instance id
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    size_t liveColliders_ = 0;

    std::vector<Pair> touching_;  // touching after the last step, sorted by key
    std::vector<Pair> scratch_;
    std::vector<Pair> exited_;
    std::vector<Event> events_;
    uint32_t deliveryStamp_ = 0;
    uint32_t queryStamp_ = 0;
    bool stepping_ = false;
    bool delivering_ = false;
};

/// Box2D <-> engine conversions.
inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }
/// The collider a fixture belongs to.
inline Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

}  // namespace detail
}  // namespace engine
