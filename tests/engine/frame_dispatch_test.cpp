// Which components a frame phase calls when its own calls switch, add and destroy components as it runs:
// the phase must call, in order of addition, exactly the components that are enabled, active and started
// at the moment it reaches them, across many components (pooled objects switched off and on).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "tests/support/harness.h"

namespace {

struct Actor;
struct Script {
    std::vector<Actor*> live;  // in order of addition
    std::vector<std::string> calls;
    uint64_t nextOrder = 0;
    std::mt19937 rng{12345};
    bool acting = false;  // Update calls do random things to the others
    std::vector<std::string> faults;
};
Script* g_script = nullptr;

// Which of Update and LateUpdate a component gets is chosen by its class (the loop leaves a class out of a
// phase whose empty engine call it keeps).
struct Actor : engine::Component {
    uint64_t order = g_script->nextOrder++;
    bool started = false;
    virtual bool updates() const = 0;
    virtual bool lateUpdates() const = 0;
    bool Due(bool phase) const { return phase && started && isActiveAndEnabled(); }
    void Awake() override {
        auto& l = g_script->live;
        l.insert(std::upper_bound(l.begin(), l.end(), this, [](Actor* a, Actor* b) { return a->order < b->order; }),
                 this);
    }
    void Start() override { started = true; }
    void OnDestroy() override {
        auto& l = g_script->live;
        l.erase(std::remove(l.begin(), l.end(), this), l.end());
    }
    void Act();

protected:
    // Every component the walk passed since the previous call must have been out of this phase.
    void Called(const char* phase);
};

struct UpdateActor : Actor {
    bool updates() const override { return true; }
    bool lateUpdates() const override { return false; }
    void Update() override { Called("U"); }
};

struct LateActor : Actor {
    bool updates() const override { return false; }
    bool lateUpdates() const override { return true; }
    void LateUpdate() override { Called("L"); }
};

struct BothActor : Actor {
    bool updates() const override { return true; }
    bool lateUpdates() const override { return true; }
    void Update() override { Called("U"); }
    void LateUpdate() override { Called("L"); }
};

// The order of the last call in the running phase, or -1 at its start.
int64_t g_lastOrder = -1;

void CheckPassed(int64_t upTo, bool late) {
    for (Actor* a : g_script->live)
        if (static_cast<int64_t>(a->order) > g_lastOrder && static_cast<int64_t>(a->order) < upTo &&
            a->Due(late ? a->lateUpdates() : a->updates()))
            g_script->faults.push_back((late ? "L missed " : "U missed ") + std::to_string(a->order));
}

void Actor::Called(const char* phase) {
    bool late = phase[0] == 'L';
    if (!Due(late ? lateUpdates() : updates())) g_script->faults.push_back(std::string(phase) + " not due " +
                                                                           std::to_string(order));
    if (static_cast<int64_t>(order) <= g_lastOrder)
        g_script->faults.push_back(std::string(phase) + " out of order " + std::to_string(order));
    CheckPassed(static_cast<int64_t>(order), late);
    g_lastOrder = static_cast<int64_t>(order);
    g_script->calls.push_back(std::string(phase) + std::to_string(order));
    if (g_script->acting && !late) Act();
}

void Actor::Act() {
    auto& s = *g_script;
    if (s.live.empty()) return;
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(s.rng); };
    Actor* other = s.live[pick(s.live.size())];
    switch (pick(40)) {
        case 0:
        case 1: other->SetEnabled(!other->enabled()); break;
        case 2:
        case 3: other->gameObject().SetActive(!other->gameObject().activeSelf()); break;
        case 4: engine::Object::DestroyImmediate(other); break;
        case 5: engine::Object::Destroy(other); break;
        case 6: {
            auto& go = other->gameObject();
            switch (pick(3)) {
                case 0: go.AddComponent<UpdateActor>(); break;
                case 1: go.AddComponent<LateActor>(); break;
                default: go.AddComponent<BothActor>(); break;
            }
            break;
        }
        case 7: engine::Object::DestroyImmediate(&other->gameObject()); break;
        default: break;  // nothing this time
    }
}

class FrameDispatchTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_script = &script;
        g_lastOrder = -1;
    }
    void TearDown() override {
        EngineTest::TearDown();
        g_script = nullptr;
    }
    // One frame's phases, each followed by the check of the slots after its last call.
    void Frame() {
        auto& w = engine::World::Get();
        w.RunStart();
        g_lastOrder = -1;
        w.RunUpdate();
        CheckPassed(INT64_MAX, false);
        g_lastOrder = -1;
        w.RunLateUpdate();
        CheckPassed(INT64_MAX, true);
        w.FlushDestroys();
    }
    Script script;
};

// Components of three kinds on objects under a few parents (more than one 64-slot word), switched, added and
// destroyed at random from inside their own updates over many frames.
TEST_F(FrameDispatchTest, APhaseCallsWhatIsDueWhenItGetsThereWhateverItsCallsChange) {
    std::vector<engine::GameObject*> parents;
    for (int p = 0; p < 4; ++p) parents.push_back(&engine::GameObject::Create("parent" + std::to_string(p)));
    for (int i = 0; i < 220; ++i) {
        auto& go = engine::GameObject::Create("o" + std::to_string(i), &parents[i % 4]->transform());
        switch (i % 3) {
            case 0: go.AddComponent<UpdateActor>(); break;
            case 1: go.AddComponent<LateActor>(); break;
            default: go.AddComponent<BothActor>(); break;
        }
        if (i % 5 == 0) go.SetActive(false);  // pooled and off
    }
    script.acting = true;
    for (int frame = 0; frame < 60; ++frame) {
        Frame();
        // Parents switched too, now and then, outside the phases.
        if (frame % 7 == 3) parents[frame % 4]->SetActive(!parents[frame % 4]->activeSelf());
        // Keep the world from dying out.
        for (int i = 0; i < 8; ++i) {
            auto& go = engine::GameObject::Create("n", &parents[i % 4]->transform());
            go.AddComponent<BothActor>();
        }
    }
    EXPECT_THAT(script.faults, ::testing::IsEmpty());
    EXPECT_GT(script.calls.size(), 3000u);  // the walk did run through a busy world
}

// The plain cases, spelled out: a call switching a later component off keeps it out of this phase, one
// switched on after its slot was passed comes next frame, one switched on ahead of the walk comes now.
TEST_F(FrameDispatchTest, SwitchingOthersDuringUpdate) {
    struct Switcher : engine::Component {
        std::vector<engine::Component*> off, on;
        std::string id;
        void Update() override {
            g_script->calls.push_back(id);
            for (auto* c : off) c->SetEnabled(false);
            for (auto* c : on) c->SetEnabled(true);
            off.clear();
            on.clear();
        }
    };
    std::vector<Switcher*> s;
    for (int i = 0; i < 70; ++i) {  // slots 0 and 69 sit in different words
        auto& sw = engine::GameObject::Create("s").AddComponent<Switcher>();
        sw.id = std::to_string(i);
        s.push_back(&sw);
    }
    testsupport::RunFrames(1);  // all started
    s[5]->SetEnabled(false);
    s[68]->SetEnabled(false);
    s[2]->off = {s[3], s[69]};  // later ones, not reached yet
    s[4]->on = {s[5], s[68]};   // started before, switched off, ahead of the walk
    s[66]->on = {s[3]};         // behind the walk
    script.calls.clear();
    engine::World::Get().RunUpdate();
    std::vector<std::string> expected;
    for (int i = 0; i < 70; ++i)
        if (i != 3 && i != 69) expected.push_back(std::to_string(i));
    EXPECT_EQ(script.calls, expected);
    script.calls.clear();
    engine::World::Get().RunUpdate();
    EXPECT_EQ(script.calls.size(), 69u);  // 3 is back, 69 still off
    EXPECT_EQ(script.calls[3], "3");
}

}  // namespace
