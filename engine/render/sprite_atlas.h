// A sprite atlas: a named set of sprites looked up by name. An atlas at address "cards" is the folder
// assets/cards/ (each PNG in it a sprite), or a single sheet assets/cards.png with a sheet description
// assets/cards.atlas.json: {"sprites": {"name": [x, y, w, h], ...}} (pixels, top-left origin).
// A name the atlas lacks still gets a sprite: the placeholder of "<atlas>/<name>".
//   auto atlas = engine::SpriteAtlas::Load("cards");
//   engine::SpritePtr s = atlas->GetSprite("card_knight");
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/sprite.h"

namespace engine {

class SpriteAtlas {
public:
    /// Loads (or builds empty) the atlas at `address`. Never null.
    static std::shared_ptr<SpriteAtlas> Load(std::string_view address);

    const std::string& name() const { return name_; }
    /// The sprite called `name`; the placeholder for it when the atlas has no such sprite. Never null.
    SpritePtr GetSprite(std::string_view name) const;
    /// True when the atlas has a real sprite of that name.
    bool Contains(std::string_view name) const { return sprites_.count(std::string(name)) > 0; }
    int spriteCount() const { return static_cast<int>(sprites_.size()); }
    /// Adds or replaces a sprite.
    void Add(std::string name, SpritePtr sprite);

private:
    std::string name_;
    std::map<std::string, SpritePtr, std::less<>> sprites_;
};

}  // namespace engine
