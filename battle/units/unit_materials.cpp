/*
 * Looks up the flash and glow materials by name and writes them onto a sprite renderer, whose own
 * settings a RendererLook can copy out beforehand and write back.
 */
#include "battle/units/unit_materials.h"

#include "core/assets/game_assets_manager.h"
#include "engine/render/sprite_renderer.h"

RendererLook RendererLook::Of(const engine::SpriteRenderer& sr) {
    return {sr.flashAmount(), sr.glowAmount(), sr.glowColor()};
}

void RendererLook::ApplyTo(engine::SpriteRenderer& sr) const {
    sr.SetFlashAmount(flash);
    sr.SetGlowAmount(glow);
    sr.SetGlowColor(glowColor);
}

std::shared_ptr<const Material> UnitMaterials::Get(std::string_view name) {
    if (GameAssetsManager* assets = GameAssetsManager::Instance()) {
        auto it = assets->materialDict().find(std::string(name));
        // A preloaded entry that holds null counts as missing, so the lookup goes on to the
        // built-in definition.
        if (it != assets->materialDict().end() && it->second) return it->second;
    }
    // The built-in definitions live for the whole program: a handle that owns nothing.
    if (const Material* builtIn = Material::Find(name))
        return std::shared_ptr<const Material>(builtIn, [](const Material*) {});
    return nullptr;
}

// Each effect sets the other's amount to 0, so a glow put on during a flash replaces it instead of
// mixing with it.
void UnitMaterials::Apply(engine::SpriteRenderer& sr, const Material& material) {
    switch (material.effect) {
        case Material::Effect::WhiteFlash:
            sr.SetFlashAmount(material.strength);
            sr.SetGlowAmount(0);
            break;
        case Material::Effect::Glow:
            sr.SetFlashAmount(0);
            sr.SetGlowAmount(material.strength);
            sr.SetGlowColor(material.color);
            break;
    }
}
