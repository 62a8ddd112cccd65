// Battle-sized physics and animation: 300 pawns a side in the 7.2 x 14 field.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"
#include "engine/time/frame_loop.h"

namespace {

constexpr int kPerSide = 300;
constexpr float kHalfWidth = 3.6f, kHalfHeight = 7.0f;

struct Field {
    std::vector<engine::GameObject*> pawns;
    std::vector<engine::Vec2> heading;
};

/// Pawns as the unit templates make them: a dynamic body with damping 6 and no rotation, a solid circle of
/// 0.32 and (optionally) a trigger of the same size.
Field BuildField(bool withTriggers) {
    engine::Log::SetEnabled(false);
    engine::ResetEngine();
    engine::Pcg32 rng(7);
    Field f;
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < kPerSide; ++i) {
            auto& go = engine::GameObject::Create("Pawn");
            float x = (rng.NextFloat01() * 2 - 1) * kHalfWidth;
            float y = rng.NextFloat01() * kHalfHeight * (side == 0 ? -1 : 1);
            go.transform().SetPosition({x, y, 0});
            auto& rb = go.AddComponent<engine::Rigidbody2D>();
            rb.SetLinearDamping(6);
            rb.SetFreezeRotation(true);
            go.AddComponent<engine::CircleCollider2D>().SetRadius(0.32f);
            if (withTriggers) {
                auto& t = go.AddComponent<engine::CircleCollider2D>();
                t.SetRadius(0.32f);
                t.SetIsTrigger(true);
            }
            f.pawns.push_back(&go);
            f.heading.push_back({0, side == 0 ? 1.0f : -1.0f});
        }
    }
    return f;
}

/// What the movers do each fixed step: shift every pawn toward the other side, turning back at the edge.
void MovePawns(Field& f, float dt) {
    for (size_t i = 0; i < f.pawns.size(); ++i) {
        auto& t = f.pawns[i]->transform();
        engine::Vec3 p = t.position();
        if (p.y > kHalfHeight || p.y < -kHalfHeight) f.heading[i].y = -f.heading[i].y;
        t.SetPosition(p + engine::Vec3(f.heading[i] * (1.5f * dt)));
    }
}

void RunStep(benchmark::State& state, bool withTriggers) {
    Field f = BuildField(withTriggers);
    constexpr float dt = 0.02f;
    for (int i = 0; i < 100; ++i) {  // let the crowds meet and settle
        MovePawns(f, dt);
        engine::Physics2D::Simulate(dt);
    }
    for (auto _ : state) {
        state.PauseTiming();
        MovePawns(f, dt);
        state.ResumeTiming();
        engine::Physics2D::Simulate(dt);
    }
    engine::ResetEngine();
}

void BM_PhysicsStep600Pawns(benchmark::State& state) { RunStep(state, false); }
BENCHMARK(BM_PhysicsStep600Pawns)->Unit(benchmark::kMillisecond);

void BM_PhysicsStep600PawnsWithTriggers(benchmark::State& state) { RunStep(state, true); }
BENCHMARK(BM_PhysicsStep600PawnsWithTriggers)->Unit(benchmark::kMillisecond);

