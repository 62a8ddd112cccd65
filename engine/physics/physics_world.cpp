#include "engine/physics/physics_world.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <exception>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/owner_scope.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"

namespace engine::detail {

namespace {
// Up to this many pairs a collider's own list is searched instead of the pair hash.
constexpr size_t kShortPairList = 8;
constexpr size_t kPairListReserved = 16;
// A trigger sweeping through a crowd (a charging knight) overlaps dozens at once: its list starts this large.
constexpr size_t kTriggerPairList = 32;


int ClampLayer(int layer) { return layer >= 0 && layer < 32 ? layer : 0; }

bool Same(const b2Vec2& a, const b2Vec2& b) { return a.x == b.x && a.y == b.y; }

Vec2 VelocityOf(const Collider2D& c) {
    Rigidbody2D* rb = c.attachedRigidbody();
    return rb ? rb->velocity() : Vec2{};
}
}  // namespace

// ------------------------------------------------------------------ pair index

size_t PairIndex::Home(uint64_t a, uint64_t b) const {
    uint64_t h = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
    return static_cast<size_t>(h) & (table_.size() - 1);
}

uint32_t PairIndex::Find(uint64_t a, uint64_t b) const {
    if (table_.empty()) return UINT32_MAX;
    size_t mask = table_.size() - 1;
    for (size_t i = Home(a, b);; i = (i + 1) & mask) {
        const Entry& e = table_[i];
        if (e.a == 0) return UINT32_MAX;
        if (e.a == a && e.b == b) return e.value;
    }
}

void PairIndex::Insert(uint64_t a, uint64_t b, uint32_t value) {
    if ((count_ + 1) * 4 > table_.size() * 3) Grow();
    size_t mask = table_.size() - 1;
    size_t i = Home(a, b);
    while (table_[i].a != 0) i = (i + 1) & mask;
    table_[i] = {a, b, value};
    ++count_;
}

void PairIndex::Update(uint64_t a, uint64_t b, uint32_t value) {
    if (table_.empty()) return;
    size_t mask = table_.size() - 1;
    for (size_t i = Home(a, b); table_[i].a != 0; i = (i + 1) & mask)
        if (table_[i].a == a && table_[i].b == b) {
            table_[i].value = value;
            return;
        }
}

void PairIndex::Erase(uint64_t a, uint64_t b) {
    if (table_.empty()) return;
    size_t mask = table_.size() - 1;
    size_t i = Home(a, b);
    while (table_[i].a != 0 && !(table_[i].a == a && table_[i].b == b)) i = (i + 1) & mask;
    if (table_[i].a == 0) return;
    // Backward-shift deletion: pull later entries of the same run into the hole, so lookups never stop early.
    for (size_t j = (i + 1) & mask; table_[j].a != 0; j = (j + 1) & mask) {
        size_t k = Home(table_[j].a, table_[j].b);
        bool movable = i <= j ? (k <= i || k > j) : (k <= i && k > j);
        if (movable) {
            table_[i] = table_[j];
            i = j;
        }
    }
    table_[i] = {};
    --count_;
}

void PairIndex::Clear() {
    table_.clear();
    count_ = 0;
}

void PairIndex::Grow() {
    std::vector<Entry> old = std::move(table_);
    table_.assign(std::max<size_t>(64, old.size() * 2), Entry{});
    count_ = 0;
    for (const Entry& e : old)
        if (e.a != 0) Insert(e.a, e.b, e.value);
}

// ------------------------------------------------------------------ set-up

struct PhysicsWorld::DropScratch {
    std::vector<PendingExit> exits;
    std::vector<Collider2D::Listener> listeners;
};

PhysicsWorld& PhysicsWorld::Get() {
    // Created on first use, never destroyed: objects released during static destruction may still call in.
    static PhysicsWorld* world = [] {
        auto* w = new PhysicsWorld();
        FrameLoop::AddHook(FramePhase::PhysicsStep, [w] { w->Step(Time::fixedDeltaTime()); });
        FrameLoop::AddResetHook([w] { w->Reset(); });
        return w;
    }();
    return *world;
}

PhysicsWorld::PhysicsWorld() {
    UseQuietBox2DTimers();
    Reset();
}

void PhysicsWorld::Reset() {
    // Every object is gone by now (the world is reset first); cut what might still point at old bodies.
    for (auto& rec : bodies_) {
        for (Collider2D* c : rec->colliders) {
            c->fixtures_.clear();
            c->pairRefs_.clear();
            c->inWorld_ = false;
            c->record_ = nullptr;
        }
        if (rec->rb) rec->rb->record_ = nullptr;
    }
    bodies_.clear();
    holders_.clear();
    world_ = std::make_unique<b2World>(b2Vec2(0, 0));
    grid_.Clear();
    gridDirty_ = true;
    world_->SetContactFilter(&filter_);
    // No sleeping: Box2D never wakes a sleeping body for a sensor, so a resting pawn would miss a trigger
    // moved over it (the card area, a door), and battle bodies are all moving anyway.
    world_->SetAllowSleeping(false);
    // Nothing here is fast enough to tunnel (bullets are triggers moved by code), and the time-of-impact pass
    // walks every contact again.
    world_->SetContinuousPhysics(false);
    for (auto& slot : slots_)
        if (slot.collider) slot.collider->pairRefs_.clear();
    // Slots are handed out again in a fixed order, whatever order the last scene freed them in: the
    // triggers are tested in slot order, so a reused order would play the same seed differently.
    if (liveColliders_ == 0) {
        slots_.clear();
        freeSlots_.clear();
    } else {
        std::sort(freeSlots_.begin(), freeSlots_.end(), std::greater<>());
    }
    layersSynced_ = false;
    pairs_.clear();
    pairIndex_.Clear();
    events_.clear();
    crowdTouches_.clear();
    pushed_.clear();
    solids_.Clear();
    stepping_ = delivering_ = false;
    for (auto& name : layerNames) name.clear();
    layerNames[0] = "Default";
    layerMasks.fill(0xFFFFFFFFu);
    queriesHitTriggers = true;
    crowdLayers = 0;
    velocityIterations = kDefaultVelocityIterations;
    positionIterations = kDefaultPositionIterations;
}

uint32_t PhysicsWorld::NextQueryStamp() {
    if (++queryStamp_ == 0) {  // wrapped: make sure no collider still holds a stamp that looks current
        for (auto& s : slots_)
            if (s.collider) s.collider->queryStamp_ = 0;
        queryStamp_ = 1;
    }
    return queryStamp_;
}

void PhysicsWorld::MarkQueried(Collider2D& c, uint32_t stamp) { c.queryStamp_ = stamp; }

namespace {
QueryGrid::Item GridItemOf(const Collider2D& c, float minX, float minY, float maxX, float maxY, Vec2 centre, float r,
                           bool circle, bool trigger) {
    return {minX, minY, maxX, maxY, centre.x, centre.y, circle ? r : -1.0f, c.categoryBits(), trigger,
            const_cast<Collider2D*>(&c)};
}
}  // namespace

const QueryGrid& PhysicsWorld::grid() {
    if (GameObject::layerChangeCount() != gridLayerChanges_) gridDirty_ = true;  // categories follow layers
    if (!gridDirty_) return grid_;
    grid_.Clear();
    for (const Slot& s : slots_) {
        Collider2D* c = s.collider;
        if (!c) continue;
        c->gridSlot_ = QueryGrid::kNoSlot;
        if (!c->inWorld_) continue;
        grid_.Add(GridItemOf(*c, c->minX_, c->minY_, c->maxX_, c->maxY_, c->circleCenter_, c->circleRadius_,
                             c->singleCircle_, c->isTrigger_));
    }
    grid_.Build();
    size_t k = 0;
    for (const Slot& s : slots_) {
        Collider2D* c = s.collider;
        if (c && c->inWorld_) c->gridSlot_ = grid_.slotOf(k++);
    }
    gridDirty_ = false;
    gridLayerChanges_ = GameObject::layerChangeCount();
    return grid_;
}

void PhysicsWorld::OnPlacementChanged(Collider2D& c) {
    if (gridDirty_) return;  // the next query rebuilds everything anyway
    grid_.Remove(c.gridSlot_);
    c.gridSlot_ = QueryGrid::kNoSlot;
    if (c.inWorld_)
        c.gridSlot_ = grid_.Insert(GridItemOf(c, c.minX_, c.minY_, c.maxX_, c.maxY_, c.circleCenter_, c.circleRadius_,
                                              c.singleCircle_, c.isTrigger_));
    // Past a few changes a rebuild costs less than every later query reading the inserted items.
    if (grid_.changesSinceBuild() > 16 + grid_.size() / 8) gridDirty_ = true;
}

// ------------------------------------------------------------------ bodies

BodyRecord* PhysicsWorld::CreateBody(GameObject& go, Rigidbody2D* rb, b2BodyType type) {
    Transform& t = go.transform();
    Vec3 p = t.position();
    b2BodyDef def;
    def.type = type;
    def.position.Set(p.x, p.y);
    def.angle = t.rotation() * Mathf::Deg2Rad;
    def.gravityScale = 0;
    auto rec = std::make_unique<BodyRecord>();
    rec->body = world_->CreateBody(&def);
    rec->go = &go;
    rec->rb = rb;
    rec->synced = true;
    rec->syncedVersion = t.version();
    rec->lastPosition = def.position;
    rec->lastAngle = def.angle;
    rec->index = bodies_.size();
    BodyRecord* raw = rec.get();
    bodies_.push_back(std::move(rec));
    return raw;
}

void PhysicsWorld::DestroyBody(BodyRecord* record) {
    if (!record) return;
    world_->DestroyBody(record->body);
    if (!record->rb) holders_.erase(record->go->GetInstanceID());
    size_t idx = record->index;
    if (idx < bodies_.size() && bodies_[idx].get() == record) {
        if (idx != bodies_.size() - 1) {
            std::swap(bodies_[idx], bodies_.back());
            bodies_[idx]->index = idx;
        }
        bodies_.pop_back();
    }
}

BodyRecord* PhysicsWorld::HolderFor(GameObject& go) {
    auto it = holders_.find(go.GetInstanceID());
    if (it != holders_.end()) return it->second;
    BodyRecord* rec = CreateBody(go, nullptr, b2_staticBody);
    holders_.emplace(go.GetInstanceID(), rec);
    return rec;
}

void PhysicsWorld::ReleaseHolderIfUnused(BodyRecord* record) {
    if (record && !record->rb && record->colliders.empty()) DestroyBody(record);
}

void PhysicsWorld::PushTransform(BodyRecord& record) {
    Transform& t = record.go->transform();
    Vec3 p = t.position();
    b2Vec2 bp(p.x, p.y);
    float angle = t.rotation() * Mathf::Deg2Rad;
    b2Body* body = record.body;
    if (!Same(body->GetPosition(), bp) || body->GetAngle() != angle) {
        body->SetTransform(bp, angle);
        if (body->GetType() != b2_staticBody) body->SetAwake(true);
    }
    record.synced = true;
    record.syncedVersion = t.version();
    record.lastPosition = bp;
    record.lastAngle = angle;
    for (Collider2D* c : record.colliders) c->UpdatePlacement();
}

// ------------------------------------------------------------------ colliders

void PhysicsWorld::RegisterCollider(Collider2D& c) {
    if (c.slot_ != UINT32_MAX) return;
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[slot].collider = &c;
    c.slot_ = slot;
    // Room up front: a collider's list would otherwise grow, one allocation at a time, in whichever step first
    // finds it touching one more collider than ever before (a pawn in a crowd of arrows has a dozen).
    c.pairRefs_.reserve(kPairListReserved);
    ++liveColliders_;
}

void PhysicsWorld::UnregisterCollider(Collider2D& c) {
    if (c.slot_ == UINT32_MAX || c.slot_ >= slots_.size()) return;
    Slot& s = slots_[c.slot_];
    s.collider = nullptr;
    ++s.generation;  // every pair naming the old slot now resolves to nothing
    freeSlots_.push_back(c.slot_);
    c.slot_ = UINT32_MAX;
    --liveColliders_;
}

Collider2D* PhysicsWorld::Resolve(uint32_t slot, uint32_t gen) const {
    if (slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[slot];
    return s.generation == gen ? s.collider : nullptr;
}

bool PhysicsWorld::ShouldCollide(const Collider2D& a, const Collider2D& b) const {
    int la = ClampLayer(a.gameObject().layer()), lb = ClampLayer(b.gameObject().layer());
    uint32_t catA = a.categoryBits(), catB = b.categoryBits();
    uint32_t maskA = layerMasks[la] & a.maskBits_ & ~a.excludeLayers_;
    uint32_t maskB = layerMasks[lb] & b.maskBits_ & ~b.excludeLayers_;
    return (catA & maskB) != 0 && (catB & maskA) != 0;
}

bool PhysicsWorld::InCrowd(const Collider2D& c) const {
    if (!crowdLayers || c.isTrigger_ || c.fixtures_.empty() || !c.record_ || !c.record_->rb) return false;
    if ((crowdLayers & (1u << ClampLayer(c.gameObject().layer()))) == 0) return false;
    const b2Body* body = c.record_->body;
    if (body->GetType() != b2_dynamicBody) return false;
    if (c.singleCircle_) return body->GetFixtureList() == c.fixtures_[0] && c.fixtures_[0]->GetNext() == nullptr;
    // A capsule stays upright only on a body that never turns and stands straight.
    if (c.capsuleHalf_ <= 0 || !body->IsFixedRotation() || body->GetAngle() != 0) return false;
    size_t own = 0;
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext(), ++own)
        if (ColliderOf(f) != &c) return false;
    return own == c.fixtures_.size();
}

bool PhysicsWorld::Filter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    Collider2D* ca = ColliderOf(a);
    Collider2D* cb = ColliderOf(b);
    if (!ca || !cb) return b2ContactFilter::ShouldCollide(a, b);
    PhysicsWorld& w = PhysicsWorld::Get();
    if (w.InCrowd(*ca) && w.InCrowd(*cb)) return false;  // the crowd pass keeps these two apart
    return w.ShouldCollide(*ca, *cb);
}

