// Costs of the object pools and the formation formulas.
#include <benchmark/benchmark.h>

#include "core/data/game_data.h"
#include "core/rules/growth_formula.h"
#include "core/pools/pool.h"
#include "core/pools/pool_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/task/task.h"
#include "engine/time/frame_loop.h"

namespace {

constexpr int kPairs = 10000;

engine::Template CoinTemplate() {
    return engine::Template{"Coin", [](engine::GameObject& root) { root.SetName("Coin"); }};
}

// 10,000 get/release pairs on one pool (after the first, every get reuses the idle object).
void BM_Pool10kGetRelease(benchmark::State& state) {
    engine::ResetEngine();
    auto& holder = engine::GameObject::Create("CoinPool");
    auto& pool = holder.AddComponent<Pool>();
    auto templ = CoinTemplate();
    pool.PoolInit(&templ, 200, &holder.transform(), Pool::PoolRelease::Nomel, {});
    for (auto _ : state) {
        for (int i = 0; i < kPairs; ++i) pool.Release(pool.Get());
    }
    state.SetItemsProcessed(state.iterations() * kPairs);
    engine::ResetEngine();
}
BENCHMARK(BM_Pool10kGetRelease)->Unit(benchmark::kMicrosecond);

// The same through the named pools of the manager, as the map and the effects use them.
void BM_PoolManager10kGetRelease(benchmark::State& state) {
    engine::ResetEngine();
    auto& services = engine::GameObject::Create("Services");
    auto& manager = services.AddComponent<PoolManager>();
    manager.Init();
    auto templ = CoinTemplate();
    for (auto _ : state) {
        for (int i = 0; i < kPairs; ++i) manager.Release("coins", manager.GetObject("coins", &templ));
    }
    state.SetItemsProcessed(state.iterations() * kPairs);
    engine::ResetEngine();
}
BENCHMARK(BM_PoolManager10kGetRelease)->Unit(benchmark::kMicrosecond);

// The formation buffs of a full 4 x 3 grid of the shipped units: every kind of buff target and three bonds.
void BM_BuffArgsDataFullFormation(benchmark::State& state) {
    engine::ResetEngine();
    engine::RunSync(GameData::LoadUnitCSV());
    engine::RunSync(GameData::LoadBuffCSV());
    const char* units[kFormationRows][kFormationColumns] = {
        {"footman", "bowman", "acolyte"},
        {"spearman", "paladin", "crossbowman"},
        {"elf_archer", "night_elf", "elf_druid"},
        {"goblin_bomber", "goblin_raider", "merfolk_guard"},
    };
    GrowthFormula::FormationArray grid;
    for (int r = 0; r < kFormationRows; ++r)
        for (int c = 0; c < kFormationColumns; ++c) grid[r][c] = std::string(units[r][c]);
    for (auto _ : state) {
        auto buffs = GrowthFormula::GetBuffArgsData(grid, nullptr);
        benchmark::DoNotOptimize(buffs);
    }
    engine::ResetEngine();
}
BENCHMARK(BM_BuffArgsDataFullFormation)->Unit(benchmark::kMicrosecond);

}  // namespace
