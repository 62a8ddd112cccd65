/*
 * Fills name-keyed tables of effects, clips, materials and map pieces in one sequential preload,
 * then answers lookups from them without loading anything. Failures are handled at two levels:
 * LoadOrNull turns a failed load into a logged null, and the batch steps catch what still escapes,
 * while a cancellation passes through both. Sprite assignment and atlas reading work apart from
 * the preload and load on demand; atlases are shared through a static table that the preload
 * empties near its end.
 */
#include "core/assets/game_assets_manager.h"

#include <fmt/format.h>

#include <exception>

#include "core/assets/asset_names.h"
#include "core/assets/asset_provider.h"
#include "core/data/game_data.h"
#include "core/assets/view_asset_templates.h"
#include "engine/core/owner_scope.h"
#include "engine/platform/prefs.h"
#include "engine/render/fonts.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "engine/time/reset_on_engine_reset.h"
#include "engine/ui/image.h"
#include "core/locale/languages.h"
#include "core/locale/loc_keys.h"
#include "core/settings/setting_keys.h"

namespace {
// Runs `load` and gives its result, or null (logged) when it ends with an error; a cancellation (the
// manager is gone) goes on up.
template <class T>
engine::Task<std::shared_ptr<const T>> LoadOrNull(std::string name, const char* kind) {
    std::shared_ptr<const T> asset;
    try {
        // The name is copied, not moved, because the log lines below still need it.
        asset = co_await AssetProvider::GetAssetAsync<T>(name);
    } catch (const engine::OperationCanceled&) {
        // This handler stands first so that the general one below cannot turn a cancellation into
        // a null result.
        throw;
    } catch (const std::exception& e) {
        engine::Log::Error("{} '{}' failed to load: {}", kind, name, e.what());
    }
    // A load that threw also gets here with asset still null, so it logs both messages; a load
    // that merely gave null logs just this one.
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
    // Cleared first, so that a repeated Init does not report ready while the tables are being
    // rebuilt.
    preloaded_ = false;
    // Each step is awaited before the next begins, so within one preload effects and sounds never
    // load side by side and the kBatchSize limit covers them together.
    co_await InitFont();
    co_await InitVFXAssets();
    co_await InitAudioAssets();
    co_await InitMaterialAssets();
    co_await InitMapObjectAssets();
    // Drops the atlases cached up to now; the next LoadImageByName for one of them loads it again.
    spriteAtlaDict() = {};
    // Says that the steps have ended, not that each asset is there: a failed one is stored as
    // null. A cancellation leaves Preload before this line, so the flag stays false.
    preloaded_ = true;
    engine::Log::Info("view assets preloaded: {} effects, {} sounds, {} materials, {} map pieces",
                      vfxPrefabDict_.size(), audioClipDict_.size(), materialDict_.size(), mapObjectPrefabDict_.size());
}

std::string GameAssetsManager::FontAddress(std::string_view languageCode) {
    // Both Chinese codes share one address; any other code, including the empty default passed by
    // InitFont, goes through Languages::GetFont.
    if (languageCode == LocKeys::LANGUAGE_ZHT || languageCode == LocKeys::LANGUAGE_ZHS) return FontNames::CHINESE;
    return FontNames::PREFIX + Languages::GetFont(languageCode);
}

engine::Task<> GameAssetsManager::InitFont() {
    // The language is read when this runs, so a changed setting needs another InitFont to take
    // effect. If that load fails, font_ becomes null and the font held before is given up.
    std::string address = FontAddress(engine::Prefs::GetString(SettingKeys::LANGUAGE, ""));
    font_ = co_await LoadOrNull<UIFont>(address, "font");
}

void GameAssetsManager::ResetDynamicFont() {
    if (!font_ || font_->fallbacks.empty()) return;
    // Closing the open fonts drops every glyph rendered so far; texts render theirs again on demand.
    engine::Fonts::Reload();
}

// An exception_ptr can be inspected only by rethrowing it, hence the throw and catch in one
// function. Nothing leaves these handlers, so the preload carries on; the last one covers thrown
// types that have no what().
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
    // LoadVFX stores with try_emplace, which never replaces an entry, so without this clear a
    // second preload would keep the old templates.
    vfxPrefabDict_.clear();
    // Registration comes before the loads, because these names may have no template until it has
    // run.
    RegisterEffectTemplates(GameData::AllVFX());
    // The names are copied out first, so that no iterator into the data table is held while loads
    // are suspended.
    std::vector<std::string> names;
    for (const auto& [name, row] : GameData::AllVFX()) names.push_back(name);
    co_await LoadAssets<std::string>(
        std::move(names), [this](const std::string& name) { return LoadVFX(name); }, kBatchSize);
}