void PhysicsWorld::RefilterAll() {
    for (auto& rec : bodies_)
        for (Collider2D* c : rec->colliders) c->Refilter();
}

// ------------------------------------------------------------------ stepping

void PhysicsWorld::SyncTransforms() {
    // A collider's filter goes stale only when an object's layer changes (fixtures are built with the layer of
    // the moment): with no layer change since a pass that left every collider on its body's layer, the standing
    // bodies' colliders need no look. (A collider on a child of another layer than its body's never matches: it
    // keeps every pass looking, as before.)
    uint32_t layerChanges = GameObject::layerChangeCount();
    bool layersChanged = !layersSynced_ || layerChanges != syncedLayerChanges_;
    bool offLayer = false;
    for (size_t i = 0; i < bodies_.size(); ++i) {
        BodyRecord& r = *bodies_[i];
        Transform& t = r.go->transform();
        bool moved = !r.synced || t.version() != r.syncedVersion;
        if (moved || (layersChanged && !r.colliders.empty())) {
            Vec3 scale = moved ? t.lossyScale() : Vec3{};
            int layer = r.go->layer();
            for (size_t k = 0; k < r.colliders.size(); ++k) {
                Collider2D* c = r.colliders[k];
                if (moved && c->ShapeChangesWith(scale))
                    c->CreateFixtures();
                else if (c->builtLayer_ != layer)
                    c->Refilter();
                if (c->builtLayer_ != layer) offLayer = true;
            }
        }
        if (moved) PushTransform(r);
    }
    layersSynced_ = !offLayer;
    syncedLayerChanges_ = layerChanges;
}

