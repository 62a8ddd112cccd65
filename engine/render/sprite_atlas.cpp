/*
 * Fills an atlas either by cutting regions from one sheet or by collecting the PNGs of a folder
 * through the sprite cache. Lookups try the atlas's own map first and then fall back to that
 * cache.
 */
#include "engine/render/sprite_atlas.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/paths.h"
#include "engine/render/sprites.h"

namespace engine {

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(std::string_view address) {
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->name_ = std::string(address);
    std::string base = Paths::assetsPath() + "/" + atlas->name_;
    std::string text;
    // A readable description settles the choice: the folder is not searched, even when the sheet
    // fails to load and the atlas stays empty.
    if (ReadFile(base + ".atlas.json", text)) {
        auto sheet = Texture::LoadPng(base + ".png");
        try {
            auto j = nlohmann::json::parse(text);
            for (auto& [name, r] : j.at("sprites").items()) {
                Rect region{r.at(0).get<float>(), r.at(1).get<float>(), r.at(2).get<float>(), r.at(3).get<float>()};
                if (sheet) atlas->Add(name, Sprite::Create(sheet, name, region));
            }
        } catch (const std::exception& ex) {
            // Sprites added before the faulty entry stay in the atlas.
            Log::Warning("atlas '{}' description is malformed: {}", atlas->name_, ex.what());
        }
        return atlas;
    }
    std::error_code ec;
    if (std::filesystem::is_directory(base, ec)) {
        for (auto& entry : std::filesystem::directory_iterator(base, ec)) {
            if (entry.path().extension() != ".png") continue;
            std::string name = entry.path().stem().string();
            if (SpritePtr s = Sprites::Find(atlas->name_ + "/" + name)) atlas->Add(name, s);
        }
    }
    return atlas;
}

SpritePtr SpriteAtlas::GetSprite(std::string_view name) const {
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
    // The result is not added to the map, so Contains still answers false for this name
    // afterwards.
    return Sprites::Load(name_ + "/" + std::string(name));
}

void SpriteAtlas::Add(std::string name, SpritePtr sprite) {
    // Null sprites are dropped, which lets GetSprite return a found entry unchecked.
    if (sprite) sprites_[std::move(name)] = std::move(sprite);
}

}  // namespace engine