/// 600 queries, one around every pawn, at the radius given (in tenths): the target searches use 3 and more.
void BM_OverlapCircleAll600Queries(benchmark::State& state) {
    const float radius = static_cast<float>(state.range(0)) / 10;
    Field f = BuildField(false);
    for (int i = 0; i < 100; ++i) {
        MovePawns(f, 0.02f);
        engine::Physics2D::Simulate(0.02f);
    }
    std::vector<engine::Vec2> centres;
    for (auto* p : f.pawns) centres.push_back(p->transform().position());
    std::vector<engine::Collider2D*> hits;
    hits.reserve(1024);
    size_t found = 0;
    for (auto _ : state) {
        for (auto c : centres) found += engine::Physics2D::OverlapCircleAll(c, radius, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hitsPerQuery"] = static_cast<double>(found) / (state.iterations() * centres.size());
    engine::ResetEngine();
}
BENCHMARK(BM_OverlapCircleAll600Queries)->Arg(15)->Arg(30)->Arg(50)->Unit(benchmark::kMillisecond);

/// The same 600 queries at radius 3 while pooled bullets come and go: one collider switched on or off
/// before every query.
void BM_OverlapCircleAll600QueriesWithChurn(benchmark::State& state) {
    Field f = BuildField(false);
    for (int i = 0; i < 100; ++i) {
        MovePawns(f, 0.02f);
        engine::Physics2D::Simulate(0.02f);
    }
    std::vector<engine::Collider2D*> bullets;
    for (int i = 0; i < 32; ++i) {
        auto& go = engine::GameObject::Create("Bullet");
        go.transform().SetPosition({0, static_cast<float>(i % 8) - 4, 0});
        go.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto& c = go.AddComponent<engine::CircleCollider2D>();
        c.SetRadius(0.1f);
        c.SetIsTrigger(true);
        bullets.push_back(&c);
    }
    std::vector<engine::Vec2> centres;
    for (auto* p : f.pawns) centres.push_back(p->transform().position());
    std::vector<engine::Collider2D*> hits;
    hits.reserve(1024);
    size_t k = 0;
    for (auto _ : state) {
        for (auto c : centres) {
            engine::Collider2D* b = bullets[k++ % bullets.size()];
            b->SetEnabled(!b->enabled());
            engine::Physics2D::OverlapCircleAll(c, 3.0f, hits);
        }
        benchmark::DoNotOptimize(hits.data());
    }
    engine::ResetEngine();
}
BENCHMARK(BM_OverlapCircleAll600QueriesWithChurn)->Unit(benchmark::kMillisecond);

/// Pawn-like animators: a looping 0.5 s attack with a hit and an end event, four sprite frames and a moving
/// child; each object has a receiver for the events.
struct EventSink : engine::Component, engine::AnimationEventReceiver {
    int hits = 0;
    void Awake() override {
        RegisterAnimationEvent("OnAnimationAttack", [this] { ++hits; });
        RegisterAnimationEvent("OnAnimationAttackEnd", [this] { ++hits; });
    }
};

void BM_Animators300Advance(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    engine::ResetEngine();
    auto attack = std::make_shared<engine::AnimationClip>("attack", 0.5f, true);
    attack->AddEvent(0.5f, "OnAnimationAttack").AddEvent(1.0f, "OnAnimationAttackEnd");
    int frameSwaps = 0;
    attack->AddSpriteFrames("Body", {{0, "atk_0"}, {0.125f, "atk_1"}, {0.25f, "atk_2"}, {0.375f, "atk_3"}},
                            [&](engine::GameObject&, const std::string&) { ++frameSwaps; });
    attack->AddLocalPosition("Body", {{0, {0, 0, 0}}, {0.25f, {0.1f, 0, 0}}, {0.5f, {0, 0, 0}}});
    auto idle = std::make_shared<engine::AnimationClip>("idle", 1.0f, true);
    auto ctrl = std::make_shared<engine::AnimatorController>();
    ctrl->AddParameter("isRun", engine::AnimatorParameterType::Bool);
    ctrl->AddParameter("attack", engine::AnimatorParameterType::Trigger);
    ctrl->AddState("idle", idle);
    ctrl->AddState("attack", attack);
    ctrl->AddAnyStateTransition("attack").When("attack").CanTransitionToSelf(false);
    ctrl->AddTransition("attack", "idle").When("isRun", true);
    engine::Pcg32 rng(3);
    for (int i = 0; i < 300; ++i) {
        auto& go = engine::GameObject::Create("Pawn");
        engine::GameObject::Create("Body", &go.transform());
        go.AddComponent<EventSink>();
        auto& anim = go.AddComponent<engine::Animator>();
        anim.SetController(ctrl);
        anim.SetTrigger("attack");
        anim.SetSpeed(0.8f + 0.4f * rng.NextFloat01());  // out of step, as in a fight
    }
    for (auto _ : state) engine::Animator::AdvanceAll(1.0f / 60);
    benchmark::DoNotOptimize(frameSwaps);
    engine::ResetEngine();
}
BENCHMARK(BM_Animators300Advance)->Unit(benchmark::kMicrosecond);

}  // namespace