void PhysicsWorld::SetBodyEnabled(BodyRecord& record, bool on) {
    record.enabled = on;
    if (!on) record.crowdHeld = false;
    bool inBox2D = on && !record.crowdHeld;
    if (record.body->IsEnabled() != inBox2D) record.body->SetEnabled(inBox2D);
}

bool PhysicsWorld::UpdateCrowdHeld(BodyRecord& rec) {
    Collider2D* circle = nullptr;
    if (crowdLayers && rec.enabled)
        for (Collider2D* c : rec.colliders)
            if (c->inWorld_ && InCrowd(*c)) {
                circle = c;
                break;
            }
    rec.crowdCircle = circle;
    bool held = circle != nullptr;
    if (held == rec.crowdHeld) return held;
    rec.crowdHeld = held;
    // Out of Box2D, the body keeps its position, velocity and mass, and has no proxy, contact or island.
    rec.body->SetEnabled(rec.enabled && !held);
    return held;
}

void PhysicsWorld::AddCrowdBody(BodyRecord& rec, float dt) {
    Collider2D* c = rec.crowdCircle;
    b2Body* body = rec.body;
    float mass = body->GetMass();
    float inverseMass = mass > 0 ? 1 / mass : 0;
    // As Box2D integrates: forces, then damping, then the move, at most its largest per step.
    b2Vec2 v = body->GetLinearVelocity() + (dt * inverseMass) * rec.pendingForce;
    rec.pendingForce.SetZero();
    v *= 1 / (1 + dt * body->GetLinearDamping());
    float move = dt * v.Length();
    if (move > b2_maxTranslation) v *= b2_maxTranslation / move;
    body->SetLinearVelocity(v);
    // Where its own motion takes it (a mover's sweep included): the pairs meet there.
    Vec2 ahead = c->circleCenter_ + FromB2(dt * v);
    crowd_.Add({&rec, c, ahead, c->circleRadius_, c->capsuleHalf_, inverseMass, {}});
}

void PhysicsWorld::AddSolids(BodyRecord& rec, float dt) {
    // Each solid where the step takes it.
    b2Body* body = rec.body;
    b2Vec2 d(0, 0);
    if (body->GetType() != b2_staticBody) {
        float keep = body->GetType() == b2_dynamicBody ? 1 / (1 + dt * body->GetLinearDamping()) : 1;
        d = (dt * keep) * body->GetLinearVelocity();
    }
    for (Collider2D* c : rec.colliders) {
        if (!c->inWorld_ || c->isTrigger_ || c->fixtures_.empty()) continue;
        solids_.Add({std::min(c->minX_, c->minX_ + d.x), std::min(c->minY_, c->minY_ + d.y),
                     std::max(c->maxX_, c->maxX_ + d.x), std::max(c->maxY_, c->maxY_ + d.y), 0, 0, -1,
                     c->categoryBits(), false, c});
    }
}

