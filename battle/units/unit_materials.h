// The two looks of the unit presentation (the white hit flash and the outline glow) as materials a sprite
// renderer can wear: a renderer's own look is saved as a RendererLook and put back later.
//   auto white = UnitMaterials::Get(MaterialNames::WHITE_FLASH);
//   RendererLook saved = RendererLook::Of(sr);
//   UnitMaterials::Apply(sr, *white);   ...   saved.ApplyTo(sr);
// Materials come from the game assets manager's preload; a scene without that service (a bare battle) uses
// the built-in definitions of the same names.
#pragma once

#include <memory>
#include <string_view>

#include "core/assets/material.h"
#include "engine/core/math.h"

namespace engine {
class SpriteRenderer;
}

/// What a material changes on a sprite renderer.
struct RendererLook {
    float flash = 0;
    float glow = 0;
    engine::Color glowColor{};

    static RendererLook Of(const engine::SpriteRenderer& sr);
    void ApplyTo(engine::SpriteRenderer& sr) const;
};

struct UnitMaterials {
    /// The material of that name: the preloaded one, else the built-in one; null for an unknown name.
    static std::shared_ptr<const Material> Get(std::string_view name);
    /// Puts `material` on `sr` (a flash washes it white, a glow turns it into a solid glow-coloured shape).
    static void Apply(engine::SpriteRenderer& sr, const Material& material);
};
