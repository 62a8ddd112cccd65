/*
 * Checks the manager that preloads the game's sounds, effects, materials, map pieces and font, and
 * that puts sprites on images as they finish loading. Test loaders for sprites and atlases take a
 * frame or more, so a test can look at the state before a load ends, step frames, and look again.
 * The batching helper is tested alone with counted loads, and the lookups are tested before, after
 * and without a preload. Atlases sit in a table reached through static calls, so they can be
 * loaded without a manager, and a full preload replaces that table. Tests that read rows of the
 * game's data load the CSV first.
 */
#include "core/assets/game_assets_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/assets/asset_names.h"
#include "core/assets/asset_provider.h"
#include "core/data/game_data.h"
#include "core/assets/view_asset_templates.h"
#include "engine/assets/asset_catalog.h"
#include "engine/core/game_object.h"
#include "engine/platform/prefs.h"
#include "engine/render/fonts.h"
#include "engine/render/placeholder_sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/task/task.h"
#include "engine/ui/image.h"
#include "tests/support/harness.h"
#include "tests/support/log_recorder.h"
#include "tests/support/temp_dir.h"
#include "core/settings/setting_keys.h"

namespace {

using ::testing::ElementsAre;

class GameAssetsManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AssetProvider::EnsureLoaders();
        engine::AssetLoader<engine::Sprite> sprites;
        sprites.exists = [](std::string_view a) { return a == "icon_coin" || a == "icon_broken" || a == "banner" || a == "picture_coin"; };
        sprites.load = [](std::string a) -> engine::Task<std::shared_ptr<const engine::Sprite>> {
            // Two frames leave time to see the placeholder, or to destroy the image, before the
            // sprite arrives.
            co_await engine::DelayFrames(2);
            if (a == "icon_broken") co_return nullptr;
            co_return engine::PlaceholderSprite::Create(a);
        };
        spriteLoader_ = engine::AssetCatalog::AddLoader<engine::Sprite>("test sprite", std::move(sprites));
        engine::AssetLoader<engine::SpriteAtlas> atlases;
        atlases.exists = [](std::string_view a) { return a == "elf"; };
        atlases.load = [this](std::string a) -> engine::Task<std::shared_ptr<const engine::SpriteAtlas>> {
            // Lets a test show that later image requests reuse the atlas instead of loading it
            // again.
            ++atlasLoads_;
            co_await engine::NextFrame();
            auto atlas = engine::SpriteAtlas::Load(a);  // empty: no such folder
            // The images are added to a copy, so the atlas that Load returned stays as it was.
            auto copy = std::make_shared<engine::SpriteAtlas>(*atlas);
            copy->Add("elf_body_1_0", engine::PlaceholderSprite::Create("elf_body_1_0"));
            copy->Add("elf_shadow", engine::PlaceholderSprite::Create("elf_shadow"));
            copy->Add("elf_bullet_3_2", engine::PlaceholderSprite::Create("elf_bullet_3_2"));
            co_return copy;
        };
        atlasLoader_ = engine::AssetCatalog::AddLoader<engine::SpriteAtlas>("test atlas", std::move(atlases));
    }
    void TearDown() override {
        // The atlas loader captures the fixture, so it must not stay in the catalog after the
        // test.
        engine::AssetCatalog::RemoveLoader(spriteLoader_);
        engine::AssetCatalog::RemoveLoader(atlasLoader_);
        EngineTest::TearDown();
    }
    engine::Image& MakeImage() { return engine::GameObject::CreateUI("Icon").AddComponent<engine::Image>(); }
    // Steps frames until the task completes, then hands out its result; the task is owned here
    // while it runs.
    template <class T>
    T Await(engine::Task<T> task) {
        testsupport::RunUntil([&] { return task.IsCompleted(); }, 30, "load");
        return task.GetResult();
    }
    int spriteLoader_ = 0;
    int atlasLoader_ = 0;
    int atlasLoads_ = 0;
    testsupport::TempDir temp_;
    // Creates the manager on first use and returns the same one afterwards. A test can therefore
    // prepare settings or data first, and tests of the static functions run without a manager.
    GameAssetsManager& Manager() {
        if (!manager_) manager_ = &engine::GameObject::Create("Services").AddComponent<GameAssetsManager>();
        return *manager_;
    }
    // Not owned: the component belongs to its game object. Once a test destroys that object,
    // Manager() must not be called again, as it would return the old pointer.
    GameAssetsManager* manager_ = nullptr;
};

