// The game's one entry to the asset catalogue: every template, sprite, clip and data asset is loaded here
// by its address. Each typed load keeps the first handle of a name so all of them can be released
// together; a failed sprite or clip is logged and gives null.
//   auto page = co_await AssetProvider::GetPrefabAsync("UIBattleMain");    // null when it failed
//   if (page) engine::Instantiate(*page, &root);
//   auto levels = co_await AssetProvider::GetAssetAsync<engine::DataAsset>("levels.json");  // text_asset.h
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/assets/asset_catalog.h"
#include "engine/assets/asset_handle.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/sprite.h"
#include "engine/task/task.h"

class AssetProvider {
public:
    template <class T>
    using HandleDict = std::unordered_map<std::string, engine::AssetHandle<T>>;

    /// The kept handles per kind (emptied by ReleaseAllAssets and by an engine reset).
    static HandleDict<engine::Sprite>& spriteHandleDict();
    static HandleDict<engine::Template>& prefabHandleDict();
    static HandleDict<engine::AudioClip>& audioHandleDict();

    /// An object template, or null. The handle is kept (under a new name) even when the load failed.
    static engine::Task<std::shared_ptr<const engine::Template>> GetPrefabAsync(std::string name);
    /// A sprite, or null (logged; a failed handle is not kept).
    static engine::Task<engine::SpritePtr> GetSpriteAsync(std::string name);
    /// An audio clip, or null (logged; a failed handle is not kept).
    static engine::Task<std::shared_ptr<const engine::AudioClip>> GetAudioAsync(std::string name);

    /// Any asset, or null; no log and no kept handle.
    template <class T>
    static engine::Task<std::shared_ptr<const T>> GetAssetAsync(std::string name) {
        EnsureLoaders();
        engine::AssetHandle<T> handle = co_await engine::AssetCatalog::LoadAssetAsync<T>(std::move(name));
        co_return handle.SharedResult();
    }
    /// Any asset, blocking until it is loaded (debug tools); null when it failed. No kept handle.
    template <class T>
    static std::shared_ptr<const T> GetAssetsEditor(std::string name) {
        EnsureLoaders();
        return engine::AssetCatalog::LoadAssetSync<T>(std::move(name)).SharedResult();
    }
    /// Loads the asset and hands it to `callback` (when given); a failed load is logged instead.
    template <class T>
    static engine::Task<> IEGetAsset(std::string name, std::function<void(std::shared_ptr<const T>)> callback) {
        EnsureLoaders();
        engine::AssetHandle<T> handle = co_await engine::AssetCatalog::LoadAssetAsync<T>(name);
        if (handle.Status() != engine::AsyncOperationStatus::Succeeded) {
            engine::Log::Error("asset '{}' could not be loaded", name);
            co_return;
        }
        if (callback) callback(handle.SharedResult());
    }

    /// Releases and empties the three handle tables (sprites, templates, clips).
    static void ReleaseAllAssets();
    /// Releases the still-valid handles of `table` and empties it; null does nothing.
    template <class T>
    static void ReleaseDictionaryAssets(HandleDict<T>* table) {
        if (!table) return;
        for (auto& [name, handle] : *table) {
            if (!handle.IsValid()) continue;
            engine::Log::Info("releasing {}", handle.DebugName());
            handle.Release();
        }
        engine::Log::Info("released a table of {} handles", table->size());
        table->clear();
    }
    /// True when some loader of the catalogue knows `key`; logs the question and the answer.
    static bool CheckAssetExists(std::string_view key);

    /// Adds the catalogue loaders of the engine's asset kinds (once).
    static void EnsureLoaders();

private:
    template <class T>
    static engine::Task<std::shared_ptr<const T>> TypedLoad(std::string name, HandleDict<T>& table, bool checkStatus,
                                                            const char* kind) {
        EnsureLoaders();
        engine::AssetHandle<T> handle = co_await engine::AssetCatalog::LoadAssetAsync<T>(name);
        if (checkStatus && handle.Status() != engine::AsyncOperationStatus::Succeeded) {
            engine::Log::Error("{} '{}' could not be loaded", kind, name);
            co_return handle.SharedResult();
        }
        table.try_emplace(std::move(name), handle);
        co_return handle.SharedResult();
    }
};
