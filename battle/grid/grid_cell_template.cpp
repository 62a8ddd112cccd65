/*
 * Builds one placement cell on the object it is handed: a white sprite drawn almost transparent,
 * and the GridObject that later animates the same transform.
 */
#include "battle/grid/grid_cell_template.h"

#include "battle/grid/grid_object.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "engine/render/texture.h"

namespace {
constexpr const char* kCellSprite = "battle_grid_cell";
constexpr int kCellOrder = -15;  // over the floor, under the walls and units
}  // namespace

void BuildGridCell(engine::GameObject& root) {
    engine::SpritePtr sprite = engine::Sprites::Find(kCellSprite);
    // The first cell built makes and registers the sprite under its name; later cells find it
    // there and share the one texture instead of creating their own.
    if (!sprite) {
        sprite =
            engine::Sprite::Create(engine::Texture::Create(100, 100, engine::Color::white(), kCellSprite), kCellSprite);
        engine::Sprites::Register(kCellSprite, sprite);
    }
    auto& sr = root.AddComponent<engine::SpriteRenderer>();
    sr.SetSprite(std::move(sprite));
    sr.SetColor({1, 1, 1, 0.18f});
    sr.SetSortingOrder(kCellOrder);
    root.AddComponent<GridObject>();
}