// Loads that take a few frames each and record how many were in flight when each one started.
struct FlightLog {
    int inFlight = 0;
    int maxInFlight = 0;
    int finished = 0;
    // One entry per load, in starting order, counting the load itself: the first load of a batch
    // records 1.
    std::vector<int> inFlightAtStart;

    engine::Task<> Load(int item) {
        // Everything up to the wait runs at the start of the load, so the count is right before
        // the next load begins.
        ++inFlight;
        maxInFlight = std::max(maxInFlight, inFlight);
        inFlightAtStart.push_back(inFlight);
        // Waits of 1 to 4 frames: item 3 takes four frames and item 4 takes one, so later items
        // can finish before earlier ones.
        co_await engine::DelayFrames(1 + item % 4);  // loads of one batch end in different frames
        --inFlight;
        ++finished;
    }
};

TEST_F(GameAssetsManagerTest, SixtyFiveLoadsRunInBatchesOfThirtyThirtyAndFive) {
    std::vector<int> items(65);
    for (int i = 0; i < 65; ++i) items[i] = i;
    FlightLog log;
    // The loads write to log through a reference, so log has to outlive the task.
    auto task = GameAssetsManager::LoadAssets<int>(
        items, [&](const int& i) { return log.Load(i); }, GameAssetsManager::kBatchSize);
    ASSERT_TRUE(testsupport::RunUntil([&] { return task.IsCompleted(); }, 100, "the batched loads"));
    task.GetResult();
    EXPECT_EQ(log.finished, 65);
    EXPECT_EQ(log.maxInFlight, 30);
    // A batch starts only once the previous one has finished entirely: each item finds exactly the
    // earlier items of its own batch in flight.
    ASSERT_EQ(log.inFlightAtStart.size(), 65u);
    // Item 29 finds 30 in flight, item 30 starts the second batch with 1, and item 64, the last of
    // the batch of five, finds 64 % 30 + 1 = 5.
    for (int i = 0; i < 65; ++i) EXPECT_EQ(log.inFlightAtStart[i], i % 30 + 1) << i;
}

TEST_F(GameAssetsManagerTest, AFailedLoadDoesNotStopTheOtherBatches) {
    testsupport::LogRecorder rec;
    std::vector<int> items{0, 1, 2, 3, 4, 5, 6};
    std::vector<int> done;
    auto load = [&](const int& i) -> engine::Task<> {
        co_await engine::NextFrame();
        // Thrown after the wait, so item 2 of the same batch is already under way. With a batch
        // size of 3 the batches are 0 to 2, 3 to 5, and 6 alone.
        if (i == 1) throw std::runtime_error("bad effect");
        done.push_back(i);
    };
    auto task = GameAssetsManager::LoadAssets<int>(items, load, 3);
    ASSERT_TRUE(testsupport::RunUntil([&] { return task.IsCompleted(); }, 20, "the loads"));
    // The exception of one item goes to the log and does not reach whoever awaits the whole run.
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_THAT(done, ElementsAre(0, 2, 3, 4, 5, 6));
    EXPECT_TRUE(rec.Contains(engine::LogLevel::Error, "bad effect"));
}

TEST_F(GameAssetsManagerTest, ABatchSizeBelowOneLoadsOneAtATime) {
    FlightLog log;
    // A batch size of 0 has to act as 1, since batches of no items would never get through the
    // list.
    auto task = GameAssetsManager::LoadAssets<int>(
        {0, 1, 2}, [&](const int& i) { return log.Load(i); }, 0);
    ASSERT_TRUE(testsupport::RunUntil([&] { return task.IsCompleted(); }, 30, "the loads"));
    EXPECT_EQ(log.maxInFlight, 1);
}

TEST_F(GameAssetsManagerTest, LookupsBeforeThePreloadAreLoggedAndNull) {
    testsupport::LogRecorder rec;
    auto& m = Manager();
    EXPECT_EQ(m.GetAudioClip("coin"), nullptr);
    EXPECT_EQ(m.GetVFXPrefab("vfx_hit"), nullptr);
    EXPECT_EQ(m.GetMaterial(MaterialNames::GLOW), nullptr);
    EXPECT_EQ(m.GetMapObjectPrefab(MapObjectNames::TILE), nullptr);
    EXPECT_EQ(m.GetUnitPrefab("footman"), nullptr);
    // One error for each of the five lookups above, each into a different kind of asset.
    EXPECT_EQ(rec.Count(engine::LogLevel::Error, "is not loaded"), 5);
}

