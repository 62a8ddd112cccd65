/*
 * Checks the 2D physics layer on top of Box2D: contact callbacks, layer filters, spatial queries,
 * collider shapes, bodies and the separate pass that moves crowd layers. Most tests place a few
 * circles, run whole fixed steps and compare a global log of callbacks, or read positions back
 * from the transforms. Placing, stepping, comparing and clearing the log follow one another,
 * because contacts are found in a step while disabling or destroying ends them at once. Two churn
 * tests change many objects at random and compare the engine with an independently computed
 * answer. The fixture resets the engine around each test, since its world is global.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"

namespace {

using engine::BoxCollider2D;
using engine::CapsuleCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::GameObject;
using engine::Physics2D;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Vec2;
using engine::Vec3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Shared by the recorders and cleared in SetUp. Tests clear it again between phases, so that an
// exact match covers one phase only.
std::vector<std::string> g_log;

/// Writes every contact callback as "self:kind:other".
struct Recorder : engine::Component, engine::ITriggerListener, engine::ICollisionListener {
    // Optional hook run from inside the callback, which lets a test change the world while
    // contacts are being delivered.
    std::function<void(const char* kind, Collider2D& other)> onEvent;
    void Note(const char* kind, Collider2D& other) {
        // Written before the hook runs, because the hook may destroy the very objects whose names
        // are needed here.
        g_log.push_back(gameObject().name() + ":" + kind + ":" + other.gameObject().name());
        if (onEvent) onEvent(kind, other);
    }
    void OnTriggerEnter2D(Collider2D& other) override { Note("enter", other); }
    void OnTriggerStay2D(Collider2D& other) override { Note("stay", other); }
    void OnTriggerExit2D(Collider2D& other) override { Note("exit", other); }
    void OnCollisionEnter2D(const engine::Collision2D& c) override {
        // In a collision report `otherCollider` is the listener's own side and `collider` the
        // partner, so the partner is the one that goes into the log.
        EXPECT_EQ(c.otherCollider->gameObject().GetComponent<Recorder>(), this);
        Note("hit", *c.collider);
    }
    void OnCollisionExit2D(const engine::Collision2D& c) override { Note("part", *c.collider); }
};

/// Steps 1/60 s frames until `n` fixed steps have run.
void RunFixedSteps(int n) {
    // A frame of 1/60 s is shorter than the fixed step, so some frames run no fixed step at all.
    // Waiting until fixedTime moves makes `n` count real physics steps and not frames.
    for (int i = 0; i < n; ++i) {
        double t = engine::Time::fixedTime();
        while (engine::Time::fixedTime() == t) engine::Step(1.0f / 60);
    }
}

// None leaves the collider without a Rigidbody2D, which makes it a static one.
enum class Body { None, Dynamic, Kinematic };

// The default radius of 0.5 makes two such circles overlap when their centres are less than 1
// apart; the distances in the tests rest on that. Each object also gets a Recorder, so both sides
// of a contact show up in the log.
GameObject& MakeCircle(const std::string& name, Vec2 pos, Body body, bool trigger, float radius = 0.5f) {
    auto& go = GameObject::Create(name);
    go.transform().SetPosition(pos);
    // The body goes on before the collider, so the collider belongs to it from the start. The
    // opposite order has a test of its own further down.
    if (body != Body::None) {
        auto& rb = go.AddComponent<Rigidbody2D>();
        rb.SetBodyType(body == Body::Dynamic ? RigidbodyType2D::Dynamic : RigidbodyType2D::Kinematic);
    }
    auto& c = go.AddComponent<CircleCollider2D>();
    c.SetRadius(radius);
    c.SetIsTrigger(trigger);
    go.AddComponent<Recorder>();
    return go;
}

class PhysicsTest : public ::testing::Test {
protected:
    // Layer names, ignored layer pairs and solver settings are global as well as the objects, so
    // both ends of a test reset the engine. Fixtures that add a scene call this first.
    void SetUp() override {
        engine::ResetEngine();
        g_log.clear();
    }
    void TearDown() override { engine::ResetEngine(); }
};

// ------------------------------------------------------------------ trigger sequences

struct PairCase {
    // Becomes part of the generated test name, so it must be unique and made of letters, digits or
    // underscores.
    const char* label;
    Body moverBody;
    bool moverTrigger;
    Body areaBody;
    bool areaTrigger;
};

class TriggerSequence : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

// Runs one overlap through its life: apart, entering, staying, leaving and apart again. Both
// objects must be told the same thing at each stage, whichever of them has the body or the
// trigger.
TEST_P(TriggerSequence, EnterStayExitOnBothSides) {
    const PairCase& pc = GetParam();
    auto& mover = MakeCircle("M", {-3, 0}, pc.moverBody, pc.moverTrigger);
    MakeCircle("A", {0, 0}, pc.areaBody, pc.areaTrigger);
    // The centres are 3 apart and the radii add up to 1, so nothing may be reported yet.
    RunFixedSteps(2);
    EXPECT_THAT(g_log, IsEmpty());

    mover.transform().SetPosition({0.2f, 0, 0});  // moved by code, as movers do
    RunFixedSteps(1);
    EXPECT_THAT(g_log, UnorderedElementsAre("M:enter:A", "A:enter:M"));
    g_log.clear();

    // Two steps of a lasting overlap give one stay a step to each side, four entries in all, and
    // no second enter.
    RunFixedSteps(2);
    EXPECT_THAT(g_log, UnorderedElementsAre("A:stay:M", "M:stay:A", "A:stay:M", "M:stay:A"));
    g_log.clear();

    mover.transform().SetPosition({4, 0, 0});
    RunFixedSteps(1);
    EXPECT_THAT(g_log, UnorderedElementsAre("M:exit:A", "A:exit:M"));
    g_log.clear();
    RunFixedSteps(2);
    EXPECT_THAT(g_log, IsEmpty());
}

// Each pair has at least one trigger and at least one body. The body need not be on the object
// that moves, nor on the trigger, and need not be dynamic.
INSTANTIATE_TEST_SUITE_P(
    Pairs, TriggerSequence,
    ::testing::Values(PairCase{"DynamicIntoStaticTrigger", Body::Dynamic, false, Body::None, true},
                      PairCase{"KinematicTriggerIntoKinematic", Body::Kinematic, true, Body::Kinematic, false},
                      PairCase{"KinematicTriggerPair", Body::Kinematic, true, Body::Kinematic, true},
                      PairCase{"KinematicTriggerIntoStatic", Body::Kinematic, true, Body::None, false},
                      PairCase{"MovedTriggerOverDynamicBody", Body::None, true, Body::Dynamic, false},
                      PairCase{"MovedTriggerOverKinematicBody", Body::None, true, Body::Kinematic, false},
                      PairCase{"DynamicTriggerPair", Body::Dynamic, true, Body::Dynamic, true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PhysicsTest, StaticCollidersWithoutBodiesDoNotReportEachOther) {
    // The circles overlap almost fully and one is a trigger, so the silence can only come from
    // neither having a body.
    MakeCircle("A", {0, 0}, Body::None, true);
    MakeCircle("B", {0.1f, 0}, Body::None, false);
    RunFixedSteps(3);
    EXPECT_THAT(g_log, IsEmpty());
}

TEST_F(PhysicsTest, CollisionEnterAndExitBetweenSolidBodies) {
    // The centres are 0.8 apart with radii adding up to 1, so the pair overlaps from the start and
    // the first step reports the hit.
    auto& a = MakeCircle("A", {-0.4f, 0}, Body::Dynamic, false);
    MakeCircle("B", {0.4f, 0}, Body::Kinematic, false);
    RunFixedSteps(1);
    EXPECT_THAT(g_log, UnorderedElementsAre("A:hit:B", "B:hit:A"));
    g_log.clear();
    // Setting the transform moves the body too. The end of the contact is then reported by the
    // next step, not by this call.
    a.transform().SetPosition({-5, 0, 0});
    RunFixedSteps(1);
    EXPECT_THAT(g_log, UnorderedElementsAre("A:part:B", "B:part:A"));
}

// Box2D makes no contact between two bodies unless one of them is dynamic, so this report cannot
// come from its contact list.
TEST_F(PhysicsTest, CollisionBetweenTwoKinematicBodiesIsReported) {
    MakeCircle("A", {-0.4f, 0}, Body::Kinematic, false);
    MakeCircle("B", {0.4f, 0}, Body::Kinematic, false);
    RunFixedSteps(1);
    EXPECT_THAT(g_log, UnorderedElementsAre("A:hit:B", "B:hit:A"));
}

// ------------------------------------------------------------------ leaving the world

TEST_F(PhysicsTest, DestroyedObjectInsideTheAreaGetsNoExitButTheAreaDoes) {
    auto& pawn = MakeCircle("P", {0, 0}, Body::Dynamic, false);
    MakeCircle("Area", {0.1f, 0}, Body::None, true);
    RunFixedSteps(2);
    g_log.clear();
    engine::Object::Destroy(pawn);
    engine::Step(1.0f / 60);  // destroyed at the end of this frame
    // Looks for the one entry instead of the whole log: this frame may also run a fixed step,
    // whose stay entries would come before the exit.
    EXPECT_THAT(g_log, ::testing::Contains("Area:exit:P"));
    EXPECT_THAT(g_log, ::testing::Not(::testing::Contains(::testing::StartsWith("P:exit"))));
    g_log.clear();
    RunFixedSteps(2);
    EXPECT_THAT(g_log, IsEmpty());
}

TEST_F(PhysicsTest, DisablingAColliderEndsItsContactsAtOnce) {
    auto& a = MakeCircle("A", {0, 0}, Body::Kinematic, true);
    MakeCircle("B", {0.1f, 0}, Body::Dynamic, false);
    RunFixedSteps(1);
    g_log.clear();
    a.GetComponent<CircleCollider2D>()->SetEnabled(false);
    // No step lies between the switch and this check, so the exits are sent from within
    // SetEnabled. The object itself stays active, which is why both sides hear of it.
    EXPECT_THAT(g_log, UnorderedElementsAre("A:exit:B", "B:exit:A"));
    g_log.clear();
    RunFixedSteps(2);
    EXPECT_THAT(g_log, IsEmpty());
    // Enabling sends nothing by itself. The overlap is found again in the next step and counts as
    // a new one, with an enter.
    a.GetComponent<CircleCollider2D>()->SetEnabled(true);
    RunFixedSteps(1);
    EXPECT_THAT(g_log, UnorderedElementsAre("A:enter:B", "B:enter:A"));
}

TEST_F(PhysicsTest, DeactivatedObjectIsNotToldButItsPartnerIs) {
    auto& a = MakeCircle("A", {0, 0}, Body::Dynamic, false);
    MakeCircle("Door", {0.1f, 0}, Body::None, true);
    RunFixedSteps(1);
    g_log.clear();
    // Unlike a disabled collider, an inactive object gets no callback, so the exit goes to the
    // door alone. It too arrives without a step.
    a.SetActive(false);
    EXPECT_THAT(g_log, ElementsAre("Door:exit:A"));
}

TEST_F(PhysicsTest, SimulatedOffEndsContactsAndOnRestoresThem) {
    auto& a = MakeCircle("A", {0, 0}, Body::Dynamic, false);
    MakeCircle("T", {0.1f, 0}, Body::None, true);
    RunFixedSteps(1);
    g_log.clear();
    a.GetComponent<Rigidbody2D>()->SetSimulated(false);
    EXPECT_THAT(g_log, UnorderedElementsAre("A:exit:T", "T:exit:A"));
    // The point lies inside A, which reaches to x = -0.5, but outside T, whose edge is at -0.4. An
    // answer could only be A's collider.
    EXPECT_EQ(Physics2D::OverlapPoint({-0.45f, 0}), nullptr);  // out of the world with its body
    g_log.clear();
    a.GetComponent<Rigidbody2D>()->SetSimulated(true);
    RunFixedSteps(1);
    EXPECT_THAT(g_log, UnorderedElementsAre("A:enter:T", "T:enter:A"));
}

TEST_F(PhysicsTest, CallbackMayDestroyEitherObjectAndCreateColliders) {
    // The bullet waits 3 units off, so that the first enter comes after the hook has been set and
    // not while the scene is being built.
    auto& bullet = MakeCircle("Bullet", {-3, 0}, Body::Kinematic, true);
    // The units' centres are 0.7 apart and their radii add up to 0.6, so they never touch each
    // other. The bullet, radius 0.5 at the origin, covers part of both.
    MakeCircle("U1", {0, -0.35f}, Body::Dynamic, false, 0.3f);
    MakeCircle("U2", {0, 0.35f}, Body::Dynamic, false, 0.3f);
    int made = 0;
    std::string victim;
    bullet.GetComponent<Recorder>()->onEvent = [&](const char* kind, Collider2D& other) {
        // Destroying the victim below sends the bullet an exit while this callback is still
        // running. Without this check the hook would enter itself and destroy things twice.
        if (std::string(kind) != "enter") return;
        // New colliders while contacts are being delivered: the Box2D world must not be locked.
        auto& spark = GameObject::Create("Spark");
        spark.transform().SetPosition({10, 10, 0});
        spark.AddComponent<CircleCollider2D>().SetIsTrigger(true);
        ++made;
        // The name is copied out before the object goes. Which unit is met first is left open, so
        // the expected log is built from it.
        victim = other.gameObject().name();
        // The order decides the log: the victim goes while the bullet is still there to be told,
        // which gives the exit right after the enter.
        engine::Object::DestroyImmediate(other.gameObject());
        engine::Object::DestroyImmediate(bullet);
    };
    bullet.transform().SetPosition({0, 0, 0});  // over both units
    RunFixedSteps(1);
    // The bullet went away inside its first callback: no second enter. Destroying the victim told the bullet at
    // once (the victim itself, going away, is not told); the other unit was never told anything began.
    EXPECT_EQ(made, 1);
    EXPECT_THAT(g_log, ElementsAre("Bullet:enter:" + victim, "Bullet:exit:" + victim));
    EXPECT_EQ(engine::FindObjectByName(victim), nullptr);
    EXPECT_EQ(engine::FindObjectByName("Bullet"), nullptr);
    g_log.clear();
    // Further steps show that no contact of the two destroyed objects is left behind to report
    // later.
    RunFixedSteps(2);
    EXPECT_THAT(g_log, IsEmpty());
}

TEST_F(PhysicsTest, ListenersAddedOrRemovedLaterAreFollowed) {
    auto& a = MakeCircle("A", {0, 0}, Body::Dynamic, false);
    auto& t = GameObject::Create("T");
    t.transform().SetPosition({0.1f, 0, 0});
    t.AddComponent<CircleCollider2D>().SetIsTrigger(true);
    RunFixedSteps(2);  // T has no listener yet
    // The side with a listener is served although its partner has none: an enter from the first
    // step and a stay from the second.
    EXPECT_THAT(g_log, UnorderedElementsAre("A:enter:T", "A:stay:T"));
    g_log.clear();
    // The overlap is already two steps old, so the new listener joins in with a stay and is given
    // no enter for it.
    auto& late = t.AddComponent<Recorder>();
    RunFixedSteps(1);
    EXPECT_THAT(g_log, UnorderedElementsAre("A:stay:T", "T:stay:A"));
    g_log.clear();
    // The circles still overlap. Only the listeners go, and the steps after that must not call the
    // removed ones.
    engine::Object::DestroyImmediate(&late);
    engine::Object::DestroyImmediate(a.GetComponent<Recorder>());
    RunFixedSteps(1);
    EXPECT_THAT(g_log, IsEmpty());
}

TEST_F(PhysicsTest, ATriggerReportsAfterSwitchingToSolidAndBackAndAfterLosingItsBody) {
    auto& t = MakeCircle("T", {0, 0}, Body::Kinematic, true);
    // S has no body, so the pair reports only as long as T keeps its own; the last part of the
    // test relies on this.
    auto& s = MakeCircle("S", {0.2f, 0}, Body::None, false);
    RunFixedSteps(1);
    EXPECT_THAT(g_log, UnorderedElementsAre("T:enter:S", "S:enter:T"));
    auto* c = t.GetComponent<CircleCollider2D>();
    // Switched while the two overlap. S is then taken away and two steps run, so whatever the
    // switch itself reports is over before the log is cleared.
    c->SetIsTrigger(false);
    s.transform().SetPosition({5, 0, 0});
    RunFixedSteps(2);
    g_log.clear();
    s.transform().SetPosition({0.2f, 0, 0});
    RunFixedSteps(1);
    EXPECT_THAT(g_log, UnorderedElementsAre("T:hit:S", "S:hit:T"));  // a solid now
    s.transform().SetPosition({5, 0, 0});
    RunFixedSteps(1);
    c->SetIsTrigger(true);
    s.transform().SetPosition({0.2f, 0, 0});
    // Drops the end of the solid contact, so that the log below holds only what the collider does
    // as a trigger again.
    g_log.clear();
    RunFixedSteps(1);
    EXPECT_THAT(g_log, UnorderedElementsAre("T:enter:S", "S:enter:T"));
    // Without its body the trigger is a static one: a static solid no longer counts, a moving body does.
    engine::Object::DestroyImmediate(t.GetComponent<Rigidbody2D>());
    // Takes S out for one step, so that putting it back is a fresh overlap which would be reported
    // if a static solid still counted.
    s.transform().SetPosition({5, 0, 0});
    RunFixedSteps(1);
    s.transform().SetPosition({0.2f, 0, 0});
    auto& m = MakeCircle("M", {-3, 0}, Body::Dynamic, false);
    g_log.clear();
    RunFixedSteps(1);
    EXPECT_THAT(g_log, IsEmpty());
    // At x = -0.9 the centre is 0.9 from T and 1.1 from S, on either side of the 1.0 at which two
    // circles of radius 0.5 meet.
    m.transform().SetPosition({-0.9f, 0, 0});  // into T, not into S
    RunFixedSteps(1);
    EXPECT_THAT(g_log, UnorderedElementsAre("T:enter:M", "M:enter:T"));
}

TEST_F(PhysicsTest, StaysGoOnlyToListenersThatWantThem) {
    struct Picky : engine::Component, engine::ITriggerListener {
        bool wants = false;
        int stays = 0, enters = 0, exits = 0;
        void OnTriggerEnter2D(Collider2D&) override { ++enters; }
        void OnTriggerStay2D(Collider2D&) override { ++stays; }
        void OnTriggerExit2D(Collider2D&) override { ++exits; }
        // Can change during a contact. The test flips `wants` while the overlap lasts and expects
        // the following steps to go by the new value.
        bool WantsTriggerStay() const override { return wants; }
    };
    auto& area = GameObject::Create("Area");
    area.AddComponent<BoxCollider2D>().SetIsTrigger(true);
    auto& mover = GameObject::Create("Mover");
    mover.AddComponent<Rigidbody2D>();
    mover.AddComponent<CircleCollider2D>().SetRadius(0.2f);
    auto& picky = mover.AddComponent<Picky>();
    RunFixedSteps(3);
    // Three steps of overlap hold one enter and two stays. The enter arrives although stays are
    // declined, so the choice covers stays alone.
    EXPECT_EQ(picky.enters, 1);
    EXPECT_EQ(picky.stays, 0);
    picky.wants = true;
    RunFixedSteps(2);
    EXPECT_EQ(picky.stays, 2);
    picky.wants = false;
    // Leaving is still reported to a listener that declines stays, or it could never tell that the
    // overlap had ended.
    mover.transform().SetPosition({5, 0, 0});
    RunFixedSteps(1);
    EXPECT_EQ(picky.stays, 2);
    EXPECT_EQ(picky.exits, 1);
}

/// Keeps the set of trigger partners it was told about, and notes any enter or exit that does not fit it.
struct InsideSet : engine::Component, engine::ITriggerListener {
    // Keyed by instance ID and not by pointer, so an entry for a destroyed collider can be
    // compared without touching the object.
    std::set<uint64_t> inside;
    int faults = 0;
    // Each callback adds 1 on a mismatch: an enter for a partner already inside, a stay for an
    // unknown one, or an exit that erases nothing. `insert` and `erase` report this themselves.
    void OnTriggerEnter2D(Collider2D& other) override { faults += !inside.insert(other.GetInstanceID()).second; }
    void OnTriggerStay2D(Collider2D& other) override { faults += !inside.count(other.GetInstanceID()); }
    void OnTriggerExit2D(Collider2D& other) override { faults += inside.erase(other.GetInstanceID()) != 1; }
    void OnDisable() override { inside.clear(); }  // an inactive object is told nothing
};

TEST_F(PhysicsTest, RandomChurnKeepsEveryListenerInStepWithTheOverlaps) {
    // A fixed seed makes a failing step number repeat exactly on the next run.
    engine::Pcg32 rng(11);
    auto rand01 = [&] { return rng.NextFloat01(); };
    auto spawn = [&](int i) {
        auto& go = GameObject::Create("O" + std::to_string(i));
        // Thirty circles of radius 0.2 to 0.5 in a 4 by 4 square overlap often, so that each step
        // begins and ends many contacts.
        go.transform().SetPosition({rand01() * 4, rand01() * 4, 0});
        uint32_t kind = rng.Bounded(4);  // dynamic solid, dynamic trigger, kinematic trigger, static trigger
        // Kind 3 gets no body and becomes the static trigger. Kind 0 is the only solid, so most
        // pairs have a trigger in them.
        if (kind < 3) {
            auto& rb = go.AddComponent<Rigidbody2D>();
            rb.SetBodyType(kind == 2 ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
            rb.SetLinearDamping(6);
        }
        auto& c = go.AddComponent<CircleCollider2D>();
        c.SetRadius(0.2f + 0.3f * rand01());
        c.SetIsTrigger(kind != 0);
        go.AddComponent<InsideSet>();
    };
    for (int i = 0; i < 30; ++i) spawn(i);
    int next = 30, checks = 0;
    for (int step = 0; step < 300; ++step) {
        // Includes inactive objects, since otherwise one that was switched off could never be
        // drawn again and switched back on. The list is a snapshot: objects spawned in the loop
        // get their first turn in the next step.
        auto all = engine::World::Get().FindObjectsOfType<InsideSet>(true);
        for (auto* s : all) {
            GameObject& go = s->gameObject();
            // One draw picks at most one change for each object: 20% jump, 3% toggle the collider,
            // 2% toggle the object, 2% are destroyed and replaced, the rest stay as they are.
            float r = rand01();
            if (r < 0.2f) {
                go.transform().SetPosition({rand01() * 4, rand01() * 4, 0});
            } else if (r < 0.23f) {
                auto* c = go.GetComponent<CircleCollider2D>();
                c->SetEnabled(!c->enabled());
            } else if (r < 0.25f) {
                go.SetActive(!go.activeSelf());
            } else if (r < 0.27f) {
                // Destruction waits for the end of the frame, so the pointers still to come in
                // `all` remain valid. Spawning one for each destroyed keeps the number at 30.
                engine::Object::Destroy(go);
                spawn(next++);
            }
        }
        engine::Step(1.0f / 50);  // one fixed step a frame
        for (auto* s : engine::World::Get().FindObjectsOfType<InsideSet>()) {
            // Stops at the first listener whose sequence broke. Carrying on would only repeat the
            // error, as the count never goes down.
            ASSERT_EQ(s->faults, 0) << s->gameObject().name() << " at step " << step;
            auto* self = s->GetComponent<CircleCollider2D>();
            std::set<uint64_t> expected;
            // A collider that is out of the world must have had all its exits, so its expected set
            // stays empty.
            if (self->isInWorld()) {
                // The step may have moved bodies after contacts were found, and the query must see
                // the circles where their transforms are now.
                Physics2D::SyncTransforms();
                // Mirrors the reporting rule: a pair counts when one side is a trigger and one
                // side has a simulated body that is not static. The loop below applies it to each
                // overlap.
                auto moves = [](Collider2D& c) {
                    auto* rb = c.attachedRigidbody();
                    return rb && rb->simulated() && rb->bodyType() != RigidbodyType2D::Static;
                };
                Vec2 centre = self->transform().position();
                // Scale is 1 and there is no offset, so a circle query with the collider's own
                // centre and radius finds just what the collider overlaps.
                for (auto* o : Physics2D::OverlapCircleAll(centre, self->radius()))
                    if (o != self && (o->isTrigger() || self->isTrigger()) && (moves(*o) || moves(*self)))
                        expected.insert(o->GetInstanceID());
            }
            EXPECT_EQ(s->inside, expected) << s->gameObject().name() << " at step " << step;
            ++checks;
        }
    }
    // At most 300 steps times 30 objects gives 9000 checks. The floor makes sure that the loop did
    // not pass by finding hardly anything to check.
    EXPECT_GT(checks, 5000);
}

// ------------------------------------------------------------------ layers

TEST_F(PhysicsTest, LayerNamesMasksAndMatrix) {
    Physics2D::SetLayerName(8, "Unit");
    Physics2D::SetLayerName(9, "Bullet");
    EXPECT_EQ(Physics2D::NameToLayer("Unit"), 8);
    // An unknown name gives -1, and GetMask leaves it out instead of turning it into a bit.
    EXPECT_EQ(Physics2D::NameToLayer("Nope"), -1);
    EXPECT_EQ(Physics2D::LayerToName(9), "Bullet");
    EXPECT_EQ(Physics2D::LayerToName(0), "Default");
    EXPECT_EQ(Physics2D::GetMask({"Unit", "Bullet", "Nope"}), (1u << 8) | (1u << 9));

    auto& a = MakeCircle("A", {0, 0}, Body::Dynamic, false);
    auto& b = MakeCircle("B", {3, 0}, Body::Dynamic, true);
    a.SetLayer(8);
    b.SetLayer(9);
    Physics2D::IgnoreLayerCollision(8, 9);
    // Set as (8, 9) and read as (9, 8): the matrix is symmetric.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
    b.transform().SetPosition({0.1f, 0, 0});
    RunFixedSteps(2);
    EXPECT_THAT(g_log, IsEmpty());
    // Nothing moves after this. The circles were overlapping all along, so lifting the rule alone
    // must start the contact at the next step.
    Physics2D::IgnoreLayerCollision(8, 9, false);
    RunFixedSteps(1);
    EXPECT_THAT(g_log, UnorderedElementsAre("A:enter:B", "B:enter:A"));
}

TEST_F(PhysicsTest, ExcludeLayersAtRunTimeEndsAndRestoresContacts) {
    Physics2D::SetLayerName(8, "Unit");
    auto& knight = MakeCircle("K", {0, 0}, Body::Dynamic, false);
    auto& unit = MakeCircle("U", {0.3f, 0}, Body::Dynamic, false);
    unit.SetLayer(8);
    RunFixedSteps(1);
    EXPECT_THAT(g_log, UnorderedElementsAre("K:hit:U", "U:hit:K"));
    g_log.clear();
    auto* c = knight.GetComponent<CircleCollider2D>();
    c->SetExcludeLayers(Physics2D::GetMask({"Unit"}));
    // Both are put on the same point, as deep an overlap as there can be, so only the new
    // exclusion explains why the contact ends.
    knight.transform().SetPosition({0.3f, 0, 0});
    unit.transform().SetPosition({0.3f, 0, 0});
    RunFixedSteps(1);
    EXPECT_THAT(g_log, UnorderedElementsAre("K:part:U", "U:part:K"));
    g_log.clear();
    // The exclusion is set on the knight alone, and clearing it there is enough for both sides to
    // hit again.
    c->SetExcludeLayers(0);
    RunFixedSteps(1);
    EXPECT_THAT(g_log, UnorderedElementsAre("K:hit:U", "U:hit:K"));
}

struct FilterCase {
    const char* label;
    // Applied to the pair before its first step. `a` is the solid dynamic circle and `b` the
    // static trigger it overlaps.
    std::function<void(Collider2D& a, Collider2D& b)> set;
    bool touch;
};

class FilterBits : public PhysicsTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(FilterBits, DecideWhetherTwoCollidersTouch) {
    auto& a = MakeCircle("A", {0, 0}, Body::Dynamic, false);
    auto& b = MakeCircle("B", {0.1f, 0}, Body::None, true);
    GetParam().set(*a.GetComponent<Collider2D>(), *b.GetComponent<Collider2D>());
    RunFixedSteps(1);
    // A non-empty log is enough here; which side wrote the entry does not matter for the filter.
    EXPECT_EQ(!g_log.empty(), GetParam().touch);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FilterBits,
    ::testing::Values(FilterCase{"Defaults", [](Collider2D&, Collider2D&) {}, true},
                      FilterCase{"MaskOff", [](Collider2D& a, Collider2D&) { a.SetMaskBits(0); }, false},
                      FilterCase{"CategoryOutsideMask",
                                 [](Collider2D& a, Collider2D& b) {
                                     // B leaves the category of its layer for bit 7, and A's mask
                                     // accepts everything except that bit. One refusing side is
                                     // enough to keep the pair apart.
                                     b.SetCategoryBits(1u << 7);
                                     a.SetMaskBits(~(1u << 7));
                                 },
                                 false},
                      FilterCase{"CategoryInsideMask",
                                 [](Collider2D& a, Collider2D& b) {
                                     // The reverse: A accepts bit 7 and nothing else, and B
                                     // carries just that bit. B's own mask is left at its default,
                                     // which accepts A.
                                     b.SetCategoryBits(1u << 7);
                                     a.SetMaskBits(1u << 7);
                                 },
                                 true},
                      FilterCase{"ExcludeTheOthersLayer",
                                 [](Collider2D& a, Collider2D&) { a.SetExcludeLayers(1u << 0); }, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PhysicsTest, QueriesMatchTheCategoryBits) {
    auto& b = MakeCircle("B", {0, 0}, Body::None, true);
    auto* c = b.GetComponent<Collider2D>();
    c->SetCategoryBits(1u << 7);
    EXPECT_EQ(c->categoryBits(), 1u << 7);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, 1u << 7), c);
    // The explicit category replaces the bit of the object's layer instead of joining it, so a
    // query for layer 0 no longer finds the collider.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, 1u << 0), nullptr);
    c->SetCategoryBits(0);  // back to the object's layer
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, 1u << 0), c);
}

TEST_F(PhysicsTest, ObjectLayerChangeIsPickedUpAtTheNextStep) {
    auto& a = MakeCircle("A", {0, 0}, Body::Dynamic, false);
    MakeCircle("T", {0.1f, 0}, Body::None, true);
    // Set while both objects are on layer 0, so the first step still makes the contact. It starts
    // to matter when A moves to layer 3.
    Physics2D::IgnoreLayerCollision(0, 3);
    RunFixedSteps(1);
    g_log.clear();
    a.SetLayer(3);
    RunFixedSteps(1);
    EXPECT_THAT(g_log, UnorderedElementsAre("A:exit:T", "T:exit:A"));
}

TEST_F(PhysicsTest, ASolidContactFollowsEveryLayerChangeOfAStandingBody) {
    // Box2D keeps a contact until the fixtures' filters are refreshed: each change, also after quiet steps,
    // must reach them at the next step.
    auto& a = MakeCircle("A", {0, 0}, Body::Dynamic, false);
    // The circles overlap by 0.01 only. The solver has next to nothing to push apart, so the
    // contact lasts through the quiet steps instead of ending by itself.
    MakeCircle("W", {0.99f, 0}, Body::None, false);
    Physics2D::IgnoreLayerCollision(0, 3);
    RunFixedSteps(1);
    EXPECT_THAT(g_log, UnorderedElementsAre("A:hit:W", "W:hit:A"));
    struct Change {
        int layer;
        std::vector<std::string> log;
    } changes[] = {
        {3, {"A:part:W", "W:part:A"}},
        {0, {"A:hit:W", "W:hit:A"}},
        {3, {"A:part:W", "W:part:A"}},
    };
    // Goes away, back and away again, so a refresh that worked just for the first change would be
    // caught by a later one.
    for (const Change& c : changes) {
        // Quiet steps let the contact settle. Their entries are cleared, so the log holds just the
        // answer to the layer change.
        RunFixedSteps(5);
        g_log.clear();
        a.SetLayer(c.layer);
        RunFixedSteps(1);
        EXPECT_THAT(g_log, ::testing::UnorderedElementsAreArray(c.log)) << "to layer " << c.layer;
    }
}

// ------------------------------------------------------------------ queries

class QueryTest : public PhysicsTest {
protected:
    // The base reset must run first, as it would wipe the layer names and the objects. Own1, Own2
    // and Enemy stand 1 apart around the origin, Far is about 7 away, and the box covers x from -4
    // to -2. The tests run no step, so the queries see these places exactly.
    void SetUp() override {
        PhysicsTest::SetUp();
        Physics2D::SetLayerName(8, "Own");
        Physics2D::SetLayerName(9, "Enemy");
        own1 = &MakeCircle("Own1", {0, 0}, Body::Dynamic, false, 0.32f);
        own2 = &MakeCircle("Own2", {1, 0}, Body::Dynamic, false, 0.32f);
        enemy = &MakeCircle("Enemy", {0, 1}, Body::Dynamic, false, 0.32f);
        far = &MakeCircle("Far", {5, 5}, Body::Dynamic, false, 0.32f);
        own1->SetLayer(8);
        own2->SetLayer(8);
        enemy->SetLayer(9);
        far->SetLayer(8);
        auto& box = GameObject::Create("Box");
        box.transform().SetPosition({-3, 0, 0});
        box.AddComponent<BoxCollider2D>().SetSize({2, 1});
    }
    // Keeps the order of the hits, so a test can match them in order or without it.
    static std::vector<std::string> Names(const std::vector<Collider2D*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs) out.push_back(c->gameObject().name());
        return out;
    }
    GameObject *own1 = nullptr, *own2 = nullptr, *enemy = nullptr, *far = nullptr;
};

TEST_F(QueryTest, OverlapCircleAllHonoursLayerMasks) {
    // The box's near side is 2 from the origin, beyond the radius of 1.5, so the three circles are
    // the whole answer.
    EXPECT_THAT(Names(Physics2D::OverlapCircleAll({0, 0}, 1.5f)), UnorderedElementsAre("Own1", "Own2", "Enemy"));
    EXPECT_THAT(Names(Physics2D::OverlapCircleAll({0, 0}, 1.5f, Physics2D::GetMask({"Own"}))),
                UnorderedElementsAre("Own1", "Own2"));
    EXPECT_THAT(Names(Physics2D::OverlapCircleAll({0, 0}, 1.5f, Physics2D::GetMask({"Enemy"}))), ElementsAre("Enemy"));
    // Centre distance 1 from both: 0.69 + 0.32 reaches them, 0.67 + 0.32 does not.
    EXPECT_THAT(Names(Physics2D::OverlapCircleAll({1, 1}, 0.69f)), UnorderedElementsAre("Own2", "Enemy"));
    // The circles' edges are 0.68 away from this point, which lies between the two radii tried.
    EXPECT_THAT(Physics2D::OverlapCircleAll({1, 1}, 0.67f), IsEmpty());
    EXPECT_THAT(Physics2D::OverlapCircleAll({3, -3}, 1), IsEmpty());
}

TEST_F(QueryTest, ReusedBufferGivesTheSameResults) {
    std::vector<Collider2D*> buf;
    buf.reserve(16);
    // Remembered to show that the queries reuse the reserved memory; a reallocation would change
    // the pointer.
    auto* data = buf.data();
    for (int i = 0; i < 3; ++i) {
        // This overload fills the caller's vector and returns the count. It must replace the old
        // contents: appending would give four names in the second round.
        int n = Physics2D::OverlapCircleAll({0, 0}, 1.5f, buf, Physics2D::GetMask({"Own"}));
        EXPECT_EQ(n, 2);
        EXPECT_THAT(Names(buf), UnorderedElementsAre("Own1", "Own2"));
    }
    EXPECT_EQ(buf.data(), data);
}

TEST_F(QueryTest, OverlapPointAndBox) {
    // The circle ends at x = 0.32, so 0.3 is inside and 0.4 is out.
    EXPECT_EQ(Physics2D::OverlapPoint({0.3f, 0})->gameObject().name(), "Own1");
    EXPECT_EQ(Physics2D::OverlapPoint({0.4f, 0}), nullptr);
    // Close to the box's corner at (-2, 0.5). A circle around the box's centre that only reached
    // its sides would miss it.
    EXPECT_EQ(Physics2D::OverlapPoint({-2.05f, 0.45f})->gameObject().name(), "Box");
    EXPECT_EQ(Physics2D::OverlapPoint({0.3f, 0}, Physics2D::GetMask({"Enemy"})), nullptr);
    // The box covers x from -0.1 to 1.1, enough to reach both circles on the x axis.
    EXPECT_THAT(Names(Physics2D::OverlapBoxAll({0.5f, 0}, {1.2f, 0.2f})), UnorderedElementsAre("Own1", "Own2"));
    // Turned 90 degrees the same box reaches up to the enemy and misses Own2.
    EXPECT_THAT(Names(Physics2D::OverlapBoxAll({0, 0.5f}, {1.2f, 0.2f}, 90)), UnorderedElementsAre("Own1", "Enemy"));
    // The query's lower edge is at 0.525 and the box's top at 0.5, so a gap of 0.025 must count as
    // no overlap.
    EXPECT_EQ(Physics2D::OverlapBox({-3, 0.55f}, {0.2f, 0.05f}), nullptr);  // just above the box: no skin
}

TEST_F(QueryTest, RaycastFindsTheNearestAndAll) {
    auto hit = Physics2D::Raycast({-1, 0}, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), "Own1");
    // From x = -1 to the near edge at -0.32 is 0.68. The normal points back towards the start of
    // the ray.
    EXPECT_NEAR(hit.distance, 0.68f, 1e-4f);
    EXPECT_NEAR(hit.point.x, -0.32f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
    EXPECT_EQ(hit.rigidbody(), own1->GetComponent<Rigidbody2D>());

    auto all = Physics2D::RaycastAll({-1, 0}, {1, 0}, 10);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->gameObject().name(), "Own1");
    EXPECT_EQ(all[1].collider->gameObject().name(), "Own2");
    // The ray ends at x = -0.5, short of the circle's edge at -0.32.
    EXPECT_FALSE(Physics2D::Raycast({-1, 0}, {1, 0}, 0.5f));
    EXPECT_EQ(Physics2D::Raycast({-1, 0}, {1, 0}, 10, Physics2D::GetMask({"Enemy"})).collider, nullptr);
    // Leftwards from the centre it starts inside Own1, then meets the box's right side at x = -2.
    auto left = Physics2D::RaycastAll({0, 0}, {-1, 0}, 10);
    ASSERT_EQ(left.size(), 2u);
    // A ray that starts inside a collider reports it at distance 0 instead of skipping it.
    EXPECT_EQ(left[0].distance, 0);
    EXPECT_EQ(left[0].collider->gameObject().name(), "Own1");
    EXPECT_NEAR(left[1].distance, 2, 1e-4f);
}

TEST_F(QueryTest, ZeroDirectionRayTestsThePoint) {
    // With no direction to follow, only the start point counts: (1.1, 0) is 0.1 from Own2's centre
    // and so inside it.
    auto hit = Physics2D::Raycast({1.1f, 0}, Vec2::zero());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), "Own2");
    EXPECT_FALSE(Physics2D::Raycast({2, 2}, Vec2::zero()));
}

TEST_F(QueryTest, TriggersCanBeLeftOutOfQueries) {
    own2->GetComponent<CircleCollider2D>()->SetIsTrigger(true);
    EXPECT_THAT(Names(Physics2D::OverlapCircleAll({0, 0}, 1.5f)), UnorderedElementsAre("Own1", "Own2", "Enemy"));
    // The trigger is found before this call and left out after it, so the setting reaches the very
    // next query.
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_THAT(Names(Physics2D::OverlapCircleAll({0, 0}, 1.5f)), UnorderedElementsAre("Own1", "Enemy"));
}

TEST_F(QueryTest, DisabledCollidersAreNotFound) {
    own1->GetComponent<CircleCollider2D>()->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    // Switching the whole object off hides its collider from queries just as disabling the
    // collider does for Own1.
    own2->SetActive(false);
    EXPECT_THAT(Names(Physics2D::OverlapCircleAll({0, 0}, 1.5f)), ElementsAre("Enemy"));
}

TEST_F(QueryTest, ChangesBetweenQueriesAreSeenAtOnce) {
    auto* c1 = own1->GetComponent<CircleCollider2D>();
    // The radius of 0.5 reaches Own1 alone, since the next circles begin 0.68 from the origin.
    // Each answer below is therefore about Own1's own state.
    EXPECT_THAT(Names(Physics2D::OverlapCircleAll({0, 0}, 0.5f)), ElementsAre("Own1"));
    c1->SetEnabled(false);
    EXPECT_THAT(Physics2D::OverlapCircleAll({0, 0}, 0.5f), IsEmpty());
    c1->SetEnabled(true);
    EXPECT_THAT(Names(Physics2D::OverlapCircleAll({0, 0}, 0.5f)), ElementsAre("Own1"));
    own1->SetLayer(9);  // the layer counts at once, not only after the next step
    EXPECT_THAT(Names(Physics2D::OverlapCircleAll({0, 0}, 0.5f, Physics2D::GetMask({"Enemy"}))), ElementsAre("Own1"));
    EXPECT_THAT(Physics2D::OverlapCircleAll({0, 0}, 0.5f, Physics2D::GetMask({"Own"})), IsEmpty());
    auto& late = MakeCircle("Late", {40, 40}, Body::None, false);  // far off the grid built so far
    EXPECT_THAT(Names(Physics2D::OverlapCircleAll({40, 40}, 0.1f)), ElementsAre("Late"));
    // The pointer is gone from the world at once; a query that still listed it would hand out a
    // destroyed collider.
    engine::Object::DestroyImmediate(&late);
    EXPECT_THAT(Physics2D::OverlapCircleAll({40, 40}, 0.1f), IsEmpty());
}

TEST_F(PhysicsTest, QueriesAgreeWithEveryColliderUnderChurn) {
    // Many small changes between queries patch the grid, a burst of them rebuilds it; both must answer like
    // a test of every collider.
    engine::Pcg32 rng(5);
    auto rand01 = [&] { return rng.NextFloat01(); };
    std::vector<CircleCollider2D*> all;
    for (int i = 0; i < 200; ++i) {
        auto& go = GameObject::Create("C" + std::to_string(i));
        // Mostly a crowd, a few far away so the grid's cells must grow.
        float spread = i % 50 == 0 ? 300.0f : 12.0f;
        go.transform().SetPosition({(rand01() - 0.5f) * spread, (rand01() - 0.5f) * spread, 0});
        auto& c = go.AddComponent<CircleCollider2D>();
        c.SetRadius(0.1f + 0.5f * rand01());
        c.SetIsTrigger(rand01() < 0.3f);
        all.push_back(&c);
    }
    std::vector<Collider2D*> hits;
    int checked = 0;
    for (int round = 0; round < 300; ++round) {
        // Every tenth round makes 60 changes, the others 0 to 3, so that both ways of keeping the
        // grid up to date get used.
        int changes = round % 10 == 0 ? 60 : static_cast<int>(rng.Bounded(4));
        for (int k = 0; k < changes; ++k) {
            CircleCollider2D* c = all[rng.Bounded(static_cast<uint32_t>(all.size()))];
            // Half of the changes toggle a collider and half resize it, also while it is disabled;
            // the new radius must then show once it comes back.
            if (rand01() < 0.5f)
                c->SetEnabled(!c->enabled());
            else
                c->SetRadius(0.1f + 0.5f * rand01());
        }
        Vec2 p{(rand01() - 0.5f) * 14, (rand01() - 0.5f) * 14};
        float r = 0.5f + 5 * rand01();
        // The same vector serves all rounds, so leftovers from an earlier answer would show up as
        // extra hits.
        Physics2D::OverlapCircleAll(p, r, hits);
        std::set<Collider2D*> got(hits.begin(), hits.end()), expected;
        for (CircleCollider2D* c : all) {
            if (!c->isInWorld()) continue;
            engine::Rect b = c->bounds();
            // A circle's bounds are as wide as its diameter. Two circles overlap when their
            // centres are no further apart than the sum of the radii, compared here as squares to
            // avoid the root.
            float rr = b.width / 2 + r;
            if ((b.center() - p).sqrMagnitude() <= rr * rr) expected.insert(c);
        }
        ASSERT_EQ(got, expected) << "round " << round;
        // The set has already dropped repeats, so a longer vector means that one collider came
        // back twice, for instance from two cells of the grid.
        ASSERT_EQ(got.size(), hits.size()) << "a collider was reported twice";
        checked += static_cast<int>(hits.size());
    }
    // Guards against a run in which both answers were empty and agreed about nothing.
    EXPECT_GT(checked, 1000);
}

// ------------------------------------------------------------------ shapes and scale

TEST_F(PhysicsTest, CollidersFollowTheLossyScaleAndOffset) {
    auto& parent = GameObject::Create("Parent");
    parent.transform().SetLocalScale({2, 2, 1});
    auto& pawn = GameObject::Create("Pawn", &parent.transform());
    pawn.transform().SetLocalScale({-1, 1, 1});  // facing left
    auto& c = pawn.AddComponent<CircleCollider2D>();
    c.SetRadius(0.32f);
    // The parent's scale of 2 makes the radius 0.64, so 0.6 is inside and 0.7 is not. The negative
    // x scale must not make the radius negative.
    EXPECT_EQ(Physics2D::OverlapPoint({0.6f, 0}), &c);
    EXPECT_EQ(Physics2D::OverlapPoint({0.7f, 0}), nullptr);
    c.SetOffset({0.5f, 0});  // mirrored by the negative x scale, doubled by the parent
    // The centre is at 0.5 * -1 * 2 = -1, so the circle covers -1.64 to -0.36.
    EXPECT_EQ(Physics2D::OverlapPoint({-1.5f, 0}), &c);
    EXPECT_EQ(Physics2D::OverlapPoint({0.6f, 0}), nullptr);
    parent.transform().SetLocalScale({1, 1, 1});
    // Brings the changed scale into the physics world without a step. The centre is now at -0.5
    // and the radius 0.32, covering -0.82 to -0.18.
    Physics2D::SyncTransforms();
    EXPECT_EQ(Physics2D::OverlapPoint({-0.75f, 0}), &c);
    EXPECT_EQ(Physics2D::OverlapPoint({-1.5f, 0}), nullptr);
}

TEST_F(PhysicsTest, CapsuleCoversItsEndsAndSides) {
    auto& go = GameObject::Create("Knight");
    auto& cap = go.AddComponent<CapsuleCollider2D>();
    // The ends are half circles of radius 0.25 around (0, 0.5) and (0, -0.5), so the capsule
    // reaches 0.75 up and 0.25 to the side.
    cap.SetSize({0.5f, 1.5f});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0.74f}), &cap);
    EXPECT_EQ(Physics2D::OverlapPoint({0.24f, 0}), &cap);
    // Both offsets from the upper end's centre are 0.24, which makes 0.34 in all, more than the
    // radius of 0.25. A plain box would contain this point.
    EXPECT_EQ(Physics2D::OverlapPoint({0.24f, 0.74f}), nullptr);             // the rounded corner
    EXPECT_THAT(Physics2D::OverlapCircleAll({0, 0}, 2), ElementsAre(&cap));  // once, though made of three shapes
    cap.SetDirection(engine::CapsuleDirection2D::Horizontal);
    cap.SetSize({1.5f, 0.5f});
    EXPECT_EQ(Physics2D::OverlapPoint({0.74f, 0}), &cap);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0.74f}), nullptr);
}

TEST_F(PhysicsTest, ATriggerMeetsACapsuleWhereItsShapeIs) {
    // A capsule 0.5 wide and 1.5 tall: radius 0.25 about a segment from y -0.5 to 0.5; the trigger's radius 0.2.
    struct Case {
        const char* label;
        float turn;
        Vec2 trigger;
        bool touches;
    };
    // Contact needs a distance to the segment below 0.25 + 0.2 = 0.45, so above the top the limit
    // is 0.5 + 0.45 = 0.95. At the corners the offsets (0.3, 0.3) make 0.42 and (0.33, 0.33) make
    // 0.47, one on each side of it.
    const Case cases[] = {
        {"over its top", 0, {0, 0.94f}, true},
        {"just above its top", 0, {0, 0.96f}, false},
        {"at its side", 0, {0.44f, 0.3f}, true},
        {"just off its side", 0, {0.46f, -0.3f}, false},
        {"at its rounded corner", 0, {0.3f, -0.8f}, true},
        {"just off its rounded corner", 0, {0.33f, 0.83f}, false},
        {"turned on its side, at its end", 90, {0.94f, 0}, true},
        {"turned on its side, above it", 90, {0, 0.5f}, false},
    };
    for (const Case& c : cases) {
        // A reset for each case, since the fixture only resets between tests and the last case's
        // capsule would still be there.
        engine::ResetEngine();
        g_log.clear();
        auto& knight = GameObject::Create("K");
        knight.transform().SetRotation(c.turn);
        knight.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
        knight.AddComponent<CapsuleCollider2D>().SetSize({0.5f, 1.5f});
        MakeCircle("T", c.trigger, Body::Kinematic, true, 0.2f);
        RunFixedSteps(1);
        // Counts the trigger's own entry; K has no Recorder, so it writes none.
        EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "T:enter:K"), c.touches ? 1 : 0) << c.label;
    }
}

// ------------------------------------------------------------------ bodies

TEST_F(PhysicsTest, OverlappingPawnsArePushedApartAndTransformsFollow) {
    std::vector<GameObject*> pawns;
    for (int i = 0; i < 2; ++i) {
        // The centres start 0.1 apart while the radii add up to 0.64. The bound of 0.6 below
        // leaves room for the small overlap that Box2D's solver tolerates.
        auto& go = MakeCircle("P" + std::to_string(i), {i * 0.1f, 0}, Body::Dynamic, false, 0.32f);
        auto* rb = go.GetComponent<Rigidbody2D>();
        rb->SetLinearDamping(6);
        rb->SetFreezeRotation(true);
        pawns.push_back(&go);
    }
    RunFixedSteps(60);
    float gap = Vec3::Distance(pawns[0]->transform().position(), pawns[1]->transform().position());
    EXPECT_GT(gap, 0.6f);
    EXPECT_EQ(pawns[0]->transform().rotation(), 0);
    // Compared exactly: the transform is a copy of the body's position, not a second calculation
    // of it.
    EXPECT_EQ(Vec2(pawns[0]->transform().position()), pawns[0]->GetComponent<Rigidbody2D>()->position());
}

TEST_F(PhysicsTest, ImpulseUsesTheSetMassAndDampingSlowsIt) {
    auto& go = MakeCircle("K", {0, 0}, Body::Dynamic, false);
    auto* rb = go.GetComponent<Rigidbody2D>();
    rb->AddForce({4.5f, 0}, engine::ForceMode2D::Impulse);
    // An impulse changes the velocity within the call, before any step. With the default mass of 1
    // the change equals the impulse.
    EXPECT_FLOAT_EQ(rb->velocity().x, 4.5f);
    rb->SetDrag(0.5f);
    RunFixedSteps(10);
    EXPECT_LT(rb->velocity().x, 4.5f);
    EXPECT_GT(go.transform().position().x, 0.5f);
    rb->SetMass(2);
    // Clears what is left of the first push, so the reading below is the second impulse alone: 4.5
    // / 2 = 2.25.
    rb->SetVelocity({});
    rb->AddForce({4.5f, 0}, engine::ForceMode2D::Impulse);
    EXPECT_FLOAT_EQ(rb->velocity().x, 2.25f);
}

TEST_F(PhysicsTest, MovePositionArrivesAfterOneStepAndKeepsVelocity) {
    auto& go = MakeCircle("B", {0, 0}, Body::Kinematic, true);
    auto* rb = go.GetComponent<Rigidbody2D>();
    rb->MovePosition({0.1f, 0.05f});
    // The call only sets a target; the object moves in the next fixed step.
    EXPECT_EQ(go.transform().position().x, 0);
    RunFixedSteps(1);
    EXPECT_NEAR(go.transform().position().x, 0.1f, 1e-5f);
    EXPECT_NEAR(go.transform().position().y, 0.05f, 1e-5f);
    // The body gets there by a sweep, and the speed which that takes must not stay behind as its
    // velocity.
    EXPECT_EQ(rb->velocity(), Vec2{});
    auto& d = MakeCircle("D", {5, 5}, Body::Dynamic, false);
    auto* drb = d.GetComponent<Rigidbody2D>();
    drb->SetLinearDamping(6);
    drb->SetVelocity({0, 3});
    drb->MovePosition({5.2f, 5});
    RunFixedSteps(1);
    EXPECT_NEAR(d.transform().position().x, 5.2f, 1e-4f);
    // The body has an upward velocity of 3, yet y does not change: during the step the sweep takes
    // the place of the body's own motion.
    EXPECT_NEAR(d.transform().position().y, 5, 1e-4f);
    // Its own velocity comes back damped, as a step without the sweep would have left it.
    EXPECT_NEAR(drb->velocity().y, 3 / (1 + 6 * engine::Time::fixedDeltaTime()), 1e-4f);
}

TEST_F(PhysicsTest, CrowdCirclesArePushedApartByMassWithoutContactsOfTheirOwn) {
    Physics2D::SetLayerName(8, "Unit");
    Physics2D::SetCrowdLayers(1u << 8);
    // Damping and a frozen rotation leave the pushing apart as the only lasting motion, so the
    // masses alone decide how far each circle goes.
    auto pawn = [](const char* name, Vec2 at, float mass, int layer) -> GameObject& {
        auto& go = MakeCircle(name, at, Body::Dynamic, false, 0.32f);
        go.SetLayer(layer);
        auto* rb = go.GetComponent<Rigidbody2D>();
        rb->SetLinearDamping(6);
        rb->SetFreezeRotation(true);
        rb->SetMass(mass);
        return go;
    };
    auto& light = pawn("Light", {0, 0}, 1, 8);
    // The pair overlaps by 0.64 - 0.2 = 0.44. Shared out by mass 1 against 3, the light one gives
    // way by about 0.33 and the heavy one by 0.11.
    auto& heavy = pawn("Heavy", {0.2f, 0}, 3, 8);
    // Off the crowd's layer a circle still meets the crowd in Box2D, with its callbacks.
    pawn("Crowd", {5, 0}, 1, 8);
    pawn("Other", {5.3f, 0}, 1, 0);
    RunFixedSteps(60);
    Vec3 l = light.transform().position(), h = heavy.transform().position();
    EXPECT_GT(h.x - l.x, 0.63f);
    EXPECT_NEAR(-l.x / (h.x - 0.2f), 3.0f, 0.1f) << "the lighter one moves three times as far";
    EXPECT_NEAR(l.y, 0, 1e-5f);
    // Light and Heavy overlapped as well but do not appear: circles within the crowd layers push
    // each other without sending callbacks.
    EXPECT_THAT(g_log, UnorderedElementsAre("Crowd:hit:Other", "Other:hit:Crowd"));
    engine::ResetEngine();
    EXPECT_EQ(Physics2D::crowdLayers(), 0u);
}

TEST_F(PhysicsTest, ACrowdDrivenIntoAWallNeitherPassesItNorPilesUp) {
    Physics2D::SetLayerName(8, "Unit");
    Physics2D::SetCrowdLayers(1u << 8);
    constexpr float kR = 0.32f, kFace = 2.0f;
    auto& wall = GameObject::Create("Wall");
    // The wall is 1 wide, so setting its centre half a unit further puts its left side exactly at
    // kFace.
    wall.transform().SetPosition({kFace + 0.5f, 0, 0});
    wall.AddComponent<BoxCollider2D>().SetSize({1, 20});
    std::vector<Rigidbody2D*> crowd;
    for (int i = 0; i < 36; ++i) {
        // Six rows of six, 0.5 apart. That is less than the 0.64 two circles need, so the crowd
        // starts out overlapping and has to spread while it is driven on.
        auto& go = MakeCircle("P" + std::to_string(i), {-2.0f + (i % 6) * 0.5f, -1.5f + (i / 6) * 0.5f}, Body::Dynamic,
                              false, kR);
        go.SetLayer(8);
        auto* rb = go.GetComponent<Rigidbody2D>();
        rb->SetLinearDamping(6);
        rb->SetFreezeRotation(true);
        crowd.push_back(rb);
    }
    // As the battle's movers drive them: each step a little further toward the wall and each other.
    for (int step = 0; step < 150; ++step) {
        for (size_t i = 0; i < crowd.size(); ++i) {
            Vec2 p = crowd[i]->position();
            // Moves 1.5 units a second to the right with a slight pull towards y = 0. It starts
            // from the place where the last step really left the body, so a blocked circle does
            // not run up a lead.
            Vec2 to = p + Vec2{1.5f, -0.01f * p.y} * engine::Time::fixedDeltaTime();
            crowd[i]->MovePosition(to);
        }
        RunFixedSteps(1);
    }
    float deepest = -1e9f, closest = 1e9f;
    for (size_t i = 0; i < crowd.size(); ++i) {
        Vec3 p = crowd[i]->transform().position();
        // The circle's right edge minus the wall's side: above 0 is the depth it has sunk in,
        // below 0 the gap that is left. The largest over the crowd counts.
        deepest = std::max(deepest, p.x + kR - kFace);
        // Starting at i + 1 takes each pair once and never compares a circle with itself.
        for (size_t j = i + 1; j < crowd.size(); ++j)
            closest = std::min(closest, Vec3::Distance(p, crowd[j]->transform().position()));
    }
    EXPECT_LT(deepest, 0.05f) << "a circle sank into the wall";
    // Pressed this hard, Box2D's own soft contacts let circles sink into each other about as far.
    EXPECT_GT(closest, 2 * kR * 0.55f) << "two circles of the crowd sink into each other";
}

// A crowd circle is moved by the crowd pass, not Box2D: on its own it must move as the same circle off the
// crowd's layer does in Box2D (forces, impulses, damping, a sweep, a wall in the way).
TEST_F(PhysicsTest, ACrowdCircleMovesAsBox2DMovesTheSameCircle) {
    Physics2D::SetLayerName(8, "Unit");
    Physics2D::SetCrowdLayers(1u << 8);
    auto& wall = GameObject::Create("Wall");
    wall.transform().SetPosition({3.5f, 0, 0});
    wall.AddComponent<BoxCollider2D>().SetSize({1, 40});
    struct Twin {
        Rigidbody2D* crowd;
        Rigidbody2D* box2d;
    };
    std::vector<Twin> twins;
    for (int i = 0; i < 3; ++i) {
        Twin t{};
        // Layer 8 makes the twin handled by the crowd pass and layer 0 the one left to Box2D.
        // Apart from the layer and the shift of 10 along y they are set up alike.
        for (int layer : {8, 0}) {
            // Far apart along y, so each meets only the wall.
            auto& go = MakeCircle((layer ? "C" : "B") + std::to_string(i), {0, (layer ? 0.0f : 10.0f) + 3.0f * i},
                                  Body::Dynamic, false, 0.32f);
            go.SetLayer(layer);
            auto* rb = go.GetComponent<Rigidbody2D>();
            // The first pair runs undamped so its speed has to carry it to the wall; the other two
            // are driven in every step.
            rb->SetLinearDamping(i == 0 ? 0 : 6);
            rb->SetFreezeRotation(true);
            rb->SetMass(1.5f);
            (layer ? t.crowd : t.box2d) = rb;
        }
        twins.push_back(t);
    }
    const float dt = engine::Time::fixedDeltaTime();
    for (int step = 0; step < 90; ++step) {
        for (Twin& t : twins)
            for (Rigidbody2D* rb : {t.crowd, t.box2d}) {
                if (rb == twins[0].crowd || rb == twins[0].box2d) {
                    // Given once, in the first step. From there the pair must keep its speed and
                    // slide along the wall without any further push.
                    if (step == 0) rb->SetVelocity({2, 0.5f});  // undamped, into the wall at a slant
                } else if (rb == twins[1].crowd || rb == twins[1].box2d) {
                    // Twenty steps of force and then an impulse in each step, so the same pair
                    // covers both ways of adding speed.
                    if (step < 20)
                        rb->AddForce({9, 1});
                    else
                        rb->AddForce({0.6f, 0.1f}, engine::ForceMode2D::Impulse);
                } else {
                    rb->MovePosition(rb->position() + Vec2{2.5f * dt, 0});  // swept as the battle's movers do
                }
            }
        RunFixedSteps(1);
        for (size_t i = 0; i < twins.size(); ++i) {
            // Takes away the shift along y, so the two positions can be compared directly.
            Vec2 c = twins[i].crowd->position(), b = twins[i].box2d->position() - Vec2{0, 10};
            // Box2D's contact is soft: a circle driven on into the wall sinks a few hundredths into it, where
            // the crowd's stays at the face (and slides along it a little differently).
            bool free = b.x < 2.6f;
            if (free) ASSERT_NEAR(c.x, b.x, 0.02f) << "twin " << i << " step " << step;
            ASSERT_NEAR(c.y, b.y, free ? 0.02f : 0.06f) << "twin " << i << " step " << step;
            ASSERT_LT(c.x, 3.0f - 0.32f + 0.01f) << "twin " << i << " went into the wall";
            // Only asked in the last step, by which time each of the three ways of moving must
            // have brought its circle to the wall.
            if (step == 89) EXPECT_GT(c.x, 3.0f - 0.32f - 0.01f) << "twin " << i << " did not reach the wall";
        }
    }
    // Both reached the wall and tell of it; circles on two layers the filters keep apart are never told.
    EXPECT_THAT(g_log, ::testing::IsSupersetOf({"C0:hit:Wall", "B0:hit:Wall", "C2:hit:Wall", "B2:hit:Wall"}));
}

TEST_F(PhysicsTest, ACrowdCircleShovesADynamicBodyInItsWayByMass) {
    Physics2D::SetLayerName(8, "Unit");
    Physics2D::SetCrowdLayers(1u << 8);
    auto& pawn = MakeCircle("P", {0, 0}, Body::Dynamic, false, 0.32f);
    pawn.SetLayer(8);
    auto* rb = pawn.GetComponent<Rigidbody2D>();
    rb->SetLinearDamping(6);
    rb->SetFreezeRotation(true);
    auto& box = GameObject::Create("Box");
    // The box's left side is at 0.4 and the pawn's edge at 0.32, so the push begins after a gap of
    // 0.08.
    box.transform().SetPosition({0.9f, 0, 0});
    auto& boxBody = box.AddComponent<Rigidbody2D>();
    boxBody.SetLinearDamping(6);
    boxBody.SetFreezeRotation(true);
    boxBody.SetMass(3);
    // The box stays on the default layer. It is an ordinary Box2D body, and the crowd pass has to
    // hand the push over to it.
    box.AddComponent<BoxCollider2D>().SetSize({1, 1});
    box.AddComponent<Recorder>();
    const float dt = engine::Time::fixedDeltaTime();
    for (int step = 0; step < 60; ++step) {
        rb->MovePosition(rb->position() + Vec2{1.5f * dt, 0});
        RunFixedSteps(1);
    }
    // From the pawn's right edge to the box's left side: negative when the pawn has sunk in,
    // positive when the box has run ahead.
    float gap = box.transform().position().x - 0.5f - (pawn.transform().position().x + 0.32f);
    // The pawn asks for 1.5 units a second over 60 steps, so the box has to travel with it for
    // most of the way.
    EXPECT_GT(box.transform().position().x, 1.5f) << "the box was not pushed along";
    EXPECT_GT(gap, -0.05f) << "the pawn went into the box";
    EXPECT_LT(gap, 0.05f) << "the pawn did not stay against the box";
    EXPECT_NEAR(box.transform().position().y, 0, 1e-3f);
    EXPECT_THAT(g_log, ::testing::IsSupersetOf({"P:hit:Box", "Box:hit:P"}));
}

/// A knight's body: an upright capsule (`half` of its segment above and below the centre, radius 0.32) on a
/// damped body that never turns, with a trigger circle to find whom it runs into.
GameObject& MakeCapsule(const std::string& name, Vec2 at, float half, int layer) {
    auto& go = GameObject::Create(name);
    go.transform().SetPosition(at);
    go.SetLayer(layer);
    auto& rb = go.AddComponent<Rigidbody2D>();
    rb.SetLinearDamping(6);
    rb.SetFreezeRotation(true);
    // The width of 0.64 gives the radius of 0.32, and the rest of the height is the segment. With
    // `half` 0.18 the capsule is 1 unit tall.
    go.AddComponent<CapsuleCollider2D>().SetSize({0.64f, 0.64f + 2 * half});
    // A second collider on the same body. Being a separate one, it keeps sensing units when the
    // capsule is told to exclude their layer.
    auto& sense = go.AddComponent<CircleCollider2D>();
    sense.SetRadius(0.32f);
    sense.SetIsTrigger(true);
    go.AddComponent<Recorder>();
    return go;
}

/// How far apart an upright capsule's segment (middle `c`, `half` up and down) and a point are.
float SegmentDistance(Vec3 c, float half, Vec3 p) {
    float dy = p.y - c.y;
    // Takes off the part of dy that runs along the segment. With `half` 0.18 a dy of 0.5 leaves
    // 0.32, and a dy of 0.1 leaves 0, as that point is beside the segment.
    dy = dy > half ? dy - half : dy < -half ? dy + half : 0;
    return std::sqrt((p.x - c.x) * (p.x - c.x) + dy * dy);
}

TEST_F(PhysicsTest, AnUprightCapsuleInTheCrowdMeetsCirclesAlongItsSegment) {
    constexpr float kHalf = 0.18f, kR = 0.32f;
    struct Case {
        const char* label;
        Vec2 circle;  // from the capsule's centre
        bool touches;
    };
    // Touching ends at 2 * 0.32 = 0.64 from the segment. The corner case is 0.71 from the
    // capsule's centre but only 0.59 from its upper end, so it overlaps where a circle in the
    // middle would not.
    const Case cases[] = {
        {"above, on its segment's top end", {0, 2 * kR + kHalf - 0.1f}, true},
        {"below, on its segment's bottom end", {0.05f, -(2 * kR + kHalf - 0.1f)}, true},
        {"beside the segment", {2 * kR - 0.05f, 0.1f}, true},
        {"off a corner, where two circles would not touch", {0.5f, 0.5f}, true},
        {"above, clear of it", {0, 2 * kR + kHalf + 0.05f}, false},
    };
    for (const Case& c : cases) {
        engine::ResetEngine();
        Physics2D::SetLayerName(8, "Unit");
        Physics2D::SetCrowdLayers(1u << 8);
        auto& capsule = MakeCapsule("K", {0, 0}, kHalf, 8);
        auto& pawn = MakeCircle("P", c.circle, Body::Dynamic, false, kR);
        pawn.SetLayer(8);
        pawn.GetComponent<Rigidbody2D>()->SetLinearDamping(6);
        pawn.GetComponent<Rigidbody2D>()->SetFreezeRotation(true);
        // Leaves time to push the pair fully apart. The clear case goes through the same steps and
        // must come out exactly where it began.
        RunFixedSteps(40);
        Vec3 k = capsule.transform().position(), p = pawn.transform().position();
        EXPECT_GT(SegmentDistance(k, kHalf, p), 2 * kR - 0.01f) << c.label << ": still overlapping";
        if (c.touches) {
            EXPECT_LT(SegmentDistance(k, kHalf, p), 2 * kR + 0.01f) << c.label << ": pushed too far";
            // Equal masses: each moves as far as the other, the opposite way.
            EXPECT_GT(k.magnitude(), 0.01f) << c.label;
            // The pawn started at c.circle, so c.circle - p is how far it went, turned around;
            // with equal masses the capsule must have gone just that far from the origin.
            EXPECT_NEAR(k.x, c.circle.x - p.x, 1e-4f) << c.label;
            EXPECT_NEAR(k.y, c.circle.y - p.y, 1e-4f) << c.label;
        } else {
            EXPECT_EQ(k, Vec3{}) << c.label;
            EXPECT_EQ(p, (Vec3{c.circle.x, c.circle.y, 0})) << c.label;
        }
    }
}

// A charge: the capsule stops touching units for a while, so it runs through a line of them (its trigger
// telling of each once) and on into the room's walls, which still stop it at its segment's ends.
TEST_F(PhysicsTest, ACapsuleExcludingTheCrowdsLayerPassesThroughItButNotThroughWalls) {
    constexpr float kHalf = 0.18f, kR = 0.32f, kFace = 3;
    struct Case {
        const char* label;
        Vec2 direction;
    };
    const Case cases[] = {
        {"right", {1, 0}}, {"left", {-1, 0}}, {"up", {0, 1}}, {"down", {0, -1}}, {"into a corner", {0.7071f, 0.7071f}},
    };
    for (const Case& c : cases) {
        engine::ResetEngine();
        g_log.clear();
        Physics2D::SetLayerName(8, "Unit");
        Physics2D::SetCrowdLayers(1u << 8);
        // A room whose walls' inner faces lie kFace from the middle.
        for (Vec2 side : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}}) {
            auto& wall = GameObject::Create("Wall");
            // Half the wall's thickness is added to kFace, which puts the inner side at 3 from the
            // middle.
            wall.transform().SetPosition(side * (kFace + 0.5f));
            wall.AddComponent<BoxCollider2D>().SetSize(side.x != 0 ? Vec2{1, 10} : Vec2{10, 1});
        }
        auto& knight = MakeCapsule("K", {0, 0}, kHalf, 8);
        std::vector<GameObject*> line;
        for (int i = 0; i < 3; ++i) {
            // The pawns stand 0.9, 1.6 and 2.3 out. They are 0.7 apart, more than the 0.64 at
            // which they would touch, and the last one ends at 2.62, short of the wall.
            auto& pawn = MakeCircle("P" + std::to_string(i), c.direction * (0.9f + 0.7f * i), Body::Dynamic, false, kR);
            pawn.SetLayer(8);
            pawn.GetComponent<Rigidbody2D>()->SetLinearDamping(6);
            line.push_back(&pawn);
        }
        // One step with the usual filter first. The nearest pawn is 0.9 away and the capsule
        // reaches 0.82 at most, so nothing is pushed before the charge.
        RunFixedSteps(1);
        auto* rb = knight.GetComponent<Rigidbody2D>();
        // Set on the capsule only. The trigger circle keeps its filter, which is how the enters
        // below can still arrive.
        knight.GetComponent<CapsuleCollider2D>()->SetExcludeLayers(1u << 8);
        // The usual damping of 6 would use up the push of 9 after about 1.5 units, well before the
        // wall.
        rb->SetLinearDamping(0.5f);
        rb->AddForce(c.direction * 9, engine::ForceMode2D::Impulse);
        float reachX = 0, reachY = 0;
        for (int step = 0; step < 90; ++step) {
            RunFixedSteps(1);
            Vec3 k = knight.transform().position();
            // Records the furthest edge over the whole run, so sinking in for a single step counts
            // too. Along y the segment's half length comes on top of the radius.
            reachX = std::max(reachX, std::fabs(k.x) + kR);
            reachY = std::max(reachY, std::fabs(k.y) + kHalf + kR);
        }
        EXPECT_LT(reachX, kFace + 0.01f) << c.label << ": into a side wall";
        EXPECT_LT(reachY, kFace + 0.01f) << c.label << ": into the floor or the ceiling";
        // The larger of the two is taken because a straight charge reaches its wall along one axis
        // only.
        EXPECT_GT(std::max(reachX, reachY), kFace - 0.02f) << c.label << ": the charge did not reach the wall";
        for (size_t i = 0; i < line.size(); ++i) {
            std::string name = line[i]->name();
            // Exactly one enter for each pawn: a second would mean that the overlap was lost and
            // found again on the way through.
            EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "K:enter:" + name), 1) << c.label << ", " << name;
            Vec3 p = line[i]->transform().position();
            EXPECT_EQ((Vec2{p.x, p.y}), c.direction * (0.9f + 0.7f * i)) << c.label << ": " << name << " was pushed";
        }
        // Nor did the two bodies ever touch.
        EXPECT_EQ(std::count_if(g_log.begin(), g_log.end(),
                                [](const std::string& s) {
                                    // The letter P occurs in the pawns' names but not in K or
                                    // Wall, so hits on the walls are not counted.
                                    return s.find(":hit:") != std::string::npos && s.find('P') != std::string::npos;
                                }),
                  0)
            << c.label;
    }
}

TEST_F(PhysicsTest, AnUprightCapsuleStopsAtATurnedWall) {
    constexpr float kHalf = 0.18f, kR = 0.32f;
    Physics2D::SetLayerName(8, "Unit");
    Physics2D::SetCrowdLayers(1u << 8);
    const Vec2 wallAt{0, 2}, wallHalf{2, 0.5f};
    const float turn = 30 * engine::Mathf::Deg2Rad;
    auto& wall = GameObject::Create("Wall");
    wall.transform().SetPosition(wallAt);
    wall.transform().SetRotation(30);
    wall.AddComponent<BoxCollider2D>().SetSize(wallHalf * 2);
    auto& knight = MakeCapsule("K", {0.3f, 0}, kHalf, 8);
    auto* rb = knight.GetComponent<Rigidbody2D>();
    // Undamped, so the knight keeps its speed up to the wall and goes on sliding along the slope.
    rb->SetLinearDamping(0);
    rb->SetVelocity({0, 4});
    // How far the capsule's segment is from the turned box (0 inside it).
    auto gap = [&](Vec3 c) {
        float nearest = 1e9f;
        // Takes nine points along the segment from bottom to top, 0.045 apart, and keeps the
        // nearest.
        for (int i = 0; i <= 8; ++i) {
            Vec2 p{c.x - wallAt.x, c.y - kHalf + i * kHalf / 4 - wallAt.y};
            // Turns the point back by the wall's 30 degrees, so that in these axes the box stands
            // upright around the origin.
            float lx = std::cos(turn) * p.x + std::sin(turn) * p.y, ly = -std::sin(turn) * p.x + std::cos(turn) * p.y;
            // What sticks out beyond the half size on each axis. Inside the box both are 0, and so
            // is the distance.
            float ox = std::max(std::fabs(lx) - wallHalf.x, 0.0f), oy = std::max(std::fabs(ly) - wallHalf.y, 0.0f);
            nearest = std::min(nearest, std::sqrt(ox * ox + oy * oy));
        }
        return nearest;
    };
    float closest = 1e9f;
    for (int step = 0; step < 60; ++step) {
        RunFixedSteps(1);
        // The smallest distance of the whole run is kept, since the end position alone would hide
        // a dip into the wall on impact.
        closest = std::min(closest, gap(knight.transform().position()));
    }
    EXPECT_GT(closest, kR - 0.02f) << "the capsule went into the wall";
    EXPECT_LT(gap(knight.transform().position()), kR + 0.02f) << "the capsule did not stay against the wall";
    EXPECT_THAT(g_log, ::testing::Contains("K:hit:Wall"));
}

// Kinematic bodies move by their velocities whether or not Box2D has a dynamic body to step.
TEST_F(PhysicsTest, AKinematicBodyMovesByItsVelocityWithOrWithoutDynamicBodies) {
    for (bool dynamicToo : {false, true}) {
        engine::ResetEngine();
        Physics2D::SetLayerName(8, "Unit");
        Physics2D::SetCrowdLayers(1u << 8);
        auto& pawn = MakeCircle("P", {0, 5}, Body::Dynamic, false, 0.32f);
        pawn.SetLayer(8);  // held by the crowd pass, out of Box2D
        // The pawn on the crowd layer is not stepped by Box2D. Without this circle there is no
        // dynamic body there at all, and the shot must move just the same.
        if (dynamicToo) MakeCircle("D", {0, -5}, Body::Dynamic, false);
        auto& shot = MakeCircle("S", {0, 0}, Body::Kinematic, true, 0.2f);
        auto* rb = shot.GetComponent<Rigidbody2D>();
        rb->SetVelocity({3, -1});
        rb->SetAngularVelocity(90);
        RunFixedSteps(25);
        // With a fixed step of 0.02 s this is 0.5 s: the shot goes 1.5 to the right and 0.5 down,
        // and turns 45 degrees.
        float t = 25 * engine::Time::fixedDeltaTime();
        EXPECT_NEAR(shot.transform().position().x, 3 * t, 1e-4f) << dynamicToo;
        EXPECT_NEAR(shot.transform().position().y, -t, 1e-4f) << dynamicToo;
        EXPECT_NEAR(shot.transform().rotation(), 90 * t, 1e-2f) << dynamicToo;
        EXPECT_EQ(rb->velocity(), (Vec2{3, -1})) << dynamicToo;
        // The far step's limit holds too: at most two units a step.
        rb->SetVelocity({1000, 0});
        RunFixedSteps(1);
        // At 1000 units a second one step would cover 20 units; the limit cuts that to 2 from
        // where the first part ended.
        EXPECT_NEAR(shot.transform().position().x, 3 * t + 2, 1e-3f) << dynamicToo;
    }
}

TEST_F(PhysicsTest, RigidbodyAddedAfterTheColliderTakesItOver) {
    auto& go = GameObject::Create("Late");
    auto& c = go.AddComponent<CircleCollider2D>();
    EXPECT_EQ(c.attachedRigidbody(), nullptr);
    auto& rb = go.AddComponent<Rigidbody2D>();
    // The collider is taken over while the body is being added, without waiting for a step.
    EXPECT_EQ(c.attachedRigidbody(), &rb);
    // A collider without a Rigidbody2D counts as a body as well, so 1 shows that the one it had
    // before was given up and not kept beside the new one.
    EXPECT_EQ(Physics2D::bodyCount(), 1);
    engine::Object::DestroyImmediate(&rb);
    EXPECT_EQ(c.attachedRigidbody(), nullptr);
    // Losing the rigidbody leaves the collider in the world as a static one that queries still
    // find.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), &c);
}

TEST_F(PhysicsTest, SolverPassesAreASettingThatAResetRestores) {
    // Values below 1 are raised to 1, zero and negative ones alike.
    Physics2D::SetSolverIterations(0, -2);  // at least one pass of each
    EXPECT_EQ(Physics2D::velocityIterations(), 1);
    EXPECT_EQ(Physics2D::positionIterations(), 1);
    Physics2D::SetSolverIterations(4, 2);
    auto& a = MakeCircle("A", {0, 0}, Body::Dynamic, false, 0.3f);
    auto& b = MakeCircle("B", {0.2f, 0}, Body::Dynamic, false, 0.3f);
    RunFixedSteps(30);  // fewer passes still push overlapping bodies apart
    // The radii add up to 0.6 and the pair starts 0.2 apart, so the lower number of passes may
    // leave up to 0.1 of overlap.
    EXPECT_GT(b.transform().position().x - a.transform().position().x, 0.5f);
    engine::ResetEngine();
    EXPECT_EQ(Physics2D::velocityIterations(), 8);
    EXPECT_EQ(Physics2D::positionIterations(), 3);
}

TEST_F(PhysicsTest, ResetClearsTheWorld) {
    // Layer names and the ignore matrix are set up along with the objects, so the checks after the
    // reset cover the settings as well as the scene.
    Physics2D::SetLayerName(8, "Unit");
    Physics2D::IgnoreLayerCollision(0, 8);
    MakeCircle("A", {0, 0}, Body::Dynamic, false);
    MakeCircle("B", {1, 0}, Body::None, true);
    // A has a Rigidbody2D and B has none, yet both count: each collider here sits on a body of its
    // own.
    EXPECT_EQ(Physics2D::bodyCount(), 2);
    engine::ResetEngine();
    EXPECT_EQ(Physics2D::bodyCount(), 0);
    EXPECT_EQ(Physics2D::colliderCount(), 0);
    EXPECT_EQ(Physics2D::NameToLayer("Unit"), -1);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(0, 8));
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

TEST_F(PhysicsTest, AResetSceneReplaysItsContactsInTheSameOrderWhateverTheLastSceneFreed) {
    // The same scene must play the same after a reset, however the scene before it ended.
    auto play = [] {
        g_log.clear();
        // The area's radius of 3 covers all six movers, which also overlap each other. One step
        // thus yields many contacts whose order could vary.
        MakeCircle("Area", {0, 0}, Body::None, true, 3.0f);
        for (int i = 0; i < 6; ++i) MakeCircle("Mover" + std::to_string(i), {0.05f * i, 0}, Body::Dynamic, false, 0.3f);
        // The first step gives the enters and hits, the second the stays, so the order of both
        // kinds is compared.
        RunFixedSteps(2);
        return g_log;
    };
    std::vector<std::string> fresh = play();
    ASSERT_FALSE(fresh.empty());
    engine::ResetEngine();
    // A scene whose colliders go away in an order of their own before the next reset.
    std::vector<GameObject*> made;
    for (int i = 0; i < 10; ++i) made.push_back(&MakeCircle("Old" + std::to_string(i), {5.0f + i, 5}, Body::None, true));
    // Neither the order of creation nor its reverse, so anything that hands freed places out again
    // would be left in a mixed-up state for the next scene.
    for (int i : {3, 7, 1, 9, 0, 5, 2, 8, 6, 4}) engine::Object::DestroyImmediate(made[static_cast<size_t>(i)]);
    engine::ResetEngine();
    // Compares the logs entry by entry, order included, unlike the unordered matches used for
    // contacts elsewhere.
    EXPECT_EQ(play(), fresh);
}

}  // namespace
