// Headless frames of UI screens (no drawing back end, as tests, simulations and `game --headless` run):
// what a frame costs when nothing changes, and when one text changes each frame. Each reports the heap
// allocations and the layout trees laid out per frame. Goal: the game's static home screen (after its
// start-up: header, footer, the lobby page) costs at most 50 us a frame and allocates nothing; so does a page
// with the grid of cards.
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
#include "lobby/cards/card_system.h"
#include "startup/game_scene.h"
#include "startup/startup_report.h"
#include "ui/shell/home_page_opener.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

constexpr float kDt = 1.0f / 60;

void Report(benchmark::State& state, uint64_t allocsBefore, uint64_t treesBefore) {
    // Both read before the counters are made: adding a counter allocates, and must not count as a frame's.
    double allocs = static_cast<double>(bench::AllocationCount() - allocsBefore);
    double trees = static_cast<double>(engine::LayoutRebuilder::treesLaidOut() - treesBefore);
    double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = allocs / frames;
    state.counters["trees_laid_out_per_frame"] = trees / frames;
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

/// The whole game after its start-up in a throw-away save folder, once the home screen has settled; false
/// (with the benchmark skipped) when it did not come up. The folder goes with EndGame.
bool StartGame(benchmark::State& state, std::string& dir) {
    engine::ResetEngine();
    engine::Graphics::Shutdown();
    dir = (std::filesystem::temp_directory_path() / "home-bench-XXXXXX").string();
    if (!::mkdtemp(dir.data())) {
        state.SkipWithError("no temporary folder");
        return false;
    }
    engine::Paths::SetPersistentDataPath(dir + "/data");
    engine::Paths::SetConfigPath(dir + "/config");
    engine::Prefs::Reload();
    game::RegisterGameScene();
    // Kept open: what the start-up installed may still write to it in later frames.
    static std::FILE* quiet = std::fopen("/dev/null", "w");
    int exitCode = game::RunHeadlessStartup(600, quiet ? quiet : stdout, /*withTutorial=*/false);
    if (exitCode != 0) {
        state.SkipWithError("the start-up failed");
        return false;
    }
    engine::StepFrames(120, kDt);  // the loading page goes, the lobby slides in, the tabs settle
    if (!engine::FindObjectByName("UIHeader") || !engine::FindObjectByName("UIFooter") ||
        !engine::FindObjectByName("UIModeHome_Lobby")) {
        state.SkipWithError("the home screen is not shown");
        return false;
    }
    return true;
}

void EndGame(const std::string& dir) {
    engine::ResetEngine();
    engine::Paths::SetPersistentDataPath("");
    engine::Paths::SetConfigPath("");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

void MeasureSteadyFrames(benchmark::State& state) {
    uint64_t allocs = bench::AllocationCount();
    uint64_t trees = engine::LayoutRebuilder::treesLaidOut();
    for (auto _ : state) engine::Step(kDt);
    Report(state, allocs, trees);
}

// The game's home screen: header, footer, the lobby page.
void BM_HomeScreenFrame(benchmark::State& state) {
    std::string dir;
    if (StartGame(state, dir)) MeasureSteadyFrames(state);
    EndGame(dir);
}
BENCHMARK(BM_HomeScreenFrame)->Unit(benchmark::kMicrosecond);

// The card page opened from the home screen, once it has slid in: the team, the grid of every card.
void BM_CardPageFrame(benchmark::State& state) {
    std::string dir;
    if (StartGame(state, dir)) {
        HomePageOpener::Open(CardSystem::kPageName);
        engine::StepFrames(120, kDt);
        engine::GameObject* page = engine::FindObjectByName(std::string("UIModeHome_") + CardSystem::kPageName);
        if (!page || !page->activeInHierarchy())
            state.SkipWithError("the card page is not shown");
        else
            MeasureSteadyFrames(state);
    }
    EndGame(dir);
}
BENCHMARK(BM_CardPageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