TEST_F(GameAssetsManagerTest, AFailedLoadStoresNullUnderItsName) {
    testsupport::LogRecorder rec;
    auto& m = Manager();
    auto task = m.LoadSFXAudioClip("no_such_sound");
    ASSERT_TRUE(testsupport::RunUntil([&] { return task.IsCompleted(); }, 10, "the load"));
    // The name is present with a null value, which sets a load that was tried and failed apart
    // from one that never ran.
    ASSERT_EQ(m.audioClipDict().count("no_such_sound"), 1u);
    EXPECT_EQ(m.audioClipDict().at("no_such_sound"), nullptr);
    // Drops what the load itself logged, so the count below covers the lookup alone.
    rec.Clear();
    EXPECT_EQ(m.GetAudioClip("no_such_sound"), nullptr);
    EXPECT_EQ(rec.Count(engine::LogLevel::Error, "is not loaded"), 0);  // stored, as null
}

TEST_F(GameAssetsManagerTest, SoundsAndMaterialsOfTheGameLoad) {
    // The rows name the clips to load, so they must be there before InitAudioAssets runs.
    engine::RunSync(GameData::LoadAudioCSV());
    ASSERT_FALSE(GameData::AllAudio().empty());
    auto& m = Manager();
    auto sounds = m.InitAudioAssets();
    auto materials = m.InitMaterialAssets();
    // Both tasks are already started and run side by side; the wait ends when the slower one is
    // done.
    ASSERT_TRUE(testsupport::RunUntil([&] { return sounds.IsCompleted() && materials.IsCompleted(); }, 30, "loads"));
    // The table is keyed by clip name, so the sizes match only while no two rows share a clip.
    EXPECT_EQ(m.audioClipDict().size(), GameData::AllAudio().size());
    for (const auto& [name, row] : GameData::AllAudio()) EXPECT_NE(m.GetAudioClip(row->clipName), nullptr) << name;
    auto flash = m.GetMaterial(MaterialNames::WHITE_FLASH);
    auto glow = m.GetMaterial(MaterialNames::GLOW);
    ASSERT_TRUE(flash && glow);
    EXPECT_EQ(flash->effect, Material::Effect::WhiteFlash);
    EXPECT_EQ(glow->effect, Material::Effect::Glow);
}

TEST_F(GameAssetsManagerTest, APreloadEndsQuietlyWhenTheManagerIsDestroyed) {
    engine::RunSync(GameData::LoadAudioCSV());
    testsupport::LogRecorder rec;
    auto& m = Manager();
    m.Init();
    // Init has started the preload and nothing waited for it, so the manager goes away while loads
    // are still pending.
    engine::Object::Destroy(m.gameObject());
    // Gives the pending loads frames in which to resume and end. One that ended with an exception
    // nobody took would show up as "unobserved".
    testsupport::RunFrames(20);
    EXPECT_EQ(GameAssetsManager::Instance(), nullptr);
    EXPECT_EQ(rec.Count(engine::LogLevel::Error, "unobserved"), 0);
}

TEST_F(GameAssetsManagerTest, FontAddressByLanguage) {
    struct Case {
        const char* code;
        const char* address;
    };
    // An empty code and the unknown "xx" both give the English font, while "de", "ru" and "pt"
    // share the Latin one. Both Chinese codes share a single address.
    const Case cases[] = {
        {"zhs", "font_zh"},   {"zht", "font_zh"},   {"", "font_en"},      {"en", "font_en"},
        {"xx", "font_en"},    {"ja", "font_ja"},    {"ko", "font_ko"},    {"th", "font_th"},
        {"de", "font_latin"}, {"ru", "font_latin"}, {"pt", "font_latin"},
    };
    for (const auto& c : cases) EXPECT_EQ(GameAssetsManager::FontAddress(c.code), c.address) << c.code;
}

TEST_F(GameAssetsManagerTest, TheFontOfTheStoredLanguageIsLoaded) {
    struct Case {
        const char* stored;
        const char* name;
        const char* family;
    };
    const Case cases[] = {{"zht", "font_zh", "cjk"},
                          {"zhs", "font_zh", "cjk"},
                          {"", "font_en", "latin"},
                          {"th", "font_th", "thai"},
                          {"fr", "font_latin", "latin"}};
    for (const auto& c : cases) {
        // Has to be stored before InitFont, which picks the font by this setting. The manager
        // stays the same throughout the loop, so each pass also replaces the font of the pass
        // before.
        engine::Prefs::SetString(SettingKeys::LANGUAGE, c.stored);
        auto& m = Manager();
        Await(m.InitFont());
        ASSERT_NE(m.font(), nullptr) << c.stored;
        EXPECT_EQ(m.font()->name, c.name);
        EXPECT_EQ(m.font()->family, c.family);
        // A font must not list its own family among its fallbacks.
        EXPECT_EQ(std::count(m.font()->fallbacks.begin(), m.font()->fallbacks.end(), c.family), 0);
    }
}

