// The sprite cache: PNG files under assets/ by address, or a generated placeholder when no file exists.
// An address is the file's path below assets/ without ".png" ("ui/icon_coin"), or just its name
// ("icon_coin") when that name is unique enough. An optional "<name>.sprite.json" beside the PNG sets
// {"pivot": [x, y], "pixelsPerUnit": n, "border": [left, bottom, right, top]}.
//   engine::SpritePtr coin = engine::Sprites::Load("icon_coin");      // never null
//   if (!engine::Sprites::HasFile("icon_gem")) { ... }                // the placeholder is in use
// Through the asset catalogue (after RegisterAssetLoaders() at start-up):
//   auto h = co_await engine::AssetCatalog::LoadAssetAsync<engine::Sprite>("icon_coin");   // never fails
//   auto a = co_await engine::AssetCatalog::LoadAssetAsync<engine::SpriteAtlas>("cards");
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"

namespace engine {

class Sprites {
public:
    /// The sprite at `address` (cached): from its file when one exists, else the placeholder. Never null.
    static SpritePtr Load(std::string_view address);
    /// The sprite from its file only; null when no file exists.
    static SpritePtr Find(std::string_view address);
    /// True when a PNG file backs `address`.
    static bool HasFile(std::string_view address);
    /// The PNG file behind `address`, or empty.
    static std::string FileFor(std::string_view address);
    /// Puts a sprite in the cache under `address` (atlas parts, sprites made in code); it stays cached.
    static void Register(std::string address, SpritePtr sprite);
    /// Drops the loaded sprites nothing outside the cache holds (a later Load reads the file again); gives
    /// how many. Registered sprites stay. Costs one walk of the cache.
    static size_t UnloadUnused();
    /// Every address that has a file, sorted.
    static std::vector<std::string> FileAddresses();
    /// Drops the cache and the file index (the next Load scans assets/ again).
    static void Clear();
    /// Adds the sprite and atlas loaders and the cache's unloader to engine::AssetCatalog (once; later calls
    /// do nothing). Sprite
    /// loads never fail: an address without a file gets its placeholder, from a fallback loader, so
    /// AssetCatalog::CheckAssetExists stays true only for sprites with a file.
    static void RegisterAssetLoaders();
    /// Takes those loaders out again (tests).
    static void UnregisterAssetLoaders();
};

}  // namespace engine
