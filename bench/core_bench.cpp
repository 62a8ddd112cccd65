// Costs of the engine core per frame: life-cycle dispatch and task resumption.
#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/task/task.h"
#include "engine/time/frame_loop.h"

namespace {

constexpr int kObjects = 10000;
constexpr float kDt = 1.0f / 60;

struct Ticker : engine::Component {
    int ticks = 0;
    void Update() override { ++ticks; }
};

// One frame with 10,000 active objects, each with one trivial Update (goal: <= 0.5 ms).
void BM_FrameWith10kUpdates(benchmark::State& state) {
    engine::ResetEngine();
    for (int i = 0; i < kObjects; ++i) engine::GameObject::Create("ticker").AddComponent<Ticker>();
    engine::Step(kDt);  // Start runs once
    for (auto _ : state) engine::Step(kDt);
    state.SetItemsProcessed(state.iterations() * kObjects);
    engine::ResetEngine();
}
BENCHMARK(BM_FrameWith10kUpdates)->Unit(benchmark::kMicrosecond);

engine::Task<> WaitOnce(int& resumed) {
    co_await engine::Delay(0.001f);
    ++resumed;
}

// The frame in which 10,000 pending delays come due and resume (goal: <= 1 ms for all of them).
void BM_Resume10kDelays(benchmark::State& state) {
    engine::ResetEngine();
    int resumed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < kObjects; ++i) WaitOnce(resumed).Forget();
        state.ResumeTiming();
        engine::Step(kDt);
    }
    if (resumed != kObjects * static_cast<int>(state.iterations())) state.SkipWithError("not every delay resumed");
    state.SetItemsProcessed(state.iterations() * kObjects);
    engine::ResetEngine();
}
BENCHMARK(BM_Resume10kDelays)->Unit(benchmark::kMicrosecond);

// For comparison: a frame that only checks 10,000 delays that are not due yet.
void BM_FrameWith10kPendingDelays(benchmark::State& state) {
    engine::ResetEngine();
    int resumed = 0;
    auto waitLong = [](int& r) -> engine::Task<> {
        co_await engine::Delay(1e9f);
        ++r;
    };
    for (int i = 0; i < kObjects; ++i) waitLong(resumed).Forget();
    for (auto _ : state) engine::Step(kDt);
    state.SetItemsProcessed(state.iterations() * kObjects);
    engine::ResetEngine();
}
BENCHMARK(BM_FrameWith10kPendingDelays)->Unit(benchmark::kMicrosecond);

}  // namespace
