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

#include "core/assets/material.h"
#include "core/base/singleton.h"
#include "core/locale/ui_font.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/task/cancellation.h"
#include "engine/task/task.h"

namespace engine {
class Image;
class SpriteRenderer;
}  // namespace engine

class GameAssetsManager : public Singleton<GameAssetsManager> {
public:
    using TemplatePtr = std::shared_ptr<const engine::Template>;
    using ClipPtr = std::shared_ptr<const engine::AudioClip>;
    using MaterialPtr = std::shared_ptr<const Material>;
    using FontPtr = std::shared_ptr<const UIFont>;
    using AtlasPtr = std::shared_ptr<const engine::SpriteAtlas>;

    /// At most this many effect and sound loads are in flight at once.
    static constexpr int kBatchSize = 30;

    GameAssetsManager() { wantsFrameCalls_ = false; }

    // ---- preload
    /// Starts the preload and returns at once.
    void Init();
    /// True once every step of the preload has run.
    bool isPreloaded() const { return preloaded_; }
    /// Drops the glyphs generated for the font's fallback fonts so they are made anew on demand (nothing
    /// when no font is loaded or it has no fallbacks).
    void ResetDynamicFont();
    /// Loads the UI font of the stored language (null when that fails).
    engine::Task<> InitFont();
    /// The font address for a language code: the shared Chinese font, or the prefix and Languages::GetFont.
    static std::string FontAddress(std::string_view languageCode);
    /// The UI font for the current language; null until loaded.
    const FontPtr& font() const { return font_; }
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
    static engine::Task<> LoadAssets(std::vector<T> items, std::function<engine::Task<>(const T&)> loadFunc,
                                     int batchSize);

    // ---- lookups (after the preload; null and a logged error for a name not stored)
    TemplatePtr GetVFXPrefab(std::string_view vfxName) const;
    ClipPtr GetAudioClip(std::string_view sfxName) const;
    MaterialPtr GetMaterial(std::string_view materialName) const;
    TemplatePtr GetMapObjectPrefab(std::string_view mapObjectName) const;
    /// Declared for units; nothing fills this table.
    TemplatePtr GetUnitPrefab(std::string_view name) const;

    // ---- sprites on images (each returns at once; the sprite changes when its load completes)
    /// The icon prefix + `targetName`, with the placeholder until it arrives.
    void AssignIcon(const std::string& targetName, engine::Image* target);
    /// The picture prefix + `targetName`, with the placeholder until it arrives.
    void AssignPicture(const std::string& targetName, engine::Image* target);
    /// `targetName` itself, with the placeholder until it arrives; `callback` runs after.
    void AssignSpriteUI(const std::string& targetName, engine::Image* target, std::function<void()> callback = {});
    /// `targetName` on a world sprite renderer, without placeholder.
    void AssignSprite(const std::string& targetName, engine::SpriteRenderer* target);
    /// Puts the placeholder on `target`, loads prefix + targetName and puts the result (null included) on it,
    /// then calls `callback`. Ends early, without the callback, when the image is destroyed meanwhile.
    engine::Task<> AssignSpriteAsync(std::string targetName, engine::Image* target, std::string prefix,
                                     std::function<void()> callback);
    /// The sprite shown while an image's sprite loads.
    static engine::SpritePtr PlaceholderSprite();

    // ---- atlas images
    /// The sprite `imageName` of the atlas `altasName` (loaded once, then cached), or null (logged).
    static engine::Task<engine::SpritePtr> LoadImageByName(std::string altasName, std::string imageName);
    static engine::Task<engine::SpritePtr> LoadSoldierBody(std::string race, int stage, int index);
    static engine::Task<engine::SpritePtr> LoadSoldierBullet(std::string race, int stage, int index);
    static engine::Task<engine::SpritePtr> LoadSoldierWp(std::string race, int stage, int index);
    static engine::Task<engine::SpritePtr> LoadSoldierShadow(std::string race);
    /// The cached atlases.
    static std::unordered_map<std::string, AtlasPtr>& spriteAtlaDict();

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

    FontPtr font_;
    std::unordered_map<std::string, TemplatePtr> vfxPrefabDict_;
    std::unordered_map<std::string, ClipPtr> audioClipDict_;
    std::unordered_map<std::string, MaterialPtr> materialDict_;
    std::unordered_map<std::string, TemplatePtr> mapObjectPrefabDict_;
    std::unordered_map<std::string, TemplatePtr> unitPrefabDict_;
    std::unordered_map<std::string, TemplatePtr> dynamicPrefabDict_;
    bool preloaded_ = false;
};

template <class T>
engine::Task<> GameAssetsManager::LoadAssets(std::vector<T> items, std::function<engine::Task<>(const T&)> loadFunc,
                                             int batchSize) {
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
