#include "engine/physics/physics_world.h"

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
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

int ClampLayer(int layer) { return layer >= 0 && layer < 32 ? layer : 0; }

bool KeyLess(uint64_t a1, uint64_t b1, uint64_t a2, uint64_t b2) { return a1 < a2 || (a1 == a2 && b1 < b2); }

bool Same(const b2Vec2& a, const b2Vec2& b) { return a.x == b.x && a.y == b.y; }

Vec2 VelocityOf(const Collider2D& c) {
    Rigidbody2D* rb = c.attachedRigidbody();
    return rb ? rb->velocity() : Vec2{};
}
}  // namespace

// ------------------------------------------------------------------ set-up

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

PhysicsWorld::PhysicsWorld() { Reset(); }

void PhysicsWorld::Reset() {
    // Every object is gone by now (the world is reset first); cut what might still point at old bodies.
    for (auto& rec : bodies_) {
        for (Collider2D* c : rec->colliders) {
            c->fixtures_.clear();
            c->record_ = nullptr;
        }
        if (rec->rb) rec->rb->record_ = nullptr;
    }
    bodies_.clear();
    holders_.clear();
    world_ = std::make_unique<b2World>(b2Vec2(0, 0));
    world_->SetContactFilter(&filter_);
    // No sleeping: Box2D never wakes a sleeping body for a sensor, so a resting pawn would miss a trigger
    // moved over it (the card area, a door), and battle bodies are all moving anyway.
    world_->SetAllowSleeping(false);
    touching_.clear();
    scratch_.clear();
    exited_.clear();
    events_.clear();
    stepping_ = delivering_ = false;
    for (auto& name : layerNames) name.clear();
    layerNames[0] = "Default";
    layerMasks.fill(0xFFFFFFFFu);
    queriesHitTriggers = true;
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

bool PhysicsWorld::Filter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    Collider2D* ca = ColliderOf(a);
    Collider2D* cb = ColliderOf(b);
    if (!ca || !cb) return b2ContactFilter::ShouldCollide(a, b);
    return PhysicsWorld::Get().ShouldCollide(*ca, *cb);
}

void PhysicsWorld::RefilterAll() {
    for (auto& rec : bodies_)
        for (Collider2D* c : rec->colliders) c->Refilter();
}

// ------------------------------------------------------------------ stepping

void PhysicsWorld::SyncTransforms() {
    for (size_t i = 0; i < bodies_.size(); ++i) {
        BodyRecord& r = *bodies_[i];
        Transform& t = r.go->transform();
        bool moved = !r.synced || t.version() != r.syncedVersion;
        if (moved || !r.colliders.empty()) {
            Vec3 scale = moved ? t.lossyScale() : Vec3{};
            int layer = r.go->layer();
            for (size_t k = 0; k < r.colliders.size(); ++k) {
                Collider2D* c = r.colliders[k];
                if (moved && !(c->builtScale_ == scale))
                    c->CreateFixtures();
                else if (c->builtLayer_ != layer)
                    c->Refilter();
            }
        }
        if (moved) PushTransform(r);
    }
}

void PhysicsWorld::PreStep(float dt) {
    SyncTransforms();
    for (auto& rec : bodies_) {
        Rigidbody2D* rb = rec->rb;
        if (!rb || !rb->moveQueued_) continue;
        rb->moveQueued_ = false;
        b2Body* body = rec->body;
        if (!body->IsEnabled()) continue;
        b2Vec2 delta = ToB2(rb->moveTarget_) - body->GetPosition();
        // Damping is applied to the velocity before it moves the body: ask for a little more so it arrives.
        float boost = body->GetType() == b2_dynamicBody ? 1 + dt * body->GetLinearDamping() : 1;
        rb->velocityBeforeMove_ = FromB2(body->GetLinearVelocity());
        rb->moveActive_ = true;
        body->SetLinearVelocity((boost / dt) * delta);
        body->SetAwake(true);
    }
}

