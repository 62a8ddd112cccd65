// Frame costs of the UI and of world sprites with the software renderer (what headless runs and
// screenshots use). Goal: each under 4 ms per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/render_device.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "engine/time/frame_loop.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "bench/ui_screen.h"

namespace {

// The library may call this function several times per width, so each call rebuilds the screen and
// resets the engine at both ends. The timed body is one render plus one raycast.
void BM_UiScreen1000(benchmark::State& state) {
    engine::ResetEngine();
    int width = static_cast<int>(state.range(0));
    // Multiplying first keeps the ratio in integer arithmetic: 1080 gives 1920 and 540 gives 960,
    // while 16 / 9 on its own would truncate to 1.
    engine::Graphics::InitSoftware(width, width * 16 / 9);
    bench::BuildScreen1000();
    engine::Graphics::RenderNow();  // warm: textures uploaded, text rasterised
    std::vector<engine::RaycastResult> hits;
    int i = 0;
    for (auto _ : state) {
        engine::Graphics::RenderNow();  // layout pass + draw of the whole screen
        // The x coordinate sweeps 100 to 899 and then wraps, so successive raycasts test different
        // points along one row.
        engine::UISystem::RaycastAll({100.0f + (i++ % 800), 900}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    // Read before Shutdown, because the count comes from the device.
    state.counters["draw_calls"] = engine::Graphics::device()->drawCalls();
    engine::Graphics::Shutdown();
    engine::ResetEngine();
}
BENCHMARK(BM_UiScreen1000)->Arg(1080)->Arg(540)->Unit(benchmark::kMillisecond);

void BM_Sprites500(benchmark::State& state) {
    engine::ResetEngine();
    int width = static_cast<int>(state.range(0));
    engine::Graphics::InitSoftware(width, width * 16 / 9);
    auto& cam = engine::GameObject::Create("Cam");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 0, -10});
    cam.AddComponent<engine::Camera>().SetOrthographicSize(9.6f);
    // The fixed seed gives every call and both widths the same layout.
    engine::SeededRandom rng(7);
    for (int i = 0; i < 500; ++i) {
        auto& go = engine::GameObject::Create("Unit");
        // Braces evaluate left to right, so x always takes the first draw and y the second; draws
        // of 0.25 and 0.5 give (-2.5, 0).
        go.transform().SetPosition({static_cast<float>(rng.NextDouble() * 10 - 5), static_cast<float>(rng.NextDouble() * 18 - 9), 0});
        go.transform().SetLocalScale({0.6f, 0.6f, 1});
        auto& sr = go.AddComponent<engine::SpriteRenderer>();
        // Name, order and flip repeat together every 60 objects; object 14 gets bench_unit_2,
        // order 4 and a flip.
        sr.SetSprite(engine::Sprites::Load("bench_unit_" + std::to_string(i % 12)));
        sr.SetSortingOrder(i % 5);
        sr.SetFlipX(i % 2 == 0);
    }
    // Untimed, so first-use costs stay out of the loop.
    engine::Graphics::RenderNow();
    for (auto _ : state) engine::Graphics::RenderNow();
    state.counters["draw_calls"] = engine::Graphics::device()->drawCalls();
    engine::Graphics::Shutdown();
    engine::ResetEngine();
}
BENCHMARK(BM_Sprites500)->Arg(1080)->Arg(540)->Unit(benchmark::kMillisecond);

}  // namespace
