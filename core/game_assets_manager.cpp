#include "core/game_assets_manager.h"

void GameAssetsManager::Init() {
    // TODO(game assets): start the preload of icons, materials and fonts through the asset provider.
}

void GameAssetsManager::ResetDynamicFont() {
    // TODO(game assets): clear the fallback fonts' generated glyphs once fonts are loaded here.
}