void PhysicsWorld::PostStep() {
    for (auto& rec : bodies_) {
        Rigidbody2D* rb = rec->rb;
        if (!rb) continue;
        b2Body* body = rec->body;
        if (rb->moveActive_) {
            rb->moveActive_ = false;
            body->SetLinearVelocity(ToB2(rb->velocityBeforeMove_));
        }
        if (!body->IsEnabled() || body->GetType() == b2_staticBody) continue;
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
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    stepping_ = false;
    PostStep();
    GatherContacts();
    Diff();
    Deliver();
}

// ------------------------------------------------------------------ contacts

void PhysicsWorld::AddPair(Collider2D* a, Collider2D* b, bool trigger) {
    if (!a || !b || a == b || a->slot_ == UINT32_MAX || b->slot_ == UINT32_MAX) return;
    if (a->GetInstanceID() > b->GetInstanceID()) std::swap(a, b);
    Pair p;
    p.idA = a->GetInstanceID();
    p.idB = b->GetInstanceID();
    p.slotA = a->slot_;
    p.slotB = b->slot_;
    p.genA = slots_[a->slot_].generation;
    p.genB = slots_[b->slot_].generation;
    p.trigger = trigger;
    scratch_.push_back(p);
}

void PhysicsWorld::GatherContacts() {
    scratch_.clear();
    for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        AddPair(ColliderOf(fa), ColliderOf(fb), fa->IsSensor() || fb->IsSensor());
    }
    EmulateMissingPairs();
    std::sort(scratch_.begin(), scratch_.end(),
              [](const Pair& x, const Pair& y) { return KeyLess(x.idA, x.idB, y.idA, y.idB); });
    // A collider made of several shapes can touch another through more than one of them.
    scratch_.erase(std::unique(scratch_.begin(), scratch_.end(),
                               [](const Pair& x, const Pair& y) { return x.idA == y.idA && x.idB == y.idB; }),
                   scratch_.end());
}

void PhysicsWorld::EmulateMissingPairs() {
    // Box2D only makes contacts when a dynamic body takes part. A kinematic body meeting another kinematic
    // one or a static collider (a bullet and a door, two bullets) is found here by overlap tests.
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
            if (b2TestOverlap(self->GetShape(), 0, other->GetShape(), 0, selfBody->GetTransform(),
                              otherBody->GetTransform()))
                world->AddPair(selfCollider, oc, self->IsSensor() || other->IsSensor());
            return true;
        }
    };
    Query q;
    q.world = this;
    for (auto& rec : bodies_) {
        if (!rec->rb) continue;
        b2Body* body = rec->body;
        if (body->GetType() != b2_kinematicBody || !body->IsEnabled()) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            q.self = f;
            q.selfCollider = ColliderOf(f);
            if (!q.selfCollider) continue;
            world_->QueryAABB(&q, f->GetAABB(0));
        }
    }
}

void PhysicsWorld::Diff() {
    exited_.clear();
    events_.clear();
    const std::vector<Pair>& prev = touching_;
    std::vector<Pair>& cur = scratch_;
    size_t i = 0, j = 0;
    while (i < prev.size() || j < cur.size()) {
        bool takePrev = j == cur.size() ||
                        (i < prev.size() && KeyLess(prev[i].idA, prev[i].idB, cur[j].idA, cur[j].idB));
        if (takePrev) {
            if (!prev[i].removed) {
                events_.push_back({EventKind::Exit, static_cast<uint32_t>(exited_.size())});
                exited_.push_back(prev[i]);
            }
            ++i;
            continue;
        }
        bool same = i < prev.size() && prev[i].idA == cur[j].idA && prev[i].idB == cur[j].idB;
        if (same && !prev[i].removed) {
            cur[j].enteredA = prev[i].enteredA;
            cur[j].enteredB = prev[i].enteredB;
            if (cur[j].trigger) events_.push_back({EventKind::Stay, static_cast<uint32_t>(j)});
        } else {
            events_.push_back({EventKind::Enter, static_cast<uint32_t>(j)});
        }
        if (same) ++i;
        ++j;
    }
    std::swap(touching_, scratch_);
}