TEST_F(GameAssetsManagerTest, ResetDynamicFontNeedsALoadedFont) {
    auto& m = Manager();
    // The counter serves as the sign of a reset: it stays put while there is no font and changes
    // once a font with fallbacks is reset.
    uint32_t before = engine::Fonts::generation();
    m.ResetDynamicFont();  // no font yet: nothing happens
    EXPECT_EQ(engine::Fonts::generation(), before);
    Await(m.InitFont());
    ASSERT_NE(m.font(), nullptr);
    if (m.font()->fallbacks.empty()) GTEST_SKIP() << "a single font family: nothing to reset";
    m.ResetDynamicFont();
    EXPECT_NE(engine::Fonts::generation(), before);
}

TEST_F(GameAssetsManagerTest, AssignIconShowsThePlaceholderThenTheIcon) {
    auto& m = Manager();
    engine::Image& image = MakeImage();
    m.AssignIcon("coin", &image);
    ASSERT_NE(image.sprite(), nullptr);
    // The placeholder is set before AssignIcon returns; no frame has run yet.
    EXPECT_EQ(image.sprite(), GameAssetsManager::PlaceholderSprite());
    ASSERT_TRUE(testsupport::RunUntil([&] { return image.sprite() != GameAssetsManager::PlaceholderSprite(); }, 10,
                                      "the icon"));
    EXPECT_EQ(image.sprite()->name(), "icon_coin");
}

TEST_F(GameAssetsManagerTest, AssignPictureTakesThePicturePrefixNotTheIcons) {
    auto& m = Manager();
    engine::Image& image = MakeImage();
    m.AssignPicture("coin", &image);
    EXPECT_EQ(image.sprite(), GameAssetsManager::PlaceholderSprite());
    ASSERT_TRUE(testsupport::RunUntil([&] { return image.sprite() != GameAssetsManager::PlaceholderSprite(); }, 10,
                                      "the picture"));
    // With the icon prefix this would be "icon_coin", which the test loader also serves, so the
    // name is what tells the two apart.
    EXPECT_EQ(image.sprite()->name(), "picture_coin");
}

TEST_F(GameAssetsManagerTest, AnIconThatFailsToLoadLeavesNoSprite) {
    auto& m = Manager();
    engine::Image& image = MakeImage();
    m.AssignIcon("broken", &image);
    EXPECT_EQ(image.sprite(), GameAssetsManager::PlaceholderSprite());
    // Well past the two frames of the load. The placeholder has to be gone by then, and nothing
    // takes its place.
    testsupport::RunFrames(10);
    EXPECT_EQ(image.sprite(), nullptr);
}

TEST_F(GameAssetsManagerTest, AnIconWithoutArtShowsItsGeneratedStandIn) {
    auto& m = Manager();
    engine::Image& image = MakeImage();
    m.AssignIcon("item_never_drawn", &image);
    testsupport::RunFrames(5);
    ASSERT_NE(image.sprite(), nullptr);
    EXPECT_TRUE(image.sprite()->isPlaceholder());
    EXPECT_EQ(image.sprite()->name(), "icon_item_never_drawn");
}

TEST_F(GameAssetsManagerTest, SpriteUICallsBackAndADestroyedImageIsLeftAlone) {
    auto& m = Manager();
    engine::Image& image = MakeImage();
    int calls = 0;
    m.AssignSpriteUI("banner", &image, [&] { ++calls; });
    testsupport::RunFrames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(image.sprite()->name(), "banner");

    engine::Image& gone = MakeImage();
    m.AssignSpriteUI("banner", &gone, [&] { ++calls; });
    // Destroyed before the two-frame load ends. The finished load must then neither touch the
    // image nor call back, so calls stays at 1.
    engine::Object::Destroy(gone.gameObject());
    testsupport::RunFrames(5);
    EXPECT_EQ(calls, 1);
    m.AssignIcon("coin", nullptr);  // nothing to show it on: logged, nothing else
}

TEST_F(GameAssetsManagerTest, AssignSpriteSetsAWorldRendererWithoutPlaceholder) {
    auto& m = Manager();
    auto& renderer = engine::GameObject::Create("Unit").AddComponent<engine::SpriteRenderer>();
    m.AssignSprite("banner", &renderer);
    // World sprites stay empty until the load is done, where images show the placeholder at once.
    EXPECT_EQ(renderer.sprite(), nullptr);
    testsupport::RunFrames(5);
    ASSERT_NE(renderer.sprite(), nullptr);
    EXPECT_EQ(renderer.sprite()->name(), "banner");
}