engine::Task<> GameAssetsManager::InitAudioAssets() {
    audioClipDict_.clear();
    std::vector<std::shared_ptr<AudioData>> records;
    // Clips end up stored under the row's clipName, not its key in the data table, so GetAudioClip
    // has to be asked by clip name. Rows that share a clip each load it, and the first to finish
    // is the one stored.
    for (const auto& [name, row] : GameData::AllAudio()) records.push_back(row);
    // With 65 rows and a batch size of 30 the loads run as 30, 30 and 5, each batch waiting for
    // the whole of the one before.
    co_await LoadAssets<std::shared_ptr<AudioData>>(
        std::move(records),
        [this](const std::shared_ptr<AudioData>& row) { return LoadSFXAudioClip(row ? row->clipName : ""); },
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
        // A cancellation has to leave this step; swallowed here, it would let Preload go on and
        // finally set preloaded_.
        throw;
    } catch (...) {
        AwaitBatchFailed(std::current_exception());
    }
}

engine::Task<> GameAssetsManager::InitMapObjectAssets() {
    mapObjectPrefabDict_.clear();
    RegisterMapObjectTemplates();
    std::vector<engine::Task<>> loads;
    // The map pieces go into a single WhenAll, so the kBatchSize limit does not apply to them.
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
    // A null result is stored as well, so a later lookup of a failed name quietly gives null; the
    // "is not loaded" error appears just for names absent from the table. The other three loaders
    // store in the same way.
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

// ---------------------------------------------------------------- sprites on images

engine::SpritePtr GameAssetsManager::PlaceholderSprite() { return engine::Sprites::Load(SpriteNames::PLACEHOLDER); }

void GameAssetsManager::AssignIcon(const std::string& targetName, engine::Image* target) {
    // Makes the image the owner of the load, as Init does with the manager, so the wait ends with
    // the image instead of resuming after it.
    engine::TaskOwnerScope scope(target);
    AssignSpriteAsync(targetName, target, SpriteNames::ICON_PREFIX, {}).Forget();
}

void GameAssetsManager::AssignPicture(const std::string& targetName, engine::Image* target) {
    engine::TaskOwnerScope scope(target);
    AssignSpriteAsync(targetName, target, SpriteNames::PICTURE_PREFIX, {}).Forget();
}

// The callback also runs after a load that gave null, since that result is still put on the image.
// It is skipped when the target is null or destroyed, so work that must happen in any case cannot
// depend on it.
void GameAssetsManager::AssignSpriteUI(const std::string& targetName, engine::Image* target,
                                       std::function<void()> callback) {
    engine::TaskOwnerScope scope(target);
    AssignSpriteAsync(targetName, target, "", std::move(callback)).Forget();
}

engine::Task<> GameAssetsManager::AssignSpriteAsync(std::string targetName, engine::Image* target, std::string prefix,
                                                    std::function<void()> callback) {
    // The Ref can be tested again after the wait and is then empty if the image was destroyed,
    // which the raw pointer could not tell.
    engine::Ref<engine::Image> image = target;
    if (!image) {
        engine::Log::Warning("no image to show '{}{}' on", prefix, targetName);
        co_return;
    }
    image->SetSprite(PlaceholderSprite());
    engine::SpritePtr sprite = co_await AssetProvider::GetSpriteAsync(prefix + targetName);
    if (!image) co_return;  // the image went while its sprite loaded
    image->SetSprite(std::move(sprite));
    if (callback) callback();
}

void GameAssetsManager::AssignSprite(const std::string& targetName, engine::SpriteRenderer* target) {
    engine::TaskOwnerScope scope(target);
    // The lambda captures nothing on purpose of lifetime: the closure is a temporary that is gone
    // after this statement, while the coroutine may still be waiting. Its parameters are kept in
    // the coroutine's own frame, so the name and the renderer reference stay usable.
    [](std::string name, engine::Ref<engine::SpriteRenderer> renderer) -> engine::Task<> {
        if (!renderer) co_return;
        engine::SpritePtr sprite = co_await AssetProvider::GetSpriteAsync(name);
        if (renderer) renderer->SetSprite(std::move(sprite));
    }(targetName, target)
                                                                              .Forget();
}

// ---------------------------------------------------------------- atlas images

std::unordered_map<std::string, GameAssetsManager::AtlasPtr>& GameAssetsManager::spriteAtlaDict() {
    static engine::ResetOnEngineReset<std::unordered_map<std::string, AtlasPtr>> dict;
    return *dict;
}

engine::Task<engine::SpritePtr> GameAssetsManager::LoadImageByName(std::string altasName, std::string imageName) {
    AtlasPtr atlas;
    if (auto it = spriteAtlaDict().find(altasName); it != spriteAtlaDict().end()) atlas = it->second;
    if (!atlas) {
        // The table may change during this wait, so the insertion below looks the name up afresh
        // instead of relying on the earlier search.
        AtlasPtr loaded = co_await AssetProvider::GetAssetAsync<engine::SpriteAtlas>(altasName);
        if (!loaded) {
            // Nothing is stored for a failed atlas, so the next request for it tries the load
            // again.
            engine::Log::Warning("sprite atlas '{}' could not be loaded", altasName);
            co_return nullptr;
        }
        // A call that finished meanwhile may have stored one: the first stored stays.
        atlas = spriteAtlaDict().try_emplace(altasName, std::move(loaded)).first->second;
    }
    if (!atlas->Contains(imageName)) {
        engine::Log::Warning("sprite atlas '{}' has no image '{}'", altasName, imageName);
        co_return nullptr;
    }
    co_return atlas->GetSprite(imageName);
}

engine::Task<engine::SpritePtr> GameAssetsManager::LoadSoldierBody(std::string race, int stage, int index) {
    // The race is both the atlas name and the start of the image name: race "orc", stage 2, index
    // 1 reads "orc_body_2_1" from atlas "orc". The image name must be built before race is moved
    // from; the bullet, weapon-style and shadow variants follow the same order.
    std::string image = fmt::format("{}_body_{}_{}", race, stage, index);
    return LoadImageByName(std::move(race), std::move(image));
}

engine::Task<engine::SpritePtr> GameAssetsManager::LoadSoldierBullet(std::string race, int stage, int index) {
    std::string image = fmt::format("{}_bullet_{}_{}", race, stage, index);
    return LoadImageByName(std::move(race), std::move(image));
}

engine::Task<engine::SpritePtr> GameAssetsManager::LoadSoldierWp(std::string race, int stage, int index) {
    std::string image = fmt::format("{}_wp_{}_{}", race, stage, index);
    return LoadImageByName(std::move(race), std::move(image));
}

engine::Task<engine::SpritePtr> GameAssetsManager::LoadSoldierShadow(std::string race) {
    // Shadows have no stage or index, so a race has one: "orc" reads "orc_shadow" from atlas
    // "orc".
    std::string image = race + "_shadow";
    return LoadImageByName(std::move(race), std::move(image));
}
