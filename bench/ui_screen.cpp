#include "bench/ui_screen.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/render/sprites.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"

namespace bench {

// 1,000 UI elements: 40 cards in a grid, each a sliced panel with an icon, a label, a value and a
// button frame, plus their containers; the grid and rows are laid out by layout groups every frame.
void BuildScreen1000() {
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

}  // namespace bench
