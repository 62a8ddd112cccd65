// The battle at scale: one frame of a steady fight (logic, physics, animators) at 40, 75, 150, 300 and 600 pawns
// a side, at the density of 150 a side in the room, melee only and with a third of each side shooting (the
// four bullet kinds), the rebuild of a room map, and whole autoplayed runs of 12 rooms headless at the fastest
// game speed, over as many seeds as it takes to meet every room type and special room.
// On a busy machine the frames' instructions are a steadier figure than their time: under
//   valgrind --tool=callgrind --collect-atstart=no build-bench/game_bench --benchmark_filter=BM_BattleFrame/...
// only the measured frames are collected; the instructions divided by the counter framesAllRuns are a frame's
// (run one benchmark at a time).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <valgrind/callgrind.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/autoplay/screen_player.h"
#include "battle/context/battle_context.h"
#include "battle/field/battle_field_system.h"
#include "battle/map/map_control.h"
#include "battle/run/battle_system.h"
#include "battle/units/pawn_unit.h"
#include "bench/alloc_counter.h"
#include "core/data/game_data.h"
#include "core/flow/game.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/application.h"
#include "engine/platform/paths.h"
#include "engine/render/graphics.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"
#include "startup/game_scene.h"
#include "startup/startup_report.h"
#include "tests/support/battle_arena.h"

