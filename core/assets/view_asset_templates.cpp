/*
 * Registers builder functions for map pieces and effects under their asset names; a builder fills
 * the root object it is given with components. A map piece gets a sprite whose sorting order
 * follows from its name, an effect becomes either a UI image or a particle system. Names that
 * already have a template are skipped, so the first registration wins and repeated calls add
 * nothing.
 */
#include "core/assets/view_asset_templates.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/assets/asset_names.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scene.h"
#include "engine/render/particle_system.h"
#include "engine/render/placeholder_sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"

namespace {

// rfind with position 0 can match only at the start, which makes each test a prefix test. The
// first match wins, and a name with none of these prefixes gets the NPC order.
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

/// A soft round spark (white, fading to its edge) that effects without art of their own are made of.
constexpr const char* kSparkSprite = "vfx_spark";
void EnsureSparkSprite() {
    if (engine::Sprites::Find(kSparkSprite)) return;
    constexpr int kSize = 32;
    std::vector<uint32_t> px(static_cast<size_t>(kSize) * kSize);
    const float r = kSize / 2.0f;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Distance of the pixel's centre from the middle, in radii. Pixel (16, 16) is off by
            // 0.5 each way, giving about 0.04; corner (0, 0) is off by 15.5 each way, giving about
            // 1.37.
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            // Outside the circle 1 - d is negative, and pow with exponent 1.5 would give NaN, so
            // the clamp is needed. At d = 0.5 the result is about 0.354, an alpha byte of 90.
            float a = std::pow(std::clamp(1 - d, 0.0f, 1.0f), 1.5f);
            px[y * kSize + x] = (static_cast<uint32_t>(a * 255) << 24) | 0x00FFFFFFu;
        }
    engine::Sprites::Register(
        kSparkSprite,
        engine::Sprite::Create(engine::Texture::FromPixels(kSize, kSize, px, kSparkSprite), kSparkSprite));
}

void BuildWorldEffect(engine::GameObject& root, const VFXData& row) {
    // With art of its own an effect shows it; otherwise it is only its sparks (a labelled stand-in would
    // hide the units it plays over).
    bool art = engine::Sprites::HasFile(row.vfxName);
    if (art) BuildSprite(root, row.vfxName, MapSorting::EFFECT);
    root.transform().SetLocalScale({0.5f, 0.5f, 1});
    auto& fx = root.AddComponent<engine::ParticleSystem>();
    // A life of zero or less counts as 1, so particles always get a positive lifetime. A life of 2
    // gives lifetimes from 1 to 2.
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
        // The steady rate is switched off so that the burst is a one-shot effect's only source of
        // particles.
        fx.emission.rateOverTime = 0;
        fx.emission.bursts = {{0, 12}};
    }
    fx.colorOverLifetime = {{0, engine::Color::white()}, {1, engine::Color::white().WithAlpha(0)}};
    fx.renderer.sortingOrder = MapSorting::EFFECT + 1;
    // Has to follow the general settings, because it replaces the start size with a larger one for
    // effects that show nothing but sparks.
    if (!art) {
        EnsureSparkSprite();
        fx.renderer.spriteName = kSparkSprite;
        fx.main.startSize = {0.1f, 0.24f};
        fx.sizeOverLifetime = {{0, 1.0f}, {1, 0.4f}};
    }
}

void BuildUIEffect(engine::GameObject& root, const VFXData& row) {
    // A root without a rect transform skips the sizing but still gets its image.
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
        // The builder captures its own copy of the row, so it does not depend on the table after
        // this function returns.
        VFXData copy = *row;
        // One flag both picks the builder and goes to Register, so the two cannot disagree.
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
