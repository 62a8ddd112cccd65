// The whole game played through its screen for 30 minutes of game time, headless and as fast as the machine
// goes: the start-up from a fresh save, then the autoplay's player in the lobby and in battle after battle at
// the fastest battle speed (time scale 2). Counters: how many times faster than real time it runs, the slowest frame,
// the same by the processor time used (steadier on a shared machine), the heap allocations made, the peak memory of the process (run this benchmark alone for a figure of its own: --benchmark_filter=WholeGame), and
// the battles played, won and the rank-ups they brought; the lobby's frames (every frame outside a battle) by
// count, time and allocations, and the start-up's time.
// Under callgrind, `WHOLE_GAME_COLLECT=lobby` (or `battle`, `startup`) with `--collect-atstart=no` collects the
// instructions of those frames only (`home`: the Home state's frames alone).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "bench/alloc_counter.h"
#include "app/autoplay/game_summary.h"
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

/// Lobby: every frame outside the Battle state; Home: the frames of the Home state among them (the others are
/// the battle's own pauses: the card offers, the doors, the results).
enum class Phase { Startup, Lobby, Home, Battle };

/// The phase whose instructions callgrind collects (WHOLE_GAME_COLLECT), or none.
struct Collector {
    bool on = false;
    bool any = false;
    Phase wanted = Phase::Lobby;

    Collector() {
        const char* name = std::getenv("WHOLE_GAME_COLLECT");
        if (!name) return;
        any = true;
        if (std::strcmp(name, "startup") == 0) wanted = Phase::Startup;
        else if (std::strcmp(name, "battle") == 0) wanted = Phase::Battle;
        else if (std::strcmp(name, "home") == 0) wanted = Phase::Home;
    }
    void Enter(Phase phase) {
        bool match = phase == wanted || (wanted == Phase::Lobby && phase == Phase::Home);
        if (!any || match == on) return;
        on = !on;
        CALLGRIND_TOGGLE_COLLECT;
    }
    void Stop() {
        if (!on) return;
        on = false;
        CALLGRIND_TOGGLE_COLLECT;
    }
};

void BM_WholeGame(benchmark::State& state) {
    double wallTotal = 0, cpuTotal = 0, slowest = 0, frames = 0;
    double lobbyWall = 0, lobbyFrames = 0, lobbyAllocs = 0, startupWall = 0;
    double homeWall = 0, homeFrames = 0, homeAllocs = 0;
    int battles = 0, won = 0, rankUps = 0;
    Collector collector;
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
        collector.Enter(Phase::Startup);
        game::RunHeadlessStartup(600, quiet);
        collector.Enter(Phase::Lobby);
        startupWall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        autoplay::ScreenPlayer::Options options;
        options.seed = 1;
        options.battles = 0;
        options.out = nullptr;
        options.quitWhenDone = false;
        engine::Ref<autoplay::ScreenPlayer> player = &autoplay::ScreenPlayer::Install(options);
        while (engine::Time::timeAsDouble() < kGameSeconds && player && !player->done()) {
            Game* g = Game::Instance();
            bool inBattle = g && g->CurrentState() == GameStates::Battle;
            bool atHome = g && g->CurrentState() == GameStates::Home;
            if (inBattle) engine::Time::SetTimeScale(2);
            collector.Enter(inBattle ? Phase::Battle : atHome ? Phase::Home : Phase::Lobby);
            uint64_t allocsBefore = bench::AllocationCount();
            auto frameStart = std::chrono::steady_clock::now();
            engine::Step(kFrame);
            double frameWall = std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
            slowest = std::max(slowest, frameWall);
            if (!inBattle) {
                lobbyWall += frameWall;
                lobbyFrames += 1;
                lobbyAllocs += static_cast<double>(bench::AllocationCount() - allocsBefore);
            }
            if (atHome) {
                homeWall += frameWall;
                homeFrames += 1;
                homeAllocs += static_cast<double>(bench::AllocationCount() - allocsBefore);
            }
        }
        collector.Stop();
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
    state.counters["lobbyFrames"] = lobbyFrames / iterations;
    state.counters["lobbyUsPerFrame"] = lobbyFrames > 0 ? lobbyWall * 1e6 / lobbyFrames : 0;
    state.counters["lobbyAllocsPerFrame"] = lobbyFrames > 0 ? lobbyAllocs / lobbyFrames : 0;
    state.counters["homeFrames"] = homeFrames / iterations;
    state.counters["homeUsPerFrame"] = homeFrames > 0 ? homeWall * 1e6 / homeFrames : 0;
    state.counters["homeAllocsPerFrame"] = homeFrames > 0 ? homeAllocs / homeFrames : 0;
    state.counters["startupSeconds"] = startupWall / iterations;
    // Heap allocations of the whole game, start-up included.
    state.counters["allocs"] = static_cast<double>(allocations) / iterations;
    state.counters["battles"] = battles / iterations;
    state.counters["won"] = won / iterations;
    state.counters["rankUps"] = rankUps / iterations;
}
BENCHMARK(BM_WholeGame)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

}  // namespace
