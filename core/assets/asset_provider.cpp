/*
 * Loads sprites, templates and clips through one shared path, TypedLoad, and keeps a handle per
 * name in the table of its kind. The three tables sit in one static object that is reset with the
 * engine, and ReleaseAllAssets empties them together. Loader registration runs ahead of each load
 * and existence check, so callers need no set-up call.
 */
#include "core/assets/asset_provider.h"

#include "core/assets/material.h"
#include "core/locale/ui_font.h"
#include "engine/audio/audio_assets.h"
#include "engine/render/sprites.h"
#include "engine/time/reset_on_engine_reset.h"

namespace {
struct Tables {
    AssetProvider::HandleDict<engine::Sprite> sprites;
    AssetProvider::HandleDict<engine::Template> prefabs;
    AssetProvider::HandleDict<engine::AudioClip> audio;
};

Tables& T() {
    // A reset engine starts with no loaded assets: the kept handles go with it.
    static engine::ResetOnEngineReset<Tables> tables;
    return *tables;
}
}  // namespace

AssetProvider::HandleDict<engine::Sprite>& AssetProvider::spriteHandleDict() { return T().sprites; }
AssetProvider::HandleDict<engine::Template>& AssetProvider::prefabHandleDict() { return T().prefabs; }
AssetProvider::HandleDict<engine::AudioClip>& AssetProvider::audioHandleDict() { return T().audio; }

// Called again with each load, so the registrations must tolerate repetition; Material's does it
// with a static flag.
void AssetProvider::EnsureLoaders() {
    engine::AudioAssets::Register();
    engine::Sprites::RegisterAssetLoaders();
    Material::RegisterLoader();
    UIFont::RegisterLoader();
}

engine::Task<engine::SpritePtr> AssetProvider::GetSpriteAsync(std::string name) {
    // Awaited here, unlike the template and clip loads that hand back the TypedLoad task itself,
    // because the const pointer still has to be converted.
    std::shared_ptr<const engine::Sprite> sprite =
        co_await TypedLoad<engine::Sprite>(std::move(name), spriteHandleDict(), /*checkStatus=*/true, "sprite");
    // Sprites are shared and never changed after loading; images and renderers hold them as SpritePtr.
    co_return std::const_pointer_cast<engine::Sprite>(std::move(sprite));
}

engine::Task<std::shared_ptr<const engine::Template>> AssetProvider::GetPrefabAsync(std::string name) {
    return TypedLoad<engine::Template>(std::move(name), prefabHandleDict(), /*checkStatus=*/false, "template");
}

engine::Task<std::shared_ptr<const engine::AudioClip>> AssetProvider::GetAudioAsync(std::string name) {
    return TypedLoad<engine::AudioClip>(std::move(name), audioHandleDict(), /*checkStatus=*/true, "audio clip");
}

void AssetProvider::ReleaseAllAssets() {
    engine::Log::Info("releasing every kept asset handle");
    // Counted first, since releasing clears the tables and their sizes would then be 0. Handles
    // that are no longer valid count too: 3 sprites, 2 templates and 4 clips log 9.
    size_t count = spriteHandleDict().size() + prefabHandleDict().size() + audioHandleDict().size();
    ReleaseDictionaryAssets(&spriteHandleDict());
    ReleaseDictionaryAssets(&prefabHandleDict());
    ReleaseDictionaryAssets(&audioHandleDict());
    engine::Log::Info("released {} asset handles", count);
}

bool AssetProvider::CheckAssetExists(std::string_view key) {
    EnsureLoaders();
    engine::Log::Info("looking for asset '{}'", key);
    if (engine::AssetCatalog::CheckAssetExists(key)) {
        engine::Log::Info("asset '{}' found", key);
        return true;
    }
    engine::Log::Info("asset '{}' not found", key);
    return false;
}
