// The asset catalogue: assets found by address and loaded asynchronously into handles.
// Built in: object templates (engine::Templates, type engine::Template), text files (engine::TextAsset) and
// JSON data files (engine::DataAsset) under the content folder data/, addressed by their path relative to
// it ("tables/items.csv"). Other modules add a loader per asset type (sprites, clips, fonts...) at start-up.
//   auto h = co_await engine::AssetCatalog::LoadAssetAsync<engine::Template>("UIBattleMain");
//   if (const engine::Template* t = h.Result()) engine::Instantiate(*t, &parent);
//   bool known = engine::AssetCatalog::CheckAssetExists("tables/items.csv");
//   engine::AssetCatalog::AddLoader<Sprite>("sprite", {exists, load});   // a module's own kind
// An unknown address gives a Failed handle (with its Error()), never an exception or a crash.
// Modules that cache what they load (the sprite cache) add an unloader, so that
//   size_t dropped = co_await engine::AssetCatalog::UnloadUnusedAssets();
// frees every cached asset nothing holds any more (a restart waits for it before the scene comes back).
// The built-in text and JSON asset types are only named here; code that reads them includes
// engine/assets/text_asset.h (which brings the JSON library).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "engine/assets/asset_handle.h"
#include "engine/core/scene.h"
#include "engine/task/task.h"

namespace engine {

struct TextAsset;
struct DataAsset;

/// One way of finding and loading assets of type T.
template <class T>
struct AssetLoader {
    /// Whether this loader knows `address` (cheap: no loading).
    std::function<bool(std::string_view address)> exists;
    /// Loads the asset; a null result or an exception makes the load fail. Runs on the main thread.
    std::function<Task<std::shared_ptr<const T>>(std::string address)> load;
    /// A fallback (a generated stand-in) is asked only after every other loader of its type, and what only it
    /// knows does not count as existing for CheckAssetExists.
    bool fallback = false;
};

class AssetCatalog {
public:
    /// Adds a loader for assets of type T under a kind name used in logs ("sprite"). Loaders of one type
    /// are asked in the order they were added. Returns an id for RemoveLoader.
    template <class T>
    static int AddLoader(std::string kind, AssetLoader<T> loader) {
        auto load = std::move(loader.load);
        return AddErased(
            std::type_index(typeid(T)), std::move(kind), std::move(loader.exists),
            [load](std::string address) { return Erase<T>(load, std::move(address)); }, loader.fallback);
    }
    static void RemoveLoader(int id);

    /// Loads the asset of type T at `address`; the task finishes in a later frame with a handle that
    /// succeeded or failed. Two loads of one address are two loads with two handles.
    template <class T>
    static Task<AssetHandle<T>> LoadAssetAsync(std::string address) {
        co_await NextFrame();  // never finished inside the call that starts it, like a real load
        co_return AssetHandle<T>(co_await LoadErased(std::type_index(typeid(T)), std::move(address)));
    }
    /// The same load, blocking until it finishes (the debug panel's synchronous load).
    template <class T>
    static AssetHandle<T> LoadAssetSync(std::string address, double timeoutSeconds = 10) {
        return AssetHandle<T>(LoadErasedSync(std::type_index(typeid(T)), std::move(address), timeoutSeconds));
    }
    /// True when a loader of any asset type (fallbacks aside) knows `address`.
    static bool CheckAssetExists(std::string_view address);

    /// Adds a cache's unloader, named `kind` in logs: it drops the cached assets that nothing outside the
    /// cache holds and returns how many it dropped. Returns an id for RemoveUnloader.
    static int AddUnloader(std::string kind, std::function<size_t()> unloadUnused);
    static void RemoveUnloader(int id);
    /// Drops every cached asset that nothing references any more and gives how many. Finishes at the end of
    /// the frame, after the objects destroyed in it are gone, so what they held no longer counts; runs the
    /// unloaders again until none drops anything (an asset may hold another cache's). Costs one walk of
    /// every cache per round.
    static Task<size_t> UnloadUnusedAssets();

private:
    using ErasedLoad = std::function<Task<std::shared_ptr<const void>>(std::string)>;
    static int AddErased(std::type_index type, std::string kind, std::function<bool(std::string_view)> exists,
                         ErasedLoad load, bool fallback);
    static Task<std::shared_ptr<detail::AssetHandleState>> LoadErased(std::type_index type, std::string address);
    static std::shared_ptr<detail::AssetHandleState> LoadErasedSync(std::type_index type, std::string address,
                                                                    double timeoutSeconds);
    template <class T>
    static Task<std::shared_ptr<const void>> Erase(std::function<Task<std::shared_ptr<const T>>(std::string)> load,
                                                   std::string address) {
        std::shared_ptr<const T> asset = co_await load(std::move(address));
        co_return std::static_pointer_cast<const void>(std::move(asset));
    }
};

}  // namespace engine
