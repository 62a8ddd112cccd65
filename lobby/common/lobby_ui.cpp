#include "lobby/common/lobby_ui.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>

#include "core/assets/asset_names.h"
#include "core/assets/game_assets_manager.h"
#include "engine/render/sprites.h"
#include "engine/ui/image.h"

namespace lobbyui {

void AssignIcon(const std::string& name, engine::Image* image) {
    if (!image) return;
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

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string FormatValue(float value) {
    if (!std::isfinite(value)) return "0";
    std::string text = fmt::format("{:.2f}", value);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    return text;
}

}  // namespace lobbyui