void PhysicsWorld::Deliver() {
    if (events_.empty()) return;
    delivering_ = true;
    ++deliveryStamp_;
    for (size_t e = 0; e < events_.size(); ++e) {
        Event ev = events_[e];
        if (ev.kind == EventKind::Exit) {
            Pair& p = exited_[ev.index];
            if (p.removed) continue;
            p.removed = true;  // told now; a collider leaving the world meanwhile must not tell it again
            DeliverSide(EventKind::Exit, p, true);
            DeliverSide(EventKind::Exit, p, false);
            continue;
        }
        Pair& p = touching_[ev.index];
        if (p.removed) continue;
        DeliverSide(ev.kind, p, true);
        if (!p.removed) DeliverSide(ev.kind, p, false);
    }
    exited_.clear();
    events_.clear();
    delivering_ = false;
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
    // The listener list is cached on the collider for this batch; a nested exit builds its own.
    if (self->listenerStamp_ != deliveryStamp_) {
        self->listeners_.clear();
        for (Component* comp : go.GetAllComponents()) {
            auto* t = dynamic_cast<ITriggerListener*>(comp);
            auto* c = dynamic_cast<ICollisionListener*>(comp);
            if (t || c) self->listeners_.push_back({comp->lifeToken(), comp, t, c});
        }
        self->listenerStamp_ = deliveryStamp_;
    }
    uint32_t selfSlot = sideA ? pair.slotA : pair.slotB, selfGen = sideA ? pair.genA : pair.genB;
    uint32_t otherSlot = sideA ? pair.slotB : pair.slotA, otherGen = sideA ? pair.genB : pair.genA;
    auto& list = self->listeners_;
    for (size_t k = 0; k < list.size(); ++k) {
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
                case EventKind::Enter: t->OnTriggerEnter2D(other); break;
                case EventKind::Stay: t->OnTriggerStay2D(other); break;
                case EventKind::Exit: t->OnTriggerExit2D(other); break;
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
    if (c.slot_ == UINT32_MAX) return;
    uint64_t id = c.GetInstanceID();
    struct PendingExit {
        Collider2D* self;
        Collider2D* other;
        uint32_t selfSlot, selfGen, otherSlot, otherGen;
        bool trigger;
        bool partner;  // the exit goes to the other collider of the pair, not to `c`
    };
    std::vector<PendingExit> exits;
    auto scan = [&](std::vector<Pair>& pairs) {
        for (auto& p : pairs) {
            if (p.removed || (p.idA != id && p.idB != id)) continue;
            p.removed = true;
            bool cIsA = p.idA == id;
            uint32_t oSlot = cIsA ? p.slotB : p.slotA, oGen = cIsA ? p.genB : p.genA;
            uint32_t cGen = cIsA ? p.genA : p.genB;
            Collider2D* partner = Resolve(oSlot, oGen);
            if (!partner) continue;
            if (cIsA ? p.enteredB : p.enteredA) exits.push_back({partner, &c, oSlot, oGen, c.slot_, cGen, p.trigger, true});
            if (notifySelf && (cIsA ? p.enteredA : p.enteredB))
                exits.push_back({&c, partner, c.slot_, cGen, oSlot, oGen, p.trigger, false});
        }
    };
    scan(touching_);
    scan(exited_);
    for (auto& x : exits) {
        if (Resolve(x.selfSlot, x.selfGen) != x.self || Resolve(x.otherSlot, x.otherGen) != x.other) continue;
        GameObject& go = x.self->gameObject();
        if (!go.activeInHierarchy()) continue;
        if (x.partner && (go.IsDestroyRequested() || x.self->IsDestroyRequested())) continue;
        std::vector<Collider2D::Listener> list;
        for (Component* comp : go.GetAllComponents()) {
            auto* t = dynamic_cast<ITriggerListener*>(comp);
            auto* cl = dynamic_cast<ICollisionListener*>(comp);
            if (t || cl) list.push_back({comp->lifeToken(), comp, t, cl});
        }
        for (auto& entry : list) {
            if (Resolve(x.selfSlot, x.selfGen) != x.self || Resolve(x.otherSlot, x.otherGen) != x.other) break;
            if (!entry.life->object) continue;
            CallListener(EventKind::Exit, x.trigger, entry.component, entry.trigger, entry.collision, *x.self,
                         *x.other);
        }
    }
}

}  // namespace engine::detail
