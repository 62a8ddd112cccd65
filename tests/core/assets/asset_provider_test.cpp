/*
 * Runs the asset provider against loaders that the fixture registers with the asset catalog, so a
 * test decides which names exist, which fail and how many loads ran. A test starts a load, lets
 * Await step frames until the task completes, then compares the result with the provider's handle
 * tables, which are reached through static calls. Sprites and clips enter their table after a
 * successful load, while a template's handle is kept even when its load failed. The generic,
 * blocking and callback loads are covered too, as is the release of the tables.
 */
#include "core/assets/asset_provider.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/placeholder_sprite.h"
#include "tests/support/harness.h"
#include "tests/support/log_recorder.h"

namespace {

using engine::AsyncOperationStatus;

// Clips served by a loader of the test: `failing` names fail, the others succeed; every load is counted.
struct ClipSource {
    // Names the loader answers for. A name meant to fail stays in this set as well, so that the
    // load itself returns null rather than the name being unknown.
    std::set<std::string> known;
    std::set<std::string> failing;
    // Counted when a load starts, before its wait, so overlapping loads of one name count
    // separately.
    int loads = 0;
};

class AssetProviderTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The game's own loaders work beside the test's: "click" is not in clips_.known, yet the
        // tests below find and load it.
        AssetProvider::EnsureLoaders();
        engine::AssetLoader<engine::AudioClip> loader;
        // The lambdas capture the fixture and read its sets at each call, so a test can change
        // known and failing after registration.
        loader.exists = [this](std::string_view a) { return clips_.known.count(std::string(a)) > 0; };
        loader.load = [this](std::string a) -> engine::Task<std::shared_ptr<const engine::AudioClip>> {
            ++clips_.loads;
            // Read before the wait, so a change to failing affects loads started later, not one
            // already under way.
            bool fail = clips_.failing.count(a) > 0;
            // The wait keeps a load unfinished for a frame, which lets a second request for the
            // same name overlap the first.
            co_await engine::NextFrame();
            if (fail) co_return nullptr;
            co_return engine::AudioClip::CreateSilent(a, 0.5f);
        };
        loaderId_ = engine::AssetCatalog::AddLoader<engine::AudioClip>("test clip", std::move(loader));
        clips_.known = {"zap", "boom"};

        engine::AssetLoader<engine::Sprite> sprites;
        sprites.exists = [this](std::string_view a) { return sprites_.known.count(std::string(a)) > 0; };
        sprites.load = [this](std::string a) -> engine::Task<std::shared_ptr<const engine::Sprite>> {
            ++sprites_.loads;
            bool fail = sprites_.failing.count(a) > 0;
            co_await engine::NextFrame();
            if (fail) co_return nullptr;
            co_return engine::PlaceholderSprite::Create(a);
        };
        spriteLoaderId_ = engine::AssetCatalog::AddLoader<engine::Sprite>("test sprite", std::move(sprites));
        sprites_.known = {"icon_star", "icon_moon"};
    }
    void TearDown() override {
        // The loaders point into this fixture, so they must leave the catalog before it is
        // destroyed.
        engine::AssetCatalog::RemoveLoader(loaderId_);
        engine::AssetCatalog::RemoveLoader(spriteLoaderId_);
        // Runs even after tests that registered no "Crate". A template left behind would let the
        // first load in AFailedTemplateIsKeptSoALaterSuccessIsNot succeed.
        engine::Templates::Unregister("Crate");
        EngineTest::TearDown();
    }

    // Takes ownership of the task, so a named task has to be moved in, and steps the engine until
    // it completes before reading the result.
    template <class T>
    T Await(engine::Task<T> task) {
        testsupport::RunUntil([&] { return task.IsCompleted(); }, 30, "load");
        return task.GetResult();
    }

    ClipSource clips_;
    ClipSource sprites_;
    int loaderId_ = 0;
    int spriteLoaderId_ = 0;
};

TEST_F(AssetProviderTest, TwoLoadsOfOneNameRunBothAndKeepOneHandle) {
    auto first = AssetProvider::GetAudioAsync("zap");
    // Requested before the first is awaited, so no finished handle is in the table yet and this
    // request starts a load of its own.
    auto second = AssetProvider::GetAudioAsync("zap");
    auto a = Await(std::move(first));
    auto b = Await(std::move(second));
    EXPECT_EQ(clips_.loads, 2);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);  // two loads, two clips
    ASSERT_EQ(AssetProvider::audioHandleDict().size(), 1u);
    EXPECT_EQ(AssetProvider::audioHandleDict().at("zap").SharedResult(), a);  // the first to finish stays
}

