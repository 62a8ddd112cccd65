// The battle with what the player sees: the steady fight of battle_bench at 300 pawns a side, plus the
// camera, animators, hit flashes, health bars, hit effects, the UI with the battle screen, and a stream of
// battle coins flying to the coin counter (two popped every frame, about a hundred in the air). Measured
// without drawing (logic and presentation), drawn by the software renderer at the window's size, and, when a
// display is there (run it under Xvfb: `xvfb-run -s "-screen 0 1280x1024x24" build-bench/game_bench
// --benchmark_filter=Window`), in a 540 x 960 window through SDL's renderer, as the game shows it: its
// counter `fps` is frames per wall second, logic included. In the environment, BENCH_WINDOW_SHOT=FILE.png makes
// the window benchmark write its last frame there, to compare what a change of the drawing shows (the fight is
// seeded: the same number of frames shows the same picture), and BENCH_WINDOW_FRAMES=N runs N frames instead of
// 600 (a short run under callgrind: `valgrind --tool=callgrind --collect-atstart=no
// --toggle-collect='engine::RenderDevice::Execute*'`).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/field/battle_field_system.h"
#include "battle/units/pawn_unit.h"
#include "bench/alloc_counter.h"
#include "core/pools/pool_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/graphics.h"
#include "engine/render/render_device.h"
#include "engine/render/screen_capture.h"
#include "engine/render/texture.h"
#include "engine/platform/window.h"
#include "engine/time/frame_loop.h"
#include "engine/tween/tweens.h"
#include "meta/fx/ui_vfx.h"
#include "meta/fx/vfx_control.h"
#include "tests/support/battle_arena.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kWindowWidth = 540, kWindowHeight = 960;

std::string BenchDir() {
    auto dir = std::filesystem::temp_directory_path() / "battle-bench-presented";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

/// Two coins pop where two enemies stand (a different pair each frame).
void PopCoins(long frame) {
    BattleFieldSystem* field = BattleFieldSystem::Instance();
    VFXControl* vfx = VFXControl::Instance();
    if (!field || !vfx || field->EnemyUnits.empty()) return;
    static std::vector<engine::Vec3> at(2);
    size_t n = field->EnemyUnits.size();
    for (size_t i = 0; i < 2; ++i)
        if (Unit* u = field->EnemyUnits[(static_cast<size_t>(frame) * 7 + i * 13) % n].get())
            at[i] = u->transform().position();
    vfx->OnBattleCoinVFX(at);
}

bool BuildPresentedFight(int perSide, benchmark::State& state) {
    engine::ResetEngine();
    engine::Log::SetEnabled(false);
    engine::Random::InitState(11);
    if (!battlearena::LoadTables(BenchDir())) {
        state.SkipWithError("the tables did not load");
        return false;
    }
    battlearena::Build();
    if (!battlearena::AddPresentation()) {
        state.SkipWithError("the presentation's assets did not load");
        return false;
    }
    const std::vector<std::string> own = {"footman", "goblin_raider", "paladin", "demon_brute", "spearman"};
    const std::vector<std::string> enemy = {"skeleton", "zombie", "orc_grunt", "yeti", "werewolf"};
    battlearena::PrepareUnits(own, enemy);
    engine::Pcg32 rng(5);
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < perSide; ++i) {
            const auto& names = side == 0 ? own : enemy;
            float x = (rng.NextFloat01() * 2 - 1) * 3.4f;
            float y = (0.3f + rng.NextFloat01() * 5.5f) * (side == 0 ? -1.0f : 1.0f);
            PawnUnit* p = battlearena::AddPawn(names[i % names.size()], 1, 1, side == 1, {x, y, 0});
            if (p) p->hp = p->maxHp = 1e9f;
        }
    battlearena::StartFight();
    for (long i = 0; i < 900; ++i) {
        PopCoins(i);
        engine::Step(kFrame);
    }
    return true;
}

