/*
 * Keeps two constant materials and makes them loadable through the asset catalogue, whose exists
 * and load requests are both answered from Find.
 */
#include "core/assets/material.h"

#include <memory>

#include "core/assets/asset_names.h"
#include "engine/assets/asset_catalog.h"

namespace {
const Material kWhiteFlash{MaterialNames::WHITE_FLASH, Material::Effect::WhiteFlash, engine::Color::white(), 1.0f};
const Material kGlow{MaterialNames::GLOW, Material::Effect::Glow, {1.0f, 0.85f, 0.3f, 1.0f}, 0.8f};
}  // namespace

const Material* Material::Find(std::string_view name) {
    if (name == kWhiteFlash.name) return &kWhiteFlash;
    if (name == kGlow.name) return &kGlow;
    return nullptr;
}

void Material::RegisterLoader() {
    static bool registered = false;
    if (registered) return;
    // Set before the loader is added, so later calls return at once and the catalogue gets it a
    // single time.
    registered = true;
    engine::AssetLoader<Material> loader;
    loader.exists = [](std::string_view address) { return Find(address) != nullptr; };
    loader.load = [](std::string address) -> engine::Task<std::shared_ptr<const Material>> {
        const Material* m = Find(address);
        // Each load hands out a new heap copy, because the shared_ptr must own its object and the
        // constants are static.
        co_return m ? std::make_shared<const Material>(*m) : nullptr;
    };
    engine::AssetCatalog::AddLoader<Material>("material", std::move(loader));
}