TEST_F(AssetProviderTest, TwoLoadsOfOneSpriteKeepOneHandle) {
    // The same overlap as for clips: both callers get a sprite, the loader runs twice, and the
    // table ends with one entry.
    auto first = AssetProvider::GetSpriteAsync("icon_star");
    auto second = AssetProvider::GetSpriteAsync("icon_star");
    EXPECT_NE(Await(std::move(first)), nullptr);
    EXPECT_NE(Await(std::move(second)), nullptr);
    EXPECT_EQ(sprites_.loads, 2);
    EXPECT_EQ(AssetProvider::spriteHandleDict().size(), 1u);
}

TEST_F(AssetProviderTest, AFailedSpriteLeavesNoEntrySoALaterSuccessIsStored) {
    testsupport::LogRecorder log;
    sprites_.failing = {"icon_moon"};
    EXPECT_EQ(Await(AssetProvider::GetSpriteAsync("icon_moon")), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "icon_moon"));
    EXPECT_EQ(AssetProvider::spriteHandleDict().count("icon_moon"), 0u);
    // The name can now load. The retry has to reach the loader again, and this time its handle is
    // stored.
    sprites_.failing.clear();
    EXPECT_NE(Await(AssetProvider::GetSpriteAsync("icon_moon")), nullptr);
    EXPECT_EQ(AssetProvider::spriteHandleDict().count("icon_moon"), 1u);
}

TEST_F(AssetProviderTest, ASpriteWithoutArtGetsItsGeneratedPlaceholder) {
    // No set of the test holds this name, so the sprite comes from the fallback and not from the
    // test's loader.
    auto sprite = Await(AssetProvider::GetSpriteAsync("icon_no_art_yet"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->isPlaceholder());
    EXPECT_FALSE(AssetProvider::CheckAssetExists("icon_no_art_yet"));  // a stand-in is not an asset
}

TEST_F(AssetProviderTest, AFailedClipIsLoggedAndNotKeptSoALaterSuccessIs) {
    testsupport::LogRecorder log;
    clips_.failing = {"boom"};
    EXPECT_EQ(Await(AssetProvider::GetAudioAsync("boom")), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "boom"));
    EXPECT_TRUE(AssetProvider::audioHandleDict().empty());

    clips_.failing.clear();
    auto clip = Await(AssetProvider::GetAudioAsync("boom"));
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(AssetProvider::audioHandleDict().count("boom"), 1u);
    // The stored handle has to be that of the second, successful load.
    EXPECT_EQ(AssetProvider::audioHandleDict().at("boom").Status(), AsyncOperationStatus::Succeeded);
}

TEST_F(AssetProviderTest, AnUnknownClipGivesNull) {
    testsupport::LogRecorder log;
    // Unlike "boom" above, this name is not in known at all. The outcome is the same: null, an
    // error in the log and no entry.
    EXPECT_EQ(Await(AssetProvider::GetAudioAsync("no_such_clip")), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no_such_clip"));
    EXPECT_TRUE(AssetProvider::audioHandleDict().empty());
}

TEST_F(AssetProviderTest, AFailedTemplateIsKeptSoALaterSuccessIsNot) {
    testsupport::LogRecorder log;
    // Nothing has registered "Crate" yet, so the load fails. Unlike sprites and clips, it logs no
    // error and its handle stays in the table.
    EXPECT_EQ(Await(AssetProvider::GetPrefabAsync("Crate")), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    ASSERT_EQ(AssetProvider::prefabHandleDict().count("Crate"), 1u);

    engine::Templates::Register("Crate", [](engine::GameObject& root) { root.SetTag("Crate"); });
    // The kept failed handle does not answer this request; a new load runs and finds the template.
    auto crate = Await(AssetProvider::GetPrefabAsync("Crate"));
    ASSERT_NE(crate, nullptr);  // the caller gets it...
    EXPECT_EQ(engine::Instantiate(*crate).tag(), "Crate");
    // ...but the table keeps the first, failed handle.
    EXPECT_EQ(AssetProvider::prefabHandleDict().at("Crate").Status(), AsyncOperationStatus::Failed);
}

TEST_F(AssetProviderTest, ReleasingATableSkipsInvalidHandlesAndEmptiesIt) {
    (void)Await(AssetProvider::GetAudioAsync("zap"));
    (void)Await(AssetProvider::GetAudioAsync("boom"));
    auto& table = AssetProvider::audioHandleDict();
    // These are copies of the table's handles that share their state: releasing one makes the
    // other invalid, and they can still be asked after the table is emptied.
    auto zap = table.at("zap");
    auto boom = table.at("boom");
    boom.Release();  // no longer valid
    testsupport::LogRecorder log;
    AssetProvider::ReleaseDictionaryAssets(&table);
    EXPECT_TRUE(table.empty());
    EXPECT_FALSE(zap.IsValid());
    // Two entries but one message: "zap" is released, and "boom", already invalid, is skipped.
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "releasing"), 1);
    // A null table is accepted. The type is spelled out because nullptr gives the compiler nothing
    // to deduce it from.
    AssetProvider::ReleaseDictionaryAssets<engine::AudioClip>(nullptr);
}