void PhysicsWorld::PreStep(float dt) {
    SyncTransforms();
    crowd_.Clear();
    solids_.Clear();
    crowdTouches_.clear();
    box2dDynamic_ = 0;
    kinematics_.clear();
    movers_ = 0;
    solidRecords_.clear();
    for (auto& rec : bodies_) {
        Rigidbody2D* rb = rec->rb;
        if (!rb) {  // a static holder
            if (crowdLayers && !rec->colliders.empty()) solidRecords_.push_back(rec.get());
            continue;
        }
        if (!rec->enabled) {
            // Switched off (a pooled object waiting, most bodies of a home frame): it takes no part in the step,
            // and what was asked of it meanwhile is dropped, as for any body switched off. The crowd lets go of
            // a body as it is switched off.
            rec->crowdCircle = nullptr;
            rec->pendingForce.SetZero();
            rb->moveQueued_ = false;
            continue;
        }
        if (rec->moves()) ++movers_;
        bool held = UpdateCrowdHeld(*rec);
        b2Body* body = rec->body;
        if (!held && rec->enabled && body->GetType() == b2_dynamicBody) ++box2dDynamic_;
        if (!held && (rec->pendingForce.x != 0 || rec->pendingForce.y != 0)) {
            if (rec->enabled) body->ApplyForceToCenter(rec->pendingForce, true);
            rec->pendingForce.SetZero();
        }
        if (rb->moveQueued_) {
            rb->moveQueued_ = false;
            if (rec->enabled) {
                b2Vec2 delta = ToB2(rb->moveTarget_) - body->GetPosition();
                // Damping is applied to the velocity before it moves the body: ask for a little more so it
                // arrives.
                float boost = body->GetType() == b2_dynamicBody ? 1 + dt * body->GetLinearDamping() : 1;
                // The body's own velocity comes back after the sweep, damped as the step would have damped it:
                // a body swept every step (a walking pawn) still loses what a push gave it.
                rb->velocityBeforeMove_ = FromB2(body->GetLinearVelocity()) * (1 / boost);
                rb->moveActive_ = true;
                body->SetLinearVelocity((boost / dt) * delta);
                body->SetAwake(true);
            }
        }
        if (held)
            AddCrowdBody(*rec, dt);
        else if (crowdLayers && rec->enabled)
            solidRecords_.push_back(rec.get());
        if (rec->enabled && body->GetType() == b2_kinematicBody &&
            (body->GetLinearVelocity().x != 0 || body->GetLinearVelocity().y != 0 || body->GetAngularVelocity() != 0))
            kinematics_.push_back(rec.get());
    }
    if (crowd_.bodies().empty()) return;
    // The solids are staged only for a crowd to meet, in the order of the bodies, once the loop above has set
    // their velocities for the step.
    for (BodyRecord* rec : solidRecords_) AddSolids(*rec, dt);
    StepCrowd(dt);
}

void PhysicsWorld::StepCrowd(float dt) {
    // Box2D meets walls and pairs in one loop, so a wall's push travels back through a crowd within the step;
    // here the walls come after the pairs: twice the passes make up for it.
    crowd_.Solve(2 * positionIterations, [this](const CrowdSeparation::Body& a, const CrowdSeparation::Body& b) {
        return ShouldCollide(*a.collider, *b.collider);
    });
    // The solids the circles may meet: a grid of our own, since Box2D's tree is slow to query among moving
    // bodies.
    solids_.Build();
    pushed_.clear();
    for (CrowdSeparation::Body& b : crowd_.bodies()) {
        BodyRecord& r = *b.record;
        b2Body* body = r.body;
        b2Vec2 centre = ToB2(b.centre + b.delta);
        b2Vec2 v = body->GetLinearVelocity();
        CollideWithSolids(r, *b.collider, b.half, dt, centre, v);
        float w = body->GetAngularVelocity() / (1 + dt * body->GetAngularDamping());
        float angle = body->GetAngle() + dt * w;
        const Collider2D& c = *b.collider;
        b2Vec2 local =
            c.capsuleHalf_ > 0 ? ToB2(c.capsuleMiddle_) : static_cast<const b2CircleShape*>(c.shapes_[0].get())->m_p;
        body->SetTransform(centre - b2Mul(b2Rot(angle), local), angle);
        body->SetLinearVelocity(v);
        body->SetAngularVelocity(w);
    }
    // A body Box2D steps that circles pushed moves by its share for this step only, as velocity.
    for (BodyRecord* r : pushed_) {
        b2Body* body = r->body;
        float keep = 1 / (1 + dt * body->GetLinearDamping());
        b2Vec2 v = body->GetLinearVelocity();
        r->crowdBefore = keep * v;
        body->SetLinearVelocity(v + (1 / keep) * r->crowdShift);
    }
}

