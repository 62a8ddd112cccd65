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

namespace {

// 1,000 UI elements: 40 cards in a grid, each a sliced panel with an icon, a label, a value and a
// button frame, plus their containers; the grid and rows are laid out by layout groups every frame.
void BuildScreen() {
    auto& ui = engine::GameObject::CreateUI("UI");
    ui.AddComponent<engine::Canvas>();
    ui.AddComponent<engine::CanvasScaler>();
    auto& grid = engine::GameObject::CreateUI("Grid", &ui.transform());
    auto& grt = *grid.rectTransform();
    grt.anchorMin = {0, 0};
    grt.anchorMax = {1, 1};
    grt.sizeDelta = {-40, -40};
    auto& g = grid.AddComponent<engine::GridLayoutGroup>();
    g.SetCellSize({200, 180});
    g.SetSpacing({12, 12});
    int elements = 2;
    for (int card = 0; elements < 1000; ++card) {
        auto& c = engine::GameObject::CreateUI("Card", &grid.transform());
        auto& panel = c.AddComponent<engine::Image>();
        panel.SetSprite(engine::Sprites::Load("bench_panel_bg"));
        panel.SetType(engine::Image::Type::Sliced);
        auto& row = c.AddComponent<engine::HorizontalLayoutGroup>();
        row.padding = {8, 8, 8, 8};
        row.SetSpacing(4);
        ++elements;
        for (int i = 0; i < 6 && elements < 1000; ++i) {
            auto& item = engine::GameObject::CreateUI("Item", &c.transform());
            if (i % 3 == 0) {
                item.AddComponent<engine::Image>().SetSprite(engine::Sprites::Load("bench_icon_" + std::to_string(i)));
            } else if (i % 3 == 1) {
                auto& t = item.AddComponent<engine::Text>();
                t.SetText(std::to_string(card * 10 + i));
                t.SetFontSize(22);
                t.SetAlignment(engine::TextAnchor::MiddleCenter);
            } else {
                item.AddComponent<engine::Image>().SetColor({0.3f, 0.5f, 0.9f, 0.8f});
                item.AddComponent<engine::Button>();
            }
            ++elements;
        }
    }
}

void BM_UiScreen1000(benchmark::State& state) {
    engine::ResetEngine();
    int width = static_cast<int>(state.range(0));
    engine::Graphics::InitSoftware(width, width * 16 / 9);
    BuildScreen();
    engine::Graphics::RenderNow();  // warm: textures uploaded, text rasterised
    std::vector<engine::RaycastResult> hits;
    int i = 0;
    for (auto _ : state) {
        engine::Graphics::RenderNow();  // layout pass + draw of the whole screen
        engine::UISystem::RaycastAll({100.0f + (i++ % 800), 900}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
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
    engine::SeededRandom rng(7);
    for (int i = 0; i < 500; ++i) {
        auto& go = engine::GameObject::Create("Unit");
        go.transform().SetPosition({static_cast<float>(rng.NextDouble() * 10 - 5), static_cast<float>(rng.NextDouble() * 18 - 9), 0});
        go.transform().SetLocalScale({0.6f, 0.6f, 1});
        auto& sr = go.AddComponent<engine::SpriteRenderer>();
        sr.SetSprite(engine::Sprites::Load("bench_unit_" + std::to_string(i % 12)));
        sr.SetSortingOrder(i % 5);
        sr.SetFlipX(i % 2 == 0);
    }
    engine::Graphics::RenderNow();
    for (auto _ : state) engine::Graphics::RenderNow();
    state.counters["draw_calls"] = engine::Graphics::device()->drawCalls();
    engine::Graphics::Shutdown();
    engine::ResetEngine();
}
BENCHMARK(BM_Sprites500)->Arg(1080)->Arg(540)->Unit(benchmark::kMillisecond);

}  // namespace
