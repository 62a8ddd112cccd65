// One frame of 500 running tweens (the game's tween capacity); the goal is <= 0.1 ms a frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/time/frame_loop.h"
#include "engine/tween/tween.h"
#include "engine/tween/tweens.h"

namespace {

constexpr int kTweens = 500;
constexpr float kDt = 1.0f / 60;

/// 500 float tweens that never end (infinite yoyo), advanced by the tween phase alone.
void BM_Advance500FloatTweens(benchmark::State& state) {
    engine::ResetEngine();
    engine::Tweens::SetCapacity(500, 50);
    std::vector<float> values(kTweens, 0.0f);
    for (float& v : values)
        engine::Tween::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    for (auto _ : state) {
        engine::Tweens::Update(kDt, kDt);
        benchmark::DoNotOptimize(values.data());
    }
    engine::ResetEngine();
}
BENCHMARK(BM_Advance500FloatTweens)->Unit(benchmark::kMicrosecond);

/// 500 world-position tweens on 500 objects, each step writing a Transform.
void BM_Advance500TransformTweens(benchmark::State& state) {
    engine::ResetEngine();
    engine::Tweens::SetCapacity(500, 50);
    for (int i = 0; i < kTweens; ++i) {
        auto& go = engine::GameObject::Create("t");
        engine::Tween::Move(go.transform(), {static_cast<float>(i), 5, 0}, 1.0f)
            .SetEase(engine::Ease::OutQuad)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state) engine::Tweens::Update(kDt, kDt);
    engine::ResetEngine();
}
BENCHMARK(BM_Advance500TransformTweens)->Unit(benchmark::kMicrosecond);

/// The same inside a whole headless frame (500 objects without behaviours), for context.
void BM_Frame500TransformTweens(benchmark::State& state) {
    engine::ResetEngine();
    engine::Tweens::SetCapacity(500, 50);
    for (int i = 0; i < kTweens; ++i) {
        auto& go = engine::GameObject::Create("t");
        engine::Tween::Move(go.transform(), {static_cast<float>(i), 5, 0}, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state) engine::Step(kDt);
    engine::ResetEngine();
}
BENCHMARK(BM_Frame500TransformTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
