/*
 * Keeps the handles of loaded templates and audio clips in two tables by type, so that they can be
 * released together. Both getters pass their table to TypedLoad, and ReleaseAllAssets goes through
 * the same tables; an engine reset clears them as well.
 */
#include "core/asset_provider.h"

#include "core/material.h"
#include "engine/audio/audio_assets.h"
#include "engine/time/frame_loop.h"

namespace {
struct Tables {
    AssetProvider::HandleDict<engine::Template> prefabs;
    AssetProvider::HandleDict<engine::AudioClip> audio;
};

Tables& T() {
    static Tables tables;
    static bool hooked = false;
    // The hook is added on the first call only. The flag is set beforehand, so a nested call to
    // T() cannot add a second one.
    if (!hooked) {
        hooked = true;
        // A reset engine starts with no loaded assets: the kept handles go with it.
        engine::FrameLoop::AddResetHook([] {
            T().prefabs.clear();
            T().audio.clear();
        });
    }
    return tables;
}
}  // namespace

AssetProvider::HandleDict<engine::Template>& AssetProvider::prefabHandleDict() { return T().prefabs; }
AssetProvider::HandleDict<engine::AudioClip>& AssetProvider::audioHandleDict() { return T().audio; }

void AssetProvider::EnsureLoaders() {
    engine::AudioAssets::Register();
    Material::RegisterLoader();
}

engine::Task<std::shared_ptr<const engine::Template>> AssetProvider::GetPrefabAsync(std::string name) {
    return TypedLoad<engine::Template>(std::move(name), prefabHandleDict(), /*checkStatus=*/false, "template");
}

engine::Task<std::shared_ptr<const engine::AudioClip>> AssetProvider::GetAudioAsync(std::string name) {
    return TypedLoad<engine::AudioClip>(std::move(name), audioHandleDict(), /*checkStatus=*/true, "audio clip");
}

void AssetProvider::ReleaseAllAssets() {
    engine::Log::Info("releasing every kept asset handle");
    // Counted before the release, so the closing log line reports how many handles were held at
    // the start.
    size_t count = prefabHandleDict().size() + audioHandleDict().size();
    ReleaseDictionaryAssets(&prefabHandleDict());
    ReleaseDictionaryAssets(&audioHandleDict());
    engine::Log::Info("released {} asset handles", count);
}

bool AssetProvider::CheckAssetExists(std::string_view key) {
    // The loaders are registered before the catalog is asked, so the check does not depend on an
    // earlier load.
    EnsureLoaders();
    engine::Log::Info("looking for asset '{}'", key);
    if (engine::AssetCatalog::CheckAssetExists(key)) {
        engine::Log::Info("asset '{}' found", key);
        return true;
    }
    engine::Log::Info("asset '{}' not found", key);
    return false;
}
