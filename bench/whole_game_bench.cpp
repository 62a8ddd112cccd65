// The whole game played through its screen for 30 minutes of game time, headless and as fast as the machine
// goes: the start-up from a fresh save, then the autoplay's player in the lobby and in battle after battle at
// the fastest battle speed (time scale 2). Counters: how many times faster than real time it runs, the slowest frame,
// the same by the processor time used (steadier on a shared machine), the heap allocations made, the peak memory of the process (run this benchmark alone for a figure of its own: --benchmark_filter=WholeGame), and
// the battles played, won and the rank-ups they brought.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/autoplay/game_summary.h"
#include "bench/alloc_counter.h"
#include "app/autoplay/screen_player.h"
#include "core/flow/game.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/paths.h"
#include "engine/render/graphics.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"
#include "startup/game_scene.h"
#include "startup/startup_report.h"

namespace {

constexpr float kFrame = 1.0f / 60;
/// 30 minutes of game time: the game's clock, which battles at the fastest speed advance twice a frame's time.
constexpr double kGameSeconds = 30 * 60;

/// Processor seconds this process has used (user and system): on a machine shared with other builds it
/// varies far less than the wall clock.
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_WholeGame(benchmark::State& state) {
    double wallTotal = 0, cpuTotal = 0, slowest = 0, frames = 0;
    int battles = 0, won = 0, rankUps = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        engine::ResetEngine();
        engine::Log::SetEnabled(false);
        auto dir = std::filesystem::temp_directory_path() / "battle-bench-whole-game";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Paths::SetPersistentDataPath(dir.string());
        game::RegisterGameScene();
        engine::Random::InitState(1);
        auto wallStart = std::chrono::steady_clock::now();
        double cpuStart = CpuSeconds();
        uint64_t allocationsStart = bench::AllocationCount();
        static std::FILE* quiet = std::fopen("/dev/null", "w");
        engine::Graphics::SetNothingDraws(true);  // as the headless game: nothing draws
        game::RunHeadlessStartup(600, quiet);
        autoplay::ScreenPlayer::Options options;
        options.seed = 1;
        options.battles = 0;
        options.out = nullptr;
        options.quitWhenDone = false;
        engine::Ref<autoplay::ScreenPlayer> player = &autoplay::ScreenPlayer::Install(options);
        while (engine::Time::timeAsDouble() < kGameSeconds && player && !player->done()) {
            if (Game* g = Game::Instance(); g && g->CurrentState() == GameStates::Battle) engine::Time::SetTimeScale(2);
            auto frameStart = std::chrono::steady_clock::now();
            engine::Step(kFrame);
            slowest =
                std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count());
        }
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        wallTotal += wall;
        cpuTotal += CpuSeconds() - cpuStart;
        allocations += bench::AllocationCount() - allocationsStart;
        frames += engine::Time::frameCount();
        state.SetIterationTime(wall);
        if (player) {
            battles += player->report().battlesEnded();
            won += player->report().battlesWon();
            rankUps += autoplay::ReadGameSummary(0, 0, 0, 0, player->report().startRank()).rankUps;
            if (!player->failure().empty()) state.SkipWithError(player->failure().c_str());
        }
        engine::ResetEngine();
    }
    double iterations = static_cast<double>(state.iterations());
    state.counters["timesRealTime"] = kGameSeconds * iterations / wallTotal;
    // The same by processor time: what the game would reach with the machine to itself.
    state.counters["cpuTimesRealTime"] = kGameSeconds * iterations / cpuTotal;
    // The same with every frame counted as 1/60 s, whatever the battle speed.
    state.counters["framesTimesRealTime"] = frames * kFrame / wallTotal;
    state.counters["slowestFrameMs"] = slowest * 1000;
    state.counters["peakMB"] = PeakMegabytes();
    // Heap allocations of the whole game, start-up included.
    state.counters["allocs"] = static_cast<double>(allocations) / iterations;
    state.counters["battles"] = battles / iterations;
    state.counters["won"] = won / iterations;
    state.counters["rankUps"] = rankUps / iterations;
}
BENCHMARK(BM_WholeGame)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

}  // namespace