void PhysicsWorld::CollideWithSolids(BodyRecord& rec, Collider2D& circle, float half, float dt, b2Vec2& centre,
                                     b2Vec2& v) {
    float radius = circle.circleRadius_;
    // Box2D's rotation may have turned a solid a little since its bounds were taken: a small margin.
    float reach = radius + 2 * b2_linearSlop, reachY = reach + half;
    nearSolids_.clear();
    solids_.Visit(centre.x - reach, centre.y - reachY, centre.x + reach, centre.y + reachY,
                  [&](const QueryGrid::Item& it) {
                      if (it.minX > centre.x + reach || it.maxX < centre.x - reach || it.minY > centre.y + reachY ||
                          it.maxY < centre.y - reachY)
                          return true;
                      if (ShouldCollide(circle, *it.collider))
                          for (b2Fixture* f : it.collider->fixtures_) nearSolids_.push_back(f);
                      return true;
                  });
    if (nearSolids_.empty()) return;
    b2Body* self = rec.body;
    float selfMass = self->GetMass();
    float inverseMass = selfMass > 0 ? 1 / selfMass : 0;
    float selfFriction = circle.fixtures_.empty() ? 0.4f : circle.fixtures_[0]->GetFriction();
    b2CircleShape disc;
    disc.m_radius = radius;
    b2EdgeShape edge;
    // A capsule meets each solid with the disc at the point of its segment nearest that solid.
    const b2Vec2 ends[2] = {b2Vec2(0, -half), b2Vec2(0, half)};
    b2DistanceProxy segment;
    segment.Set(ends, 2, 0);
    auto along = [&](const b2Shape& part, int child, const b2Transform& xf) {
        if (half <= 0) return 0.0f;
        // A circle, or an unturned shape with sides along the axes (walls, doors): its nearest height is the
        // nearest height within its bounds.
        bool unturned = xf.q.s == 0 && xf.q.c == 1;
        float low = 0, high = 0;
        bool boxed = false;
        if (part.GetType() == b2Shape::e_circle) {
            low = high = b2Mul(xf, static_cast<const b2CircleShape&>(part).m_p).y;
            boxed = true;
        } else if (unturned && part.GetType() == b2Shape::e_polygon) {
            const auto& poly = static_cast<const b2PolygonShape&>(part);
            boxed = true;
            low = high = poly.m_vertices[0].y;
            for (int i = 0; i < poly.m_count; ++i) {
                boxed = boxed && (poly.m_normals[i].x == 0 || poly.m_normals[i].y == 0);
                low = std::min(low, poly.m_vertices[i].y);
                high = std::max(high, poly.m_vertices[i].y);
            }
            low += xf.p.y;
            high += xf.p.y;
        } else if (unturned && part.GetType() == b2Shape::e_edge) {
            const auto& e = static_cast<const b2EdgeShape&>(part);
            boxed = e.m_vertex1.x == e.m_vertex2.x || e.m_vertex1.y == e.m_vertex2.y;
            low = std::min(e.m_vertex1.y, e.m_vertex2.y) + xf.p.y;
            high = std::max(e.m_vertex1.y, e.m_vertex2.y) + xf.p.y;
        }
        if (boxed) return std::clamp(std::clamp(centre.y, low, high) - centre.y, -half, half);
        b2DistanceInput in;
        in.proxyA = segment;
        in.proxyB.Set(&part, child);
        in.transformA = b2Transform(centre, b2Rot(0));
        in.transformB = xf;
        in.useRadii = false;
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput out;
        b2Distance(&out, &cache, &in);
        return std::clamp(out.pointA.y - centre.y, -half, half);
    };
    // Two passes: a circle pushed out of one wall into another (a corner) comes out of both. A dynamic body's
    // share is taken once, in the first.
    for (int pass = 0; pass < 2; ++pass) {
        for (b2Fixture* f : nearSolids_) {
            b2Body* other = f->GetBody();
            bool dynamic = other->GetType() == b2_dynamicBody;
            if (pass > 0 && dynamic) continue;
            Collider2D* oc = ColliderOf(f);
            // The other body where this step takes it.
            b2Transform xf = other->GetTransform();
            b2Vec2 otherV(0, 0);
            float keep = 1;
            if (other->GetType() != b2_staticBody) {
                keep = dynamic ? 1 / (1 + dt * other->GetLinearDamping()) : 1;
                otherV = keep * other->GetLinearVelocity();
                xf.p += dt * otherV;
                if (other->GetAngularVelocity() != 0) xf.q.Set(other->GetAngle() + dt * other->GetAngularVelocity());
            }
            float otherMass = dynamic ? other->GetMass() : 0;
            float otherInverse = otherMass > 0 ? 1 / otherMass : 0;
            if (inverseMass + otherInverse <= 0) continue;
            const b2Shape* shape = f->GetShape();
            int children = shape->GetType() == b2Shape::e_chain ? shape->GetChildCount() : 1;
            for (int child = 0; child < children; ++child) {
                float t = along(*shape, child, xf);
                b2Transform at(centre + b2Vec2(0, t), b2Rot(0));
                b2Manifold m;
                m.pointCount = 0;
                const b2Shape* part = shape;
                switch (shape->GetType()) {
                    case b2Shape::e_circle:
                        b2CollideCircles(&m, static_cast<const b2CircleShape*>(shape), xf, &disc, at);
                        break;
                    case b2Shape::e_polygon:
                        b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(shape), xf, &disc, at);
                        break;
                    case b2Shape::e_edge:
                        b2CollideEdgeAndCircle(&m, static_cast<const b2EdgeShape*>(shape), xf, &disc, at);
                        break;
                    case b2Shape::e_chain:
                        static_cast<const b2ChainShape*>(shape)->GetChildEdge(&edge, child);
                        b2CollideEdgeAndCircle(&m, &edge, xf, &disc, at);
                        part = &edge;
                        break;
                    default:
                        break;
                }
                if (m.pointCount == 0) continue;
                b2WorldManifold wm;
                wm.Initialize(&m, xf, part->m_radius, at, radius);
                b2Vec2 n = wm.normal;  // from the solid to the circle
                float separation = wm.separations[0];
                crowdTouches_.push_back({&circle, oc});
                // The velocity into the solid goes, with the contact's friction along it (restitution 0).
                b2Vec2 relative = v - otherV;
                float vn = b2Dot(relative, n);
                if (vn < 0) {
                    float k = 1 / (inverseMass + otherInverse);
                    float jn = -vn * k;
                    b2Vec2 t(-n.y, n.x);
                    float limit = b2MixFriction(selfFriction, f->GetFriction()) * jn;
                    float jt = std::clamp(-b2Dot(relative, t) * k, -limit, limit);
                    b2Vec2 impulse = jn * n + jt * t;
                    v += inverseMass * impulse;
                    // The step damps the other body's velocity before it moves it: what it gets here must
                    // survive that.
                    if (otherInverse > 0)
                        other->SetLinearVelocity(other->GetLinearVelocity() - (otherInverse / keep) * impulse);
                }
                // Out of the solid, leaving Box2D's slop so a resting contact stays a contact; a dynamic body
                // takes its share by mass.
                float depth = -(separation + b2_linearSlop);
                if (depth <= 0) continue;
                float share = inverseMass / (inverseMass + otherInverse);
                centre += (share * depth) * n;
                if (share < 1 && oc->record_) {
                    BodyRecord* o = oc->record_;
                    if (!o->crowdActive) {
                        o->crowdActive = true;
                        o->crowdShift.SetZero();
                        pushed_.push_back(o);
                    }
                    o->crowdShift -= ((1 - share) * depth / dt) * n;
                }
            }
        }
    }
}

void PhysicsWorld::MoveKinematics(float dt) {
    for (BodyRecord* rec : kinematics_) {
        b2Body* body = rec->body;
        b2Vec2 v = body->GetLinearVelocity();
        float w = body->GetAngularVelocity();
        b2Vec2 translation = dt * v;
        if (b2Dot(translation, translation) > b2_maxTranslationSquared) v *= b2_maxTranslation / translation.Length();
        float rotation = dt * w;
        if (rotation * rotation > b2_maxRotationSquared) w *= b2_maxRotation / b2Abs(rotation);
        b2Vec2 c = body->GetWorldCenter() + dt * v;
        float angle = body->GetAngle() + dt * w;
        body->SetTransform(c - b2Mul(b2Rot(angle), body->GetLocalCenter()), angle);
        body->SetLinearVelocity(v);
        body->SetAngularVelocity(w);
    }
}