TEST_F(GameAssetsManagerTest, AnAtlasIsLoadedOnceAndServesItsImages) {
    // The first request loads the "elf" atlas and puts it in the table; the shadow and bullet
    // requests below are served from there.
    auto body = Await(GameAssetsManager::LoadSoldierBody("elf", 1, 0));
    auto shadow = Await(GameAssetsManager::LoadSoldierShadow("elf"));
    ASSERT_TRUE(body && shadow);
    EXPECT_EQ(body->name(), "elf_body_1_0");
    auto bullet = Await(GameAssetsManager::LoadSoldierBullet("elf", 3, 2));  // race, stage, index in that order
    ASSERT_NE(bullet, nullptr);
    // Stage 3 and index 2 differ on purpose: swapped arguments would ask for "elf_bullet_2_3",
    // which the atlas does not hold.
    EXPECT_EQ(bullet->name(), "elf_bullet_3_2");
    EXPECT_EQ(atlasLoads_, 1);
    EXPECT_EQ(GameAssetsManager::spriteAtlaDict().count("elf"), 1u);

    testsupport::LogRecorder rec;
    EXPECT_EQ(Await(GameAssetsManager::LoadSoldierWp("elf", 2, 1)), nullptr);  // not in the atlas
    EXPECT_TRUE(rec.Contains(engine::LogLevel::Warning, "elf_wp_2_1"));
    // The test loader knows no "dwarf" atlas, so this gives null and a warning, and the load count
    // stays at 1.
    EXPECT_EQ(Await(GameAssetsManager::LoadImageByName("dwarf", "dwarf_shadow")), nullptr);
    EXPECT_TRUE(rec.Contains(engine::LogLevel::Warning, "dwarf"));
    EXPECT_EQ(atlasLoads_, 1);
}

TEST_F(GameAssetsManagerTest, ThePreloadFillsEveryTableFromTheGamesData) {
    engine::RunSync(GameData::LoadAudioCSV());
    engine::RunSync(GameData::LoadVFXCSV());
    ASSERT_FALSE(GameData::AllVFX().empty());
    // A planted entry, which the preload has to clear away; the last check of this test looks for
    // an empty table.
    GameAssetsManager::spriteAtlaDict()["stale"] = nullptr;
    testsupport::LogRecorder rec;
    auto& m = Manager();
    m.Init();
    ASSERT_TRUE(testsupport::RunUntil([&] { return m.isPreloaded(); }, 60, "the preload"));
    EXPECT_EQ(rec.Count(engine::LogLevel::Error), 0);
    ASSERT_NE(m.font(), nullptr);
    for (const auto& [name, row] : GameData::AllVFX()) {
        auto t = m.GetVFXPrefab(name);
        ASSERT_NE(t, nullptr) << name;
        // An instance shows that the template really builds its object, named after the row.
        engine::GameObject& fx = engine::Instantiate(*t);
        EXPECT_EQ(fx.name(), name);
        // Compares both ways: an effect of type ui must have a rect transform, and every other
        // effect must not.
        EXPECT_EQ(fx.rectTransform() != nullptr, row->type == VfxType::ui) << name;
    }
    for (const auto& [name, row] : GameData::AllAudio()) EXPECT_NE(m.GetAudioClip(row->clipName), nullptr) << name;
    EXPECT_EQ(m.materialDict().size(), 2u);
    ASSERT_EQ(m.mapObjectPrefabDict().size(), 23u);
    for (const std::string& name : MapObjectNames::All()) {
        auto t = m.GetMapObjectPrefab(name);
        ASSERT_NE(t, nullptr) << name;
        engine::GameObject& piece = engine::Instantiate(*t);
        EXPECT_NE(piece.GetComponent<engine::SpriteRenderer>(), nullptr) << name;
    }
    EXPECT_TRUE(GameAssetsManager::spriteAtlaDict().empty());  // replaced at the end
}

TEST_F(GameAssetsManagerTest, MapPieceNamesAreTwentyThreeDistinctNames) {
    const auto& all = MapObjectNames::All();
    std::set<std::string> distinct(all.begin(), all.end());
    // The set drops duplicates, so 23 entries means that no name occurs twice.
    EXPECT_EQ(distinct.size(), 23u);
    // Pins the order as well: code that picks a piece by its index depends on these positions.
    EXPECT_EQ(all[12], "map_wall_top_common");
    EXPECT_EQ(all[19], "map_wall_right_rare");
}

}  // namespace
