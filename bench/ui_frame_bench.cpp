// Headless frames of UI screens (no drawing back end, as tests, simulations and `game --headless` run):
// what a frame costs when nothing changes, and when one text changes each frame. Each reports the heap
// allocations and the layout trees laid out per frame. Goal: the game's static home screen (after its
// start-up: header, footer, the lobby page) costs at most 50 us a frame and allocates nothing.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/ui_screen.h"
#include "engine/core/game_object.h"
#include "engine/render/graphics.h"
#include "engine/time/frame_loop.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/text.h"
#include "engine/core/world.h"
#include "engine/core/scene.h"
#include "engine/platform/paths.h"
#include "engine/platform/prefs.h"
#include "startup/game_scene.h"
#include "startup/startup_report.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

constexpr float kDt = 1.0f / 60;

void Report(benchmark::State& state, uint64_t allocsBefore, uint64_t treesBefore) {
    double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(bench::AllocationCount() - allocsBefore) / frames;
    state.counters["trees_laid_out_per_frame"] =
        static_cast<double>(engine::LayoutRebuilder::treesLaidOut() - treesBefore) / frames;
}

void BM_UiStaticScreen1000Frame(benchmark::State& state) {
    engine::ResetEngine();
    engine::Graphics::Shutdown();
    bench::BuildScreen1000();
    engine::StepFrames(3, kDt);  // start hooks, the first layout
    uint64_t allocs = bench::AllocationCount();
    uint64_t trees = engine::LayoutRebuilder::treesLaidOut();
    for (auto _ : state) engine::Step(kDt);
    Report(state, allocs, trees);
    engine::ResetEngine();
}
BENCHMARK(BM_UiStaticScreen1000Frame)->Unit(benchmark::kMicrosecond);

void BM_UiScreen1000OneTextChangesFrame(benchmark::State& state) {
    engine::ResetEngine();
    engine::Graphics::Shutdown();
    bench::BuildScreen1000();
    engine::StepFrames(3, kDt);
    std::vector<engine::Text*> texts = engine::World::Get().FindObjectsOfType<engine::Text>();
    const std::string values[2] = {"12", "345"};
    uint64_t allocs = bench::AllocationCount();
    uint64_t trees = engine::LayoutRebuilder::treesLaidOut();
    size_t i = 0;
    for (auto _ : state) {
        texts[i % texts.size()]->SetText(values[i % 2]);
        ++i;
        engine::Step(kDt);
    }
    Report(state, allocs, trees);
    engine::ResetEngine();
}
BENCHMARK(BM_UiScreen1000OneTextChangesFrame)->Unit(benchmark::kMicrosecond);

// The whole game after its start-up, in a throw-away save folder, once the home screen has settled.
void BM_HomeScreenFrame(benchmark::State& state) {
    engine::ResetEngine();
    engine::Graphics::Shutdown();
    std::string dir = (std::filesystem::temp_directory_path() / "home-bench-XXXXXX").string();
    if (!::mkdtemp(dir.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    engine::Paths::SetPersistentDataPath(dir + "/data");
    engine::Paths::SetConfigPath(dir + "/config");
    engine::Prefs::Reload();
    game::RegisterGameScene();
    std::FILE* quiet = std::fopen("/dev/null", "w");
    int exitCode = game::RunHeadlessStartup(600, quiet ? quiet : stdout, /*withTutorial=*/false);
    if (quiet) std::fclose(quiet);
    if (exitCode != 0) {
        state.SkipWithError("the start-up failed");
        return;
    }
    engine::StepFrames(120, kDt);  // the loading page goes, the lobby slides in, the tabs settle
    if (!engine::FindObjectByName("UIHeader") || !engine::FindObjectByName("UIFooter") ||
        !engine::FindObjectByName("UIModeHome_Lobby")) {
        state.SkipWithError("the home screen is not shown");
        return;
    }
    uint64_t allocs = bench::AllocationCount();
    uint64_t trees = engine::LayoutRebuilder::treesLaidOut();
    for (auto _ : state) engine::Step(kDt);
    Report(state, allocs, trees);
    engine::ResetEngine();
    engine::Paths::SetPersistentDataPath("");
    engine::Paths::SetConfigPath("");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_HomeScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
