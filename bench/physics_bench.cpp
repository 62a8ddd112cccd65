// Battle-sized physics and animation: 300 pawns a side in the 7.2 x 14 field.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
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

void BM_OverlapCircleAll600Queries(benchmark::State& state) {
    Field f = BuildField(false);
    for (int i = 0; i < 100; ++i) {
        MovePawns(f, 0.02f);
        engine::Physics2D::Simulate(0.02f);
    }
    std::vector<engine::Vec2> centres;
    for (auto* p : f.pawns) centres.push_back(p->transform().position());
    std::vector<engine::Collider2D*> hits;
    hits.reserve(256);
    size_t found = 0;
    for (auto _ : state) {
        for (auto c : centres) found += engine::Physics2D::OverlapCircleAll(c, 1.5f, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hitsPerQuery"] = static_cast<double>(found) / (state.iterations() * centres.size());
    engine::ResetEngine();
}
BENCHMARK(BM_OverlapCircleAll600Queries)->Unit(benchmark::kMillisecond);

}  // namespace
