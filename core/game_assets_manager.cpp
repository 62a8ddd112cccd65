#include "core/game_assets_manager.h"

#include <exception>

#include "core/asset_names.h"
#include "core/asset_provider.h"
#include "core/game_data.h"
#include "engine/core/owner_scope.h"

namespace {
// Runs `load` and gives its result, or null (logged) when it ends with an error; a cancellation (the
// manager is gone) goes on up.
template <class T>
engine::Task<std::shared_ptr<const T>> LoadOrNull(std::string name, const char* kind) {
    std::shared_ptr<const T> asset;
    try {
        asset = co_await AssetProvider::GetAssetAsync<T>(name);
    } catch (const engine::OperationCanceled&) {
        throw;
    } catch (const std::exception& e) {
        engine::Log::Error("{} '{}' failed to load: {}", kind, name, e.what());
    }
    if (!asset) engine::Log::Error("{} '{}' could not be loaded", kind, name);
    co_return asset;
}
}  // namespace

void GameAssetsManager::Init() {
    // The preload's waits belong to this manager: if it is destroyed (a restart) they end instead of
    // resuming into it.
    engine::TaskOwnerScope scope(this);
    Preload().Forget();
}

engine::Task<> GameAssetsManager::Preload() {
    preloaded_ = false;
    co_await InitVFXAssets();
    co_await InitAudioAssets();
    co_await InitMaterialAssets();
    co_await InitMapObjectAssets();
    preloaded_ = true;
    engine::Log::Info("view assets preloaded: {} effects, {} sounds, {} materials, {} map pieces",
                      vfxPrefabDict_.size(), audioClipDict_.size(), materialDict_.size(), mapObjectPrefabDict_.size());
}

void GameAssetsManager::ResetDynamicFont() {}

void GameAssetsManager::AwaitBatchFailed(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        engine::Log::Error("a preload batch had a failed load: {}", e.what());
    } catch (...) {
        engine::Log::Error("a preload batch had a failed load");
    }
}

engine::Task<> GameAssetsManager::InitVFXAssets() {
    vfxPrefabDict_.clear();
    std::vector<std::string> names;
    for (const auto& [name, row] : GameData::AllVFX()) names.push_back(name);
    co_await LoadAssets<std::string>(
        names, [this](const std::string& name) { return LoadVFX(name); }, kBatchSize);
}

engine::Task<> GameAssetsManager::InitAudioAssets() {
    audioClipDict_.clear();
    std::vector<std::shared_ptr<AudioData>> records;
    for (const auto& [name, row] : GameData::AllAudio()) records.push_back(row);
    co_await LoadAssets<std::shared_ptr<AudioData>>(
        records, [this](const std::shared_ptr<AudioData>& row) { return LoadSFXAudioClip(row ? row->clipName : ""); },
        kBatchSize);
}

engine::Task<> GameAssetsManager::InitMaterialAssets() {
    materialDict_.clear();
    std::vector<engine::Task<>> loads;
    loads.push_back(LoadMaterial(MaterialNames::WHITE_FLASH));
    loads.push_back(LoadMaterial(MaterialNames::GLOW));
    try {
        co_await engine::WhenAll(std::move(loads));
    } catch (const engine::OperationCanceled&) {
        throw;
    } catch (...) {
        AwaitBatchFailed(std::current_exception());
    }
}

engine::Task<> GameAssetsManager::InitMapObjectAssets() {
    mapObjectPrefabDict_.clear();
    std::vector<engine::Task<>> loads;
    for (const std::string& name : MapObjectNames::All()) loads.push_back(LoadMapObject(name));
    try {
        co_await engine::WhenAll(std::move(loads));
    } catch (const engine::OperationCanceled&) {
        throw;
    } catch (...) {
        AwaitBatchFailed(std::current_exception());
    }
}

engine::Task<> GameAssetsManager::LoadVFX(std::string vfxName) {
    TemplatePtr t = co_await LoadOrNull<engine::Template>(vfxName, "effect template");
    vfxPrefabDict_.try_emplace(std::move(vfxName), std::move(t));
}

engine::Task<> GameAssetsManager::LoadSFXAudioClip(std::string sfxName) {
    ClipPtr clip = co_await LoadOrNull<engine::AudioClip>(sfxName, "sound effect");
    audioClipDict_.try_emplace(std::move(sfxName), std::move(clip));
}

engine::Task<> GameAssetsManager::LoadMaterial(std::string materialName) {
    MaterialPtr m = co_await LoadOrNull<Material>(materialName, "material");
    materialDict_.try_emplace(std::move(materialName), std::move(m));
}

engine::Task<> GameAssetsManager::LoadMapObject(std::string mapObjectName) {
    TemplatePtr t = co_await LoadOrNull<engine::Template>(mapObjectName, "map piece");
    mapObjectPrefabDict_.try_emplace(std::move(mapObjectName), std::move(t));
}

GameAssetsManager::TemplatePtr GameAssetsManager::GetVFXPrefab(std::string_view vfxName) const {
    return Lookup(vfxPrefabDict_, vfxName, "effect template");
}

GameAssetsManager::ClipPtr GameAssetsManager::GetAudioClip(std::string_view sfxName) const {
    return Lookup(audioClipDict_, sfxName, "sound effect");
}

GameAssetsManager::MaterialPtr GameAssetsManager::GetMaterial(std::string_view materialName) const {
    return Lookup(materialDict_, materialName, "material");
}

GameAssetsManager::TemplatePtr GameAssetsManager::GetMapObjectPrefab(std::string_view mapObjectName) const {
    return Lookup(mapObjectPrefabDict_, mapObjectName, "map piece");
}

GameAssetsManager::TemplatePtr GameAssetsManager::GetUnitPrefab(std::string_view name) const {
    return Lookup(unitPrefabDict_, name, "unit template");
}