void PhysicsWorld::PostStep() {
    for (auto& rec : bodies_) {
        Rigidbody2D* rb = rec->rb;
        // A body switched off took no part in this step (no sweep, no push from the crowd to take back).
        if (!rb || !rec->enabled) continue;
        b2Body* body = rec->body;
        if (rb->moveActive_) {
            rb->moveActive_ = false;
            rec->crowdActive = false;
            body->SetLinearVelocity(ToB2(rb->velocityBeforeMove_));
        }
        if (rec->crowdActive) {
            rec->crowdActive = false;
            // Take the correction back out of the velocity. Where a wall stopped it, that must not leave the
            // body moving back against the push any faster than its own velocity did.
            b2Vec2 v = body->GetLinearVelocity() - rec->crowdShift;
            float length = rec->crowdShift.Length();
            if (length > 0) {
                b2Vec2 along = (1 / length) * rec->crowdShift;
                float floor = std::min(0.0f, b2Dot(rec->crowdBefore, along));
                float s = b2Dot(v, along);
                if (s < floor) v += (floor - s) * along;
            }
            body->SetLinearVelocity(v);
        }
        if (!rec->enabled || body->GetType() == b2_staticBody) continue;
        const b2Vec2& p = body->GetPosition();
        float angle = body->GetAngle();
        if (Same(p, rec->lastPosition) && angle == rec->lastAngle) continue;
        Transform& t = rec->go->transform();
        t.SetPosition({p.x, p.y, t.position().z});
        if (angle != rec->lastAngle) t.SetRotation(angle * Mathf::Rad2Deg);
        rec->lastPosition = p;
        rec->lastAngle = angle;
        rec->syncedVersion = t.version();
        rec->synced = true;
        for (Collider2D* c : rec->colliders) c->UpdatePlacement();
    }
}

void PhysicsWorld::Step(float dt) {
    if (stepping_ || delivering_) {
        Log::Warning("physics step asked for from inside a contact callback; ignored");
        return;
    }
    if (dt <= 0) return;
    PreStep(dt);
    stepping_ = true;
    // Without a dynamic body left in it (the crowd holds every pawn and knight) Box2D would find no contact:
    // the kinematic bodies are moved here instead, as its step moves them. A step of no time still empties
    // its broad phase's list of moved proxies, which every removed proxy searches.
    if (box2dDynamic_ > 0) {
        world_->Step(dt, velocityIterations, positionIterations);
    } else {
        MoveKinematics(dt);
        world_->Step(0, velocityIterations, positionIterations);
    }
    stepping_ = false;
    PostStep();
    if (++step_ == 0) step_ = 1;  // 0 means "never seen"
    MarkSolidContacts();
    MarkKinematicSolids();
    MarkTriggers();
    Classify();
    Deliver();
    Compact();
}

// ------------------------------------------------------------------ contacts

inline void PhysicsWorld::AddPairRef(Collider2D& c, uint32_t pair) {
    auto& refs = c.pairRefs_;
    if (c.isTrigger_ && refs.capacity() < kTriggerPairList) refs.reserve(kTriggerPairList);
    refs.push_back(pair);
}

void PhysicsWorld::MarkPair(Collider2D* a, Collider2D* b, bool trigger, uint32_t known) {
    if (!a || !b || a == b || a->slot_ == UINT32_MAX || b->slot_ == UINT32_MAX) return;
    if (a->GetInstanceID() > b->GetInstanceID()) std::swap(a, b);
    uint64_t idA = a->GetInstanceID(), idB = b->GetInstanceID();
    uint32_t idx = UINT32_MAX;
    if (known < pairs_.size() && pairs_[known].idA == idA && pairs_[known].idB == idB) {
        idx = known;
    } else if (known != kNewPair) {
        // A collider touches few others: reading its own short list of pairs beats hashing the pair.
        const Collider2D* few = a->pairRefs_.size() <= b->pairRefs_.size() ? a : b;
        if (few->pairRefs_.size() <= kShortPairList) {
            for (uint32_t r : few->pairRefs_)
                if (r < pairs_.size() && pairs_[r].idA == idA && pairs_[r].idB == idB) {
                    idx = r;
                    break;
                }
        } else {
            idx = pairIndex_.Find(idA, idB);
        }
    }
    if (idx == UINT32_MAX) {
        idx = static_cast<uint32_t>(pairs_.size());
        pairIndex_.Insert(idA, idB, idx);
        pairs_.emplace_back();
        AddPairRef(*a, idx);
        AddPairRef(*b, idx);
    }
    Pair& p = pairs_[idx];
    if (p.idA == 0 || p.removed) {  // new, or ended early and touching again: it begins afresh
        p = Pair{};
        p.idA = idA;
        p.idB = idB;
        p.slotA = a->slot_;
        p.slotB = b->slot_;
        p.genA = slots_[a->slot_].generation;
        p.genB = slots_[b->slot_].generation;
    }
    p.seenStep = step_;
    p.trigger = trigger;
}

void PhysicsWorld::MarkSolidContacts() {
    // Box2D holds only solid shapes, and makes contacts only when a dynamic body takes part.
    for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext())
        if (c->IsTouching() && c->IsEnabled())
            MarkPair(ColliderOf(c->GetFixtureA()), ColliderOf(c->GetFixtureB()), false);
    // The crowd's circles are not in Box2D: the crowd pass found where they touch a solid.
    for (const CrowdTouch& t : crowdTouches_) MarkPair(t.circle, t.solid, false);
    crowdTouches_.clear();
}

