// The stand-ins of the unit presentation's two materials. Sprites here have no shaders: a material names
// the look a sprite renderer gives a unit (its flash or its outline glow) with its colour.
//   auto flash = GameAssetsManager::Instance()->GetMaterial(MaterialNames::WHITE_FLASH);
//   if (flash) renderer.color = flash->color;
#pragma once

#include <string>
#include <string_view>

#include "engine/core/math.h"

struct Material {
    enum class Effect { WhiteFlash, Glow };

    std::string name;
    Effect effect = Effect::WhiteFlash;
    engine::Color color = engine::Color::white();
    /// How strongly the look is applied when fully on (0..1).
    float strength = 1;

    /// Adds the loader of the two materials to the asset catalogue (once).
    static void RegisterLoader();
    /// The material of that name, or null for any other name.
    static const Material* Find(std::string_view name);
};
