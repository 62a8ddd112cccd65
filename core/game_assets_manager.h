// The view asset service: preloads the assets the game needs at any moment (the UI font, every effect
// template and sound effect of the tables, the two materials, the 23 room-map pieces) and hands them out
// by name afterwards; puts sprites on images by name; reads single images out of sprite atlases.
//   GameAssetsManager::Instance()->Init();                       // start-up: the preload runs on its own
//   auto clip = GameAssetsManager::Instance()->GetAudioClip("coin");   // null (logged) until loaded
// A lookup of a name that is not (yet) loaded is logged and gives null; one failed load never stops the
// rest of the preload.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/material.h"
#include "core/singleton.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/task/cancellation.h"
#include "engine/task/task.h"

class GameAssetsManager : public Singleton<GameAssetsManager> {
public:
    using TemplatePtr = std::shared_ptr<const engine::Template>;
    using ClipPtr = std::shared_ptr<const engine::AudioClip>;
    using MaterialPtr = std::shared_ptr<const Material>;

    /// At most this many effect and sound loads are in flight at once.
    static constexpr int kBatchSize = 30;

    GameAssetsManager() { wantsFrameCalls_ = false; }

    // ---- preload
    /// Starts the preload and returns at once.
    void Init();
    /// True once every step of the preload has run.
    bool isPreloaded() const { return preloaded_; }
    /// Drops the glyphs generated for the fonts so they are made anew on demand.
    void ResetDynamicFont();
    engine::Task<> InitVFXAssets();
    engine::Task<> InitAudioAssets();
    engine::Task<> InitMaterialAssets();
    engine::Task<> InitMapObjectAssets();
    /// Loads one asset with the generic load and stores it (null when it failed) under its name.
    engine::Task<> LoadVFX(std::string vfxName);
    engine::Task<> LoadSFXAudioClip(std::string sfxName);
    engine::Task<> LoadMaterial(std::string materialName);
    engine::Task<> LoadMapObject(std::string mapObjectName);

    /// Runs `loadFunc` on every item in order, never more than `batchSize` at a time: a batch starts when
    /// the previous one has finished entirely. A load that fails is logged and the others go on.
    template <class T>
    static engine::Task<> LoadAssets(const std::vector<T>& items, std::function<engine::Task<>(const T&)> loadFunc,
                                     int batchSize);

    // ---- lookups (after the preload; null and a logged error for a name not stored)
    TemplatePtr GetVFXPrefab(std::string_view vfxName) const;
    ClipPtr GetAudioClip(std::string_view sfxName) const;
    MaterialPtr GetMaterial(std::string_view materialName) const;
    TemplatePtr GetMapObjectPrefab(std::string_view mapObjectName) const;
    /// Declared for units; nothing fills this table.
    TemplatePtr GetUnitPrefab(std::string_view name) const;

    const std::unordered_map<std::string, TemplatePtr>& vfxPrefabDict() const { return vfxPrefabDict_; }
    const std::unordered_map<std::string, ClipPtr>& audioClipDict() const { return audioClipDict_; }
    const std::unordered_map<std::string, MaterialPtr>& materialDict() const { return materialDict_; }
    const std::unordered_map<std::string, TemplatePtr>& mapObjectPrefabDict() const { return mapObjectPrefabDict_; }

private:
    engine::Task<> Preload();
    static void AwaitBatchFailed(std::exception_ptr error);
    template <class V>
    static std::shared_ptr<const V> Lookup(const std::unordered_map<std::string, std::shared_ptr<const V>>& table,
                                           std::string_view name, const char* kind);

    std::unordered_map<std::string, TemplatePtr> vfxPrefabDict_;
    std::unordered_map<std::string, ClipPtr> audioClipDict_;
    std::unordered_map<std::string, MaterialPtr> materialDict_;
    std::unordered_map<std::string, TemplatePtr> mapObjectPrefabDict_;
    std::unordered_map<std::string, TemplatePtr> unitPrefabDict_;
    std::unordered_map<std::string, TemplatePtr> dynamicPrefabDict_;
    bool preloaded_ = false;
};

template <class T>
engine::Task<> GameAssetsManager::LoadAssets(const std::vector<T>& items,
                                             std::function<engine::Task<>(const T&)> loadFunc, int batchSize) {
    if (batchSize < 1) batchSize = 1;
    std::vector<engine::Task<>> batch;
    batch.reserve(static_cast<size_t>(batchSize));
    auto finishBatch = [](std::vector<engine::Task<>>& tasks) -> engine::Task<> {
        try {
            co_await engine::WhenAll(std::move(tasks));
        } catch (const engine::OperationCanceled&) {
            throw;
        } catch (...) {
            AwaitBatchFailed(std::current_exception());
        }
    };
    for (const T& item : items) {
        batch.push_back(loadFunc(item));
        if (static_cast<int>(batch.size()) == batchSize) {
            co_await finishBatch(batch);
            batch.clear();
        }
    }
    if (!batch.empty()) co_await finishBatch(batch);
}

template <class V>
std::shared_ptr<const V> GameAssetsManager::Lookup(
    const std::unordered_map<std::string, std::shared_ptr<const V>>& table, std::string_view name, const char* kind) {
    auto it = table.find(std::string(name));
    if (it == table.end()) {
        engine::Log::Error("{} '{}' is not loaded", kind, name);
        return nullptr;
    }
    return it->second;
}