void PhysicsWorld::MarkKinematicSolids() {
    // A kinematic body meeting another kinematic one or a static collider is found here by overlap tests.
    struct Query : b2QueryCallback {
        PhysicsWorld* world;
        b2Fixture* self;
        Collider2D* selfCollider;
        bool ReportFixture(b2Fixture* other) override {
            b2Body* selfBody = self->GetBody();
            b2Body* otherBody = other->GetBody();
            if (otherBody == selfBody || otherBody->GetType() == b2_dynamicBody) return true;
            Collider2D* oc = ColliderOf(other);
            if (!oc || oc == selfCollider || !world->ShouldCollide(*selfCollider, *oc)) return true;
            if (Overlaps(*selfCollider, *oc)) world->MarkPair(selfCollider, oc, false);
            return true;
        }
    };
    Query q;
    q.world = this;
    for (auto& rec : bodies_) {
        if (!rec->rb) continue;
        b2Body* body = rec->body;
        if (!rec->enabled || body->GetType() != b2_kinematicBody) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            q.self = f;
            q.selfCollider = ColliderOf(f);
            if (q.selfCollider) world_->QueryAABB(&q, f->GetAABB(0));
        }
    }
}

void PhysicsWorld::MarkTriggers() {
    // Triggers are not in Box2D at all: each one looks for what it overlaps in the grid. A pair counts when at
    // least one side moves (a dynamic or kinematic body); two triggers are tested once.
    const QueryGrid* g = nullptr;  // built on the first trigger: a world without triggers needs no grid here
    if (partnerPair_.size() < slots_.size()) {
        partnerPair_.resize(slots_.size(), UINT32_MAX);
        partnerStamp_.resize(slots_.size(), 0);
    }
    for (size_t i = 0; i < bodies_.size(); ++i) {
        BodyRecord& rec = *bodies_[i];
        if (rec.triggers == 0) continue;
        bool selfMoves = rec.moves();
        for (Collider2D* self : rec.colliders) {
            if (!self->isTrigger_ || !self->inWorld_) continue;
            if (!g) g = &grid();
            uint64_t selfId = self->GetInstanceID();
            // The pairs this trigger already has, by partner: each overlap below finds its pair at once.
            if (++partnerEpoch_ == 0) {
                std::fill(partnerStamp_.begin(), partnerStamp_.end(), 0);
                partnerEpoch_ = 1;
            }
            // With nothing moving in the world no pair counts: the grid is still built as before, so later
            // queries read it in the same order.
            if (!selfMoves && movers_ == 0) continue;
            for (uint32_t r : self->pairRefs_) {
                if (r >= pairs_.size()) continue;
                const Pair& p = pairs_[r];
                uint32_t other = p.idA == selfId ? p.slotB : p.slotA;
                if (other < partnerStamp_.size()) {
                    partnerStamp_[other] = partnerEpoch_;
                    partnerPair_[other] = r;
                }
            }
            g->Visit(self->minX_, self->minY_, self->maxX_, self->maxY_, [&](const QueryGrid::Item& it) {
                if (it.minX > self->maxX_ || it.maxX < self->minX_ || it.minY > self->maxY_ || it.maxY < self->minY_)
                    return true;
                Collider2D* o = it.collider;
                if (o == self || o->record_ == self->record_) return true;
                if (it.trigger && o->GetInstanceID() < selfId) return true;
                if (!selfMoves && !o->record_->moves()) return true;
                if (ShouldCollide(*self, *o) && Overlaps(*self, *o)) {
                    uint32_t hint = partnerStamp_[o->slot_] == partnerEpoch_ ? partnerPair_[o->slot_] : kNewPair;
                    MarkPair(self, o, true, hint);
                }
                return true;
            });
        }
    }
}

void PhysicsWorld::Classify() {
    events_.clear();
    for (uint32_t i = 0; i < pairs_.size(); ++i) {
        Pair& p = pairs_[i];
        if (p.removed) continue;
        if (p.seenStep == step_) {
            if (!p.known) {
                p.known = true;
                events_.push_back({EventKind::Enter, i});
            } else if (p.trigger && (WantsStay(p.slotA, p.genA) || WantsStay(p.slotB, p.genB))) {
                events_.push_back({EventKind::Stay, i});
            }
        } else if (p.known) {
            events_.push_back({EventKind::Exit, i});
        } else {
            p.removed = true;
        }
    }
}

void PhysicsWorld::Deliver() {
    if (events_.empty()) return;
    delivering_ = true;
    for (size_t e = 0; e < events_.size(); ++e) {
        Event ev = events_[e];
        Pair& p = pairs_[ev.index];
        if (p.removed) continue;
        if (ev.kind == EventKind::Exit) {
            p.removed = true;  // told now; a collider leaving the world meanwhile must not tell it again
            DeliverSide(EventKind::Exit, p, true);
            DeliverSide(EventKind::Exit, p, false);
            continue;
        }
        DeliverSide(ev.kind, p, true);
        if (!p.removed) DeliverSide(ev.kind, p, false);
    }
    events_.clear();
    delivering_ = false;
}

void PhysicsWorld::Compact() {
    // Keep each live collider's list of pair indices in step with the moves (dead ones need nothing).
    auto retarget = [this](uint32_t slot, uint32_t gen, uint32_t from, uint32_t to) {
        Collider2D* c = Resolve(slot, gen);
        if (!c) return;
        auto& refs = c->pairRefs_;
        auto it = std::find(refs.begin(), refs.end(), from);
        if (it == refs.end()) return;
        if (to == UINT32_MAX) {
            *it = refs.back();
            refs.pop_back();
        } else {
            *it = to;
        }
    };
    for (size_t i = 0; i < pairs_.size();) {
        if (!pairs_[i].removed) {
            ++i;
            continue;
        }
        auto idx = static_cast<uint32_t>(i), last = static_cast<uint32_t>(pairs_.size() - 1);
        const Pair& gone = pairs_[i];
        pairIndex_.Erase(gone.idA, gone.idB);
        retarget(gone.slotA, gone.genA, idx, UINT32_MAX);
        retarget(gone.slotB, gone.genB, idx, UINT32_MAX);
        if (idx != last) {
            pairs_[i] = pairs_.back();
            const Pair& moved = pairs_[i];
            pairIndex_.Update(moved.idA, moved.idB, idx);
            retarget(moved.slotA, moved.genA, last, idx);
            retarget(moved.slotB, moved.genB, last, idx);
        }
        pairs_.pop_back();
    }
}

