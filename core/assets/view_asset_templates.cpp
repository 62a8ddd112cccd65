#include "core/assets/view_asset_templates.h"

#include <string>

#include "core/assets/asset_names.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scene.h"
#include "engine/render/particle_system.h"
#include "engine/render/placeholder_sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "engine/ui/image.h"

namespace {

int MapPieceOrder(const std::string& name) {
    if (name.rfind(MapObjectNames::VOID, 0) == 0) return MapSorting::VOID;
    if (name.rfind(MapObjectNames::TILE, 0) == 0) return MapSorting::TILE;
    if (name.rfind("map_wall", 0) == 0) return MapSorting::WALL;
    if (name.rfind("map_door", 0) == 0) return MapSorting::DOOR;
    return MapSorting::NPC;
}

void BuildSprite(engine::GameObject& root, const std::string& name, int order) {
    auto& sr = root.AddComponent<engine::SpriteRenderer>();
    sr.SetSprite(engine::Sprites::Load(name));
    sr.SetSortingOrder(order);
}

void BuildWorldEffect(engine::GameObject& root, const VFXData& row) {
    BuildSprite(root, row.vfxName, MapSorting::EFFECT);
    root.transform().SetLocalScale({0.5f, 0.5f, 1});
    auto& fx = root.AddComponent<engine::ParticleSystem>();
    float life = row.life > 0 ? row.life : 1.0f;
    fx.main.looping = row.isLoop;
    fx.main.duration = life;
    fx.main.startLifetime = {life * 0.5f, life};
    fx.main.startSpeed = {0.5f, 2.0f};
    fx.main.startSize = {0.05f, 0.15f};
    fx.main.startColor = engine::PlaceholderSprite::FillColor(row.vfxName);
    // A seed of its own: effects never take draws from the engine's random source, which the battle uses.
    fx.main.randomSeed = static_cast<uint32_t>(engine::PlaceholderSprite::Hash(row.vfxName) | 1u);
    if (row.isLoop) {
        fx.emission.rateOverTime = 30;
    } else {
        fx.emission.rateOverTime = 0;
        fx.emission.bursts = {{0, 12}};
    }
    fx.colorOverLifetime = {{0, engine::Color::white()}, {1, engine::Color::white().WithAlpha(0)}};
    fx.renderer.sortingOrder = MapSorting::EFFECT + 1;
}

void BuildUIEffect(engine::GameObject& root, const VFXData& row) {
    if (auto* rt = root.rectTransform()) rt->sizeDelta = {160, 160};
    auto& image = root.AddComponent<engine::Image>();
    image.SetSprite(engine::Sprites::Load(row.vfxName));
}

}  // namespace

void RegisterMapObjectTemplates() {
    for (const std::string& name : MapObjectNames::All()) {
        if (engine::Templates::Has(name)) continue;
        int order = MapPieceOrder(name);
        engine::Templates::Register(name, [name, order](engine::GameObject& root) {
            root.SetName(name);
            BuildSprite(root, name, order);
        });
    }
}

void RegisterEffectTemplates(const DataTable<VFXData>& effects) {
    for (const auto& [name, row] : effects) {
        if (!row || engine::Templates::Has(name)) continue;
        VFXData copy = *row;
        bool ui = copy.type == VfxType::ui;
        engine::Templates::Register(
            name,
            [copy, ui](engine::GameObject& root) {
                root.SetName(copy.vfxName);
                if (ui) {
                    BuildUIEffect(root, copy);
                } else {
                    BuildWorldEffect(root, copy);
                }
            },
            ui);
    }
}
