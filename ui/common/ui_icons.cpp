/*
 * Puts a named sprite on an image, through the asset service when there is one and otherwise by
 * loading it directly.
 */
#include "ui/common/ui_icons.h"

#include "core/assets/asset_names.h"
#include "core/assets/game_assets_manager.h"
#include "engine/render/sprites.h"
#include "engine/ui/image.h"

namespace ui {

void AssignIcon(const std::string& name, engine::Image* image) {
    if (!image) return;
    // The service is looked up on each call, so a view can start on the direct path and use the
    // service later.
    if (GameAssetsManager* assets = GameAssetsManager::Instance())
        assets->AssignIcon(name, image);
    else
        image->SetSprite(engine::Sprites::Load(SpriteNames::ICON_PREFIX + name));
}

void AssignSprite(const std::string& name, engine::Image* image) {
    if (!image) return;
    if (GameAssetsManager* assets = GameAssetsManager::Instance())
        assets->AssignSpriteUI(name, image);
    else
        image->SetSprite(engine::Sprites::Load(name));
}

}  // namespace ui