void PhysicsWorld::RefreshListeners(Collider2D& c) {
    // Cached on the collider until its object's components change; a nested exit builds its own list.
    GameObject& go = c.gameObject();
    if (c.listenersKnown_ && c.listenersVersion_ == go.componentsVersion()) return;
    c.listeners_.clear();
    for (Component* comp : go.GetAllComponents()) {
        auto* t = dynamic_cast<ITriggerListener*>(comp);
        auto* cl = dynamic_cast<ICollisionListener*>(comp);
        if (t || cl) c.listeners_.push_back({comp->lifeToken(), comp, t, cl});
    }
    c.listenersVersion_ = go.componentsVersion();
    c.listenersKnown_ = true;
}

bool PhysicsWorld::WantsStay(uint32_t slot, uint32_t gen) {
    Collider2D* c = Resolve(slot, gen);
    if (!c || !c->gameObject().activeInHierarchy()) return false;
    RefreshListeners(*c);
    for (const auto& l : c->listeners_)
        if (l.trigger && l.life->object && l.trigger->WantsTriggerStay()) return true;
    return false;
}

void PhysicsWorld::DeliverSide(EventKind kind, Pair& pair, bool sideA) {
    Collider2D* self = sideA ? Resolve(pair.slotA, pair.genA) : Resolve(pair.slotB, pair.genB);
    Collider2D* other = sideA ? Resolve(pair.slotB, pair.genB) : Resolve(pair.slotA, pair.genA);
    if (!self || !other) return;
    GameObject& go = self->gameObject();
    if (!go.activeInHierarchy()) return;
    bool& entered = sideA ? pair.enteredA : pair.enteredB;
    if (kind == EventKind::Enter) {
        entered = true;
    } else {
        if (!entered) return;
        if (kind == EventKind::Exit && (go.IsDestroyRequested() || self->IsDestroyRequested())) return;
    }
    RefreshListeners(*self);
    if (self->listeners_.empty()) return;
    uint32_t selfSlot = sideA ? pair.slotA : pair.slotB, selfGen = sideA ? pair.genA : pair.genB;
    uint32_t otherSlot = sideA ? pair.slotB : pair.slotA, otherGen = sideA ? pair.genB : pair.genA;
    // Iterate a copy's worth of indices: a callback adding a component rebuilds the list at the next event.
    auto& list = self->listeners_;
    for (size_t k = 0, n = list.size(); k < n && k < list.size(); ++k) {
        // Each call may destroy or disable either side: check both before the next one.
        if (Resolve(selfSlot, selfGen) != self || Resolve(otherSlot, otherGen) != other) return;
        if (kind != EventKind::Exit && pair.removed) return;
        auto entry = list[k];
        if (!entry.life->object) continue;
        CallListener(kind, pair.trigger, entry.component, entry.trigger, entry.collision, *self, *other);
    }
}

void PhysicsWorld::CallListener(EventKind kind, bool trigger, Component* component, ITriggerListener* t,
                                ICollisionListener* c, Collider2D& self, Collider2D& other) {
    if (trigger ? !t : !c) return;
    TaskOwnerScope scope(component);
    try {
        if (trigger) {
            switch (kind) {
                case EventKind::Enter:
                    t->OnTriggerEnter2D(other);
                    break;
                case EventKind::Stay:
                    t->OnTriggerStay2D(other);
                    break;
                case EventKind::Exit:
                    t->OnTriggerExit2D(other);
                    break;
            }
        } else {
            Collision2D info;
            info.collider = &other;
            info.otherCollider = &self;
            info.rigidbody = other.attachedRigidbody();
            info.gameObject = &other.gameObject();
            info.relativeVelocity = VelocityOf(other) - VelocityOf(self);
            if (kind == EventKind::Enter)
                c->OnCollisionEnter2D(info);
            else if (kind == EventKind::Exit)
                c->OnCollisionExit2D(info);
        }
    } catch (const std::exception& ex) {
        Log::Error("contact callback of '{}' threw: {}", self.gameObject().name(), ex.what());
    } catch (...) {
        Log::Error("contact callback of '{}' threw an unknown exception", self.gameObject().name());
    }
}

void PhysicsWorld::DropContactsOf(Collider2D& c, bool notifySelf) {
    if (c.slot_ == UINT32_MAX || c.pairRefs_.empty()) return;
    uint64_t id = c.GetInstanceID();
    if (dropScratch_.size() <= dropDepth_) dropScratch_.push_back(std::make_unique<DropScratch>());
    DropScratch& scratch = *dropScratch_[dropDepth_];
    struct Depth {
        size_t& depth;
        explicit Depth(size_t& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } depth(dropDepth_);
    auto& exits = scratch.exits;
    exits.clear();
    for (uint32_t idx : c.pairRefs_) {
        if (idx >= pairs_.size()) continue;
        Pair& p = pairs_[idx];
        if (p.removed || (p.idA != id && p.idB != id)) continue;
        p.removed = true;
        bool cIsA = p.idA == id;
        uint32_t oSlot = cIsA ? p.slotB : p.slotA, oGen = cIsA ? p.genB : p.genA;
        uint32_t cGen = cIsA ? p.genA : p.genB;
        Collider2D* partner = Resolve(oSlot, oGen);
        if (!partner) continue;
        if (cIsA ? p.enteredB : p.enteredA)
            exits.push_back({partner, &c, oSlot, oGen, c.slot_, cGen, p.trigger, true});
        if (notifySelf && (cIsA ? p.enteredA : p.enteredB))
            exits.push_back({&c, partner, c.slot_, cGen, oSlot, oGen, p.trigger, false});
    }
    for (size_t e = 0; e < exits.size(); ++e) {
        PendingExit x = exits[e];
        if (Resolve(x.selfSlot, x.selfGen) != x.self || Resolve(x.otherSlot, x.otherGen) != x.other) continue;
        GameObject& go = x.self->gameObject();
        if (!go.activeInHierarchy()) continue;
        if (x.partner && (go.IsDestroyRequested() || x.self->IsDestroyRequested())) continue;
        // A copy of the object's listeners: a callback may add or remove components under us.
        RefreshListeners(*x.self);
        auto& list = scratch.listeners;
        list.assign(x.self->listeners_.begin(), x.self->listeners_.end());
        for (auto& entry : list) {
            if (Resolve(x.selfSlot, x.selfGen) != x.self || Resolve(x.otherSlot, x.otherGen) != x.other) break;
            if (!entry.life->object) continue;
            CallListener(EventKind::Exit, x.trigger, entry.component, entry.trigger, entry.collision, *x.self,
                         *x.other);
        }
    }
}

}  // namespace engine::detail