void Report(benchmark::State& state, long frames, uint64_t allocations) {
    BattleFieldSystem* field = BattleFieldSystem::Instance();
    state.counters["allocsPerFrame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["living"] = field ? field->LivingCount(false) + field->LivingCount(true) : 0;
    state.counters["tweens"] = engine::Tweens::ActiveTweenCount();
    if (VFXControl* vfx = VFXControl::Instance())
        state.counters["hitEffects"] = static_cast<double>(vfx->LiveEffectCount());
    int coins = 0;
    if (PoolManager* pools = PoolManager::Instance())
        if (Pool* pool = pools->FindPool(UIVFX::kCoinPool))
            for (engine::Transform* c : pool->transform().children()) coins += c->gameObject().activeSelf() ? 1 : 0;
    state.counters["coinsInFlight"] = coins;
}

void BM_BattleFramePresented(benchmark::State& state) {
    if (!BuildPresentedFight(static_cast<int>(state.range(0)), state)) return;
    long frames = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        uint64_t before = bench::AllocationCount();
        PopCoins(frames);
        engine::Step(kFrame);
        allocations += bench::AllocationCount() - before;
        ++frames;
    }
    Report(state, frames, allocations);
    engine::ResetEngine();
}
/// What the presented frame draws, without drawing it: its commands, how many runs of one texture they make
/// (what batching without an atlas could at best merge), and how many 540 x 960 screens of pixels they cover.
void BM_BattleFramePresentedContents(benchmark::State& state) {
    if (!BuildPresentedFight(static_cast<int>(state.range(0)), state)) return;
    constexpr float kPixelScale = static_cast<float>(kWindowWidth) / 1080;
    double commands = 0, runs = 0, area = 0;
    for (auto _ : state) {
        PopCoins(0);
        engine::Step(kFrame);
        const engine::DrawList& list = engine::Graphics::BuildDrawList(kPixelScale);
        const engine::Texture* last = nullptr;
        runs = area = 0;
        for (const engine::DrawCommand& c : list.commands()) {
            if (c.indexCount == 0) {
                const engine::Vec2* p = c.pos;
                area += std::fabs((p[1].x - p[0].x) * (p[3].y - p[0].y) - (p[1].y - p[0].y) * (p[3].x - p[0].x)) *
                        kPixelScale * kPixelScale;
            }
            if (c.texture != last || runs == 0) ++runs;
            last = c.texture;
        }
        commands = static_cast<double>(list.commands().size());
    }
    state.counters["commands"] = commands;
    state.counters["textureRuns"] = runs;
    state.counters["screensOfPixels"] = area / (kWindowWidth * kWindowHeight);
    engine::ResetEngine();
}
BENCHMARK(BM_BattleFramePresentedContents)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_BattleFramePresented)->Arg(300)->Unit(benchmark::kMillisecond)->MinTime(2);

/// The same frame drawn every time by the software renderer into a surface of the window's size.
void BM_BattleFramePresentedSoftwareRender(benchmark::State& state) {
    if (!BuildPresentedFight(static_cast<int>(state.range(0)), state)) return;
    engine::Graphics::InitSoftware(kWindowWidth, kWindowHeight);
    engine::Graphics::SetRenderEveryFrame(true);
    long frames = 0;
    uint64_t allocations = 0;
    int drawCalls = 0;
    for (auto _ : state) {
        uint64_t before = bench::AllocationCount();
        PopCoins(frames);
        engine::Step(kFrame);
        allocations += bench::AllocationCount() - before;
        ++frames;
        if (engine::RenderDevice* dev = engine::Graphics::device()) drawCalls = dev->drawCalls();
    }
    Report(state, frames, allocations);
    state.counters["drawCalls"] = drawCalls;
    engine::Graphics::SetRenderEveryFrame(false);
    engine::Graphics::Shutdown();
    engine::ResetEngine();
}
BENCHMARK(BM_BattleFramePresentedSoftwareRender)->Arg(300)->Unit(benchmark::kMillisecond)->MinTime(2);

/// The same frame in a window, drawn by SDL's renderer and presented (no vertical sync), events read.
void BM_BattleFramePresentedWindow(benchmark::State& state) {
    if (!engine::Window::DisplayAvailable()) {
        state.SkipWithError("no display (run under Xvfb)");
        return;
    }
    if (!BuildPresentedFight(static_cast<int>(state.range(0)), state)) return;
    engine::WindowOptions options;
    options.title = "battle bench";
    options.width = kWindowWidth;
    options.height = kWindowHeight;
    options.vsync = false;
    if (!engine::Window::Open(options)) {
        state.SkipWithError("the window did not open");
        return;
    }
    long frames = 0;
    uint64_t allocations = 0;
    int drawCalls = 0;
    const char* shot = std::getenv("BENCH_WINDOW_SHOT");
    for (auto _ : state) {
        if (shot && frames + 1 == static_cast<long>(state.max_iterations))
            engine::ScreenCapture::CaptureScreenshot(shot);
        uint64_t before = bench::AllocationCount();
        SDL_Event e;
        while (SDL_PollEvent(&e)) engine::Window::HandleEvent(e);
        PopCoins(frames);
        engine::Step(kFrame);
        allocations += bench::AllocationCount() - before;
        ++frames;
        if (engine::RenderDevice* dev = engine::Graphics::device()) drawCalls = dev->drawCalls();
    }
    Report(state, frames, allocations);
    state.counters["drawCalls"] = drawCalls;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    engine::Window::Close();
    engine::ResetEngine();
}
int WindowFrames() {
    const char* n = std::getenv("BENCH_WINDOW_FRAMES");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 600;
}
BENCHMARK(BM_BattleFramePresentedWindow)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(WindowFrames())->UseRealTime();

}  // namespace