namespace {

constexpr float kFrame = 1.0f / 60;

std::string BenchDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / (std::string("battle-bench-") + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

/// Melee units of several classes (a shield, warriors, a group fighter, a charging lancer), kept alive so the
/// fight stays steady: every frame is one of the same fight. With `ranged`, every third pawn of a side shoots:
/// straight arrows, fans (stage-4 archers), missiles and lobbed bombs.
void BuildFight(int perSide, bool ranged = false) {
    engine::ResetEngine();
    engine::Log::SetEnabled(false);
    engine::Random::InitState(11);
    battlearena::LoadTables(BenchDir("fight"));
    battlearena::Build();
    const std::vector<std::string> own = {"footman", "goblin_raider", "paladin", "demon_brute", "spearman"};
    const std::vector<std::string> enemy = {"skeleton", "zombie", "orc_grunt", "yeti", "werewolf"};
    // The shooters: (unit, stage) so that every bullet kind flies.
    const std::vector<std::pair<std::string, int>> ownShooters = {
        {"bowman", 1}, {"acolyte", 1}, {"goblin_bomber", 1}, {"elf_archer", 4}};
    const std::vector<std::pair<std::string, int>> enemyShooters = {
        {"skeleton_archer", 1}, {"dark_mage", 1}, {"orc_archer", 4}, {"ghost", 1}};
    battlearena::PrepareUnits({"footman", "goblin_raider", "paladin", "demon_brute", "spearman", "bowman", "acolyte",
                               "goblin_bomber", "elf_archer"},
                              {"skeleton", "zombie", "orc_grunt", "yeti", "werewolf", "skeleton_archer", "dark_mage",
                               "orc_archer", "ghost"});
    // The room holds 150 a side; more pawns get a larger field so the density stays the same.
    float k = std::sqrt(static_cast<float>(perSide) / 150.0f);
    float halfWidth = 3.4f * k, depth = 5.5f * k;
    engine::Pcg32 rng(5);
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < perSide; ++i) {
            const auto& names = side == 0 ? own : enemy;
            float x = (rng.NextFloat01() * 2 - 1) * halfWidth;
            float y = (0.3f + rng.NextFloat01() * depth) * (side == 0 ? -1.0f : 1.0f);
            PawnUnit* p = nullptr;
            if (ranged && i % 3 == 0) {
                const auto& shooters = side == 0 ? ownShooters : enemyShooters;
                const auto& [unit, stage] = shooters[static_cast<size_t>(i / 3) % shooters.size()];
                // Shooters stand further back, as they would behind their front line.
                p = battlearena::AddPawn(unit, stage, 1, side == 1, {x, y * 1.15f, 0});
            } else {
                p = battlearena::AddPawn(names[i % names.size()], 1, 1, side == 1, {x, y, 0});
            }
            if (p) p->hp = p->maxHp = 1e9f;
        }
    battlearena::StartFight();
    // They meet and settle into the fight: every pawn has been hit (its health bar made) and has attacked.
    for (int i = 0; i < 900; ++i) engine::Step(kFrame);
}

/// Frames measured by every run of BM_BattleFrame so far (Google Benchmark runs it more than once to size it):
/// what the instructions collected under callgrind divide by.
long g_framesAllRuns = 0;

void BM_BattleFrame(benchmark::State& state) {
    int perSide = static_cast<int>(state.range(0));
    bool ranged = state.range(1) != 0;
    BuildFight(perSide, ranged);
    long framesCounted = 0;
    uint64_t allocations = 0;
    CALLGRIND_TOGGLE_COLLECT;
    for (auto _ : state) {
        uint64_t before = bench::AllocationCount();
        engine::Step(kFrame);
        allocations += bench::AllocationCount() - before;
        ++framesCounted;
    }
    CALLGRIND_TOGGLE_COLLECT;
    g_framesAllRuns += framesCounted;
    BattleFieldSystem* field = BattleFieldSystem::Instance();
    state.counters["allocsPerFrame"] = static_cast<double>(allocations) / static_cast<double>(framesCounted);
    state.counters["framesAllRuns"] = static_cast<double>(g_framesAllRuns);
    state.counters["living"] = field ? field->LivingCount(false) + field->LivingCount(true) : 0;
    state.counters["bullets"] = field ? static_cast<double>(field->bulletList.size()) : 0;
    engine::ResetEngine();
}
BENCHMARK(BM_BattleFrame)
    ->ArgNames({"perSide", "ranged"})
    ->ArgsProduct({{40, 75, 150, 300, 600}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);

/// One room map rebuilt: the 852 pooled pieces given back and taken again, the scenery, three doors.
void BM_RoomMapRebuild(benchmark::State& state) {
    engine::ResetEngine();
    engine::Log::SetEnabled(false);
    battlearena::LoadTables(BenchDir("map"));
    battlearena::Build();
    BattleContext::UpdateBattleData(BattleDataUpdateType::DoorState,
                                    DoorStateData(DoorType::Bottom, true, DoorChoice(DoorType::Top_Left, BattleRoomType::Monster),
                                                  DoorChoice(DoorType::Top_Right, BattleRoomType::Elite)));
    auto build = [] {
        engine::Task<> t = MapControl::Instance()->RefreshMap("map_crypt", BattleRoomType::Monster, BattleSpecialType::Merchant);
        while (!t.IsCompleted()) engine::Step(kFrame);
    };
    build();
    for (auto _ : state) build();
    engine::ResetEngine();
}
BENCHMARK(BM_RoomMapRebuild)->Unit(benchmark::kMillisecond);

/// One whole run headless, as `game --headless --autoplay --seed N` plays it, with the game's start-up, a save
/// whose cards are upgraded enough to go through the twelve rooms, the screen player playing, and the fastest game
/// speed. Adds the room types its lines name to `types`; gives its game seconds and wall seconds.
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

/// Processor seconds of the last PlayRun's run (start-up excluded).
double g_lastRunCpu = 0;

std::pair<double, double> PlayRun(uint64_t seed, std::set<std::string>& types) {
    engine::ResetEngine();
    engine::Log::SetEnabled(false);
    engine::Paths::SetPersistentDataPath(BenchDir("run"));
    game::RegisterGameScene();
    engine::Random::InitState(seed);
    static std::FILE* quiet = std::fopen("/dev/null", "w");
    engine::Graphics::SetNothingDraws(true);  // as the headless game: nothing draws
    game::RunHeadlessStartup(600, quiet, /*withTutorial=*/false);
    if (GameData::userData && GameData::userData->userUnit && GameData::userData->userUnit->unitDict)
        for (auto& [name, unit] : *GameData::userData->userUnit->unitDict)
            if (unit) unit->level = 12;
    autoplay::ScreenPlayer::Options options;
    options.seed = seed;
    options.battles = 1;
    options.out = nullptr;
    options.quitWhenDone = false;
    autoplay::ScreenPlayer& bot = autoplay::ScreenPlayer::Install(options);
    engine::Ref<autoplay::ScreenPlayer> ref = &bot;
    double start = engine::Time::timeAsDouble();
    auto wallStart = std::chrono::steady_clock::now();
    double cpuStart = CpuSeconds();
    CALLGRIND_TOGGLE_COLLECT;
    for (int frame = 0; frame < 200000 && ref && !ref->done(); ++frame) {
        if (Game* g = Game::Instance(); g && g->CurrentState() == GameStates::Battle) engine::Time::SetTimeScale(2);
        engine::Step(kFrame);
    }
    CALLGRIND_TOGGLE_COLLECT;
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    g_lastRunCpu = CpuSeconds() - cpuStart;
    double game = engine::Time::timeAsDouble() - start;
    if (ref)
        for (const std::string& line : ref->lines())
            if (line.rfind("room ", 0) == 0) {
                size_t a = line.find(' ', 5) + 1, b = line.find(' ', a);
                types.insert(line.substr(a, b - a));
            }
    engine::ResetEngine();
    return {game, wall};
}

/// Whole runs over the seeds 1, 2, ... until every room type and every special room has come up (campfire,
/// monster, elite, boss; spring, card and relic chests, sacrifice, thief, merchant), at most 12 runs; the
/// time is that of the runs themselves (not their start-ups). Counters: the runs played, the room types
/// they met (10 when all did), and game seconds per wall second.
void BM_WholeRun(benchmark::State& state) {
    constexpr size_t kRoomTypes = 10;
    double gameSeconds = 0, wallSeconds = 0, cpuSeconds = 0;
    int runs = 0;
    std::set<std::string> types;
    for (auto _ : state) {
        double iterationWall = 0;
        types.clear();
        for (uint64_t seed = 1; seed <= 12 && types.size() < kRoomTypes; ++seed) {
            auto [game, wall] = PlayRun(seed, types);
            gameSeconds += game;
            wallSeconds += wall;
            cpuSeconds += g_lastRunCpu;
            iterationWall += wall;
            ++runs;
        }
        state.SetIterationTime(iterationWall);
    }
    state.counters["runs"] = runs / static_cast<double>(state.iterations());
    state.counters["roomTypes"] = static_cast<double>(types.size());
    state.counters["gameSecondsPerRun"] = gameSeconds / runs;
    state.counters["timesRealTime"] = gameSeconds / wallSeconds;
    state.counters["cpuTimesRealTime"] = gameSeconds / cpuSeconds;
}
BENCHMARK(BM_WholeRun)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