TEST_F(AssetProviderTest, ReleaseAllEmptiesEveryTable) {
    engine::Templates::Register("Crate", [](engine::GameObject&) {});
    (void)Await(AssetProvider::GetPrefabAsync("Crate"));
    (void)Await(AssetProvider::GetAudioAsync("zap"));
    (void)Await(AssetProvider::GetSpriteAsync("icon_star"));
    // Copied before the release, because it shows that the handle itself was released and not just
    // dropped from the table.
    auto crate = AssetProvider::prefabHandleDict().at("Crate");
    AssetProvider::ReleaseAllAssets();
    EXPECT_TRUE(AssetProvider::spriteHandleDict().empty());
    EXPECT_TRUE(AssetProvider::prefabHandleDict().empty());
    EXPECT_TRUE(AssetProvider::audioHandleDict().empty());
    EXPECT_FALSE(crate.IsValid());
}

TEST_F(AssetProviderTest, ExistenceCheckAnswersWithoutThrowing) {
    testsupport::LogRecorder log;
    EXPECT_FALSE(AssetProvider::CheckAssetExists("nowhere_at_all"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "'nowhere_at_all' not found"));
    EXPECT_TRUE(AssetProvider::CheckAssetExists("zap"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "'zap' found"));
    EXPECT_TRUE(AssetProvider::CheckAssetExists("click"));  // a sound file of the game
}

TEST_F(AssetProviderTest, GenericAndBlockingLoadsKeepNoHandle) {
    testsupport::LogRecorder log;
    engine::Templates::Register("Crate", [](engine::GameObject& root) { root.SetTag("Crate"); });
    EXPECT_NE(Await(AssetProvider::GetAssetAsync<engine::Template>("Crate")), nullptr);
    EXPECT_EQ(Await(AssetProvider::GetAssetAsync<engine::Template>("Nothing")), nullptr);
    EXPECT_NE(AssetProvider::GetAssetsEditor<engine::AudioClip>("zap"), nullptr);
    EXPECT_EQ(AssetProvider::GetAssetsEditor<engine::AudioClip>("missing"), nullptr);
    EXPECT_TRUE(AssetProvider::prefabHandleDict().empty());
    EXPECT_TRUE(AssetProvider::audioHandleDict().empty());
    // The two misses above, "Nothing" and "missing", give null without an error, whereas
    // GetAudioAsync logs one.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(AssetProviderTest, RoutineLoadHandsTheAssetToItsCallbackOrLogs) {
    std::shared_ptr<const engine::AudioClip> got;
    Await(AssetProvider::IEGetAsset<engine::AudioClip>("zap", [&](auto clip) { got = clip; }));
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->name(), "zap");

    testsupport::LogRecorder log;
    bool called = false;
    clips_.failing = {"boom"};
    // A failed load skips the callback instead of passing it null, so the log is where the failure
    // shows.
    Await(AssetProvider::IEGetAsset<engine::AudioClip>("boom", [&](auto) { called = true; }));
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "boom"));
    Await(AssetProvider::IEGetAsset<engine::AudioClip>("zap", {}));  // no callback: nothing to call
}

TEST_F(AssetProviderTest, TheGamesSoundsLoadByName) {
    auto click = Await(AssetProvider::GetAudioAsync("click"));
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->name(), "click");
    EXPECT_GT(click->length(), 0.0f);
}

}  // namespace
