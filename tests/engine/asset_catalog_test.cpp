// The asset catalogue: templates, text and data files by address, handles, failures, module loaders.
#include "engine/assets/asset_catalog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/text_asset.h"
#include "engine/core/game_object.h"
#include "engine/platform/paths.h"
#include "engine/time/time.h"
#include "tests/support/harness.h"
#include "tests/support/log_recorder.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::AssetCatalog;
using engine::AssetHandle;
using engine::AsyncOperationStatus;
using engine::Task;

// Every test gets a temporary content root with three files under data/ and one beside it, plus a
// registered template, so addresses can be tried that hit, miss or climb out.
class AssetCatalogTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // The base is set up first and torn down last, so the content root and the template exist
        // only while the base fixture is active.
        EngineTest::SetUp();
        engine::Paths::SetContentRoot(content.path());
        // The three leading bytes are the UTF-8 byte-order mark, which a text load is expected to
        // strip. The \xBF escape ends at "n" because that is not a hex digit; a header starting
        // with a digit or a to f would be swallowed by it.
        content.WriteFile("data/tables/items.csv", "\xEF\xBB\xBFname,count\ncoin,3\n");
        content.WriteFile("data/levels.json", R"({"levels": [1, 2, 3]})");
        // Neither the array nor the object is closed, so this file exists but cannot be parsed.
        content.WriteFile("data/broken.json", R"({"levels": [1, 2)");
        // It lies one level above data/, which makes it a real target for the "../" addresses.
        content.WriteFile("secret.txt", "outside the data folder");
        engine::Templates::Register("Coin", [](engine::GameObject& root) { root.SetTag("Coin"); });
    }
    void TearDown() override {
        // Templates are registered through static calls and do not go away with the fixture, so
        // the name is taken out by hand.
        engine::Templates::Unregister("Coin");
        engine::Paths::SetContentRoot("");
        EngineTest::TearDown();
    }

    // Starts an asynchronous load and runs frames until it finishes.
    template <class T>
    AssetHandle<T> LoadAndWait(const std::string& address, int maxFrames = 10) {
        auto task = AssetCatalog::LoadAssetAsync<T>(address);
        EXPECT_FALSE(task.IsCompleted()) << "a load finishes in a later frame";
        // The frame limit turns a load that never finishes into a test failure instead of an
        // endless loop.
        testsupport::RunUntil([&] { return task.IsCompleted(); }, maxFrames, "load of " + address);
        // After a timeout the task still has no result to read, so the caller gets a default
        // handle and its own status checks decide.
        return task.IsCompleted() ? task.GetResult() : AssetHandle<T>();
    }

    // As a member it outlives TearDown, which has already pointed the content root elsewhere by
    // the time it is destroyed.
    testsupport::TempDir content{testsupport::TempDir::UsePaths::No};
};

TEST_F(AssetCatalogTest, TemplateLoadsIntoAHandleAndInstantiates) {
    auto h = LoadAndWait<engine::Template>("Coin");
    EXPECT_EQ(h.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_TRUE(h.IsValid());
    EXPECT_TRUE(h.Error().empty());
    EXPECT_THAT(h.DebugName(), ::testing::HasSubstr("Coin"));
    // ASSERT stops the test here, because the next line dereferences the result.
    ASSERT_NE(h.Result(), nullptr);
    engine::GameObject& coin = engine::Instantiate(*h.Result());
    EXPECT_EQ(coin.tag(), "Coin");

    auto copy = h;
    h.Release();
    EXPECT_FALSE(copy.IsValid());  // one record for all copies
    EXPECT_EQ(copy.Result(), nullptr);
    // A released handle goes back to None rather than keeping Succeeded, which sets it apart from
    // a failed one: that stays valid and reports Failed.
    EXPECT_EQ(copy.Status(), AsyncOperationStatus::None);
    h.Release();  // again: nothing happens
}

TEST_F(AssetCatalogTest, FilesUnderDataByTheirRelativePath) {
    auto text = LoadAndWait<engine::TextAsset>("tables/items.csv");
    ASSERT_EQ(text.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(text.Result()->text, "name,count\ncoin,3\n");  // without the byte-order mark
    // The asset's name is the address as asked for, with folder and extension, not the path on
    // disk.
    EXPECT_EQ(text.Result()->name, "tables/items.csv");

    auto data = LoadAndWait<engine::DataAsset>("levels.json");
    ASSERT_EQ(data.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(data.Result()->json.at("levels").size(), 3u);
    // The kind comes from the template argument and not from the extension, so one address can
    // serve two kinds.
    auto asText = LoadAndWait<engine::TextAsset>("levels.json");  // a JSON file is also a text file
    EXPECT_EQ(asText.Status(), AsyncOperationStatus::Succeeded);
}

TEST_F(AssetCatalogTest, UnknownOrUnreachableAddressesGiveFailedHandles) {
    struct Case {
        const char* address;
        bool asData;  // load as DataAsset instead of TextAsset
    };
    // The rows cover a missing file, an empty address, two climbs out of data/, an absolute path,
    // a real file spelled with "./", a folder, a CSV asked for as JSON, and JSON that does not
    // parse. "tables/../../secret.txt" starts in a real folder, then climbs from data/tables past
    // data/ to the root, so a check of the first part alone would let it through.
    const Case cases[] = {
        {"tables/missing.csv", false},
        {"", false},
        {"../secret.txt", false},
        {"tables/../../secret.txt", false},
        {"/etc/hostname", false},
        {"./levels.json", false},
        {"tables", false},
        {"tables/items.csv", true},
        {"broken.json", true},
    };
    // Recording starts before the loop, so the count below spans all nine rows.
    testsupport::LogRecorder log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        // The two asset kinds give different handle types, so each branch boils its handle down to
        // the same tuple: status, null result, validity, error. Both returns must deduce one type
        // for the lambda to compile.
        auto failed = [&] {
            if (c.asData) {
                auto h = LoadAndWait<engine::DataAsset>(c.address);
                return std::make_tuple(h.Status(), h.Result() == nullptr, h.IsValid(), h.Error());
            }
            auto h = LoadAndWait<engine::TextAsset>(c.address);
            return std::make_tuple(h.Status(), h.Result() == nullptr, h.IsValid(), h.Error());
        }();
        EXPECT_EQ(std::get<0>(failed), AsyncOperationStatus::Failed);
        EXPECT_TRUE(std::get<1>(failed));
        EXPECT_TRUE(std::get<2>(failed));  // a failed handle is still a handle until released
        EXPECT_FALSE(std::get<3>(failed).empty());
    }
    // Only a file that exists but cannot be used is worth a warning; unknown addresses are the caller's call.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "broken.json"));
    auto noTemplate = LoadAndWait<engine::Template>("NoSuchTemplate");
    EXPECT_EQ(noTemplate.Status(), AsyncOperationStatus::Failed);
    EXPECT_THAT(noTemplate.Error(), ::testing::HasSubstr("NoSuchTemplate"));
}

// The query takes no asset type, so a template name, a text file and a JSON file are all answered
// by the same call.
TEST_F(AssetCatalogTest, CheckAssetExistsAsksEveryKind) {
    EXPECT_TRUE(AssetCatalog::CheckAssetExists("Coin"));
    EXPECT_TRUE(AssetCatalog::CheckAssetExists("tables/items.csv"));
    EXPECT_TRUE(AssetCatalog::CheckAssetExists("levels.json"));
    EXPECT_FALSE(AssetCatalog::CheckAssetExists("Nothing"));
    EXPECT_FALSE(AssetCatalog::CheckAssetExists(""));
    EXPECT_FALSE(AssetCatalog::CheckAssetExists("../secret.txt"));
}

TEST_F(AssetCatalogTest, TwoLoadsOfOneAddressAreTwoHandles) {
    auto a = AssetCatalog::LoadAssetAsync<engine::TextAsset>("tables/items.csv");
    auto b = AssetCatalog::LoadAssetAsync<engine::TextAsset>("tables/items.csv");
    // Both loads were started outside a frame, and one frame is enough to finish the two of them.
    testsupport::RunFrames(1);
    ASSERT_TRUE(a.IsCompleted() && b.IsCompleted());
    auto ha = a.GetResult();
    auto hb = b.GetResult();
    // This takes shared ownership of the text itself, apart from the handle's record, so it can
    // still be compared after ha is released.
    auto kept = ha.SharedResult();
    ha.Release();
    EXPECT_TRUE(hb.IsValid());
    EXPECT_EQ(hb.Result()->text, kept->text);  // a shared result outlives its handle's release
}

// A module's own asset type, as the sprite or audio modules register theirs.
struct FakeClip {
    std::string name;
    int frames = 0;
};

TEST_F(AssetCatalogTest, ModulesAddLoadersForTheirOwnKinds) {
    int loads = 0;
    // The braces fill the loader by position: first the test for which addresses it answers, then
    // the coroutine that loads one. The fallback flag keeps its default. The returned id is what
    // RemoveLoader needs.
    int id = AssetCatalog::AddLoader<FakeClip>("clip",
                                               {[](std::string_view a) { return a.starts_with("sfx_"); },
                                                [&loads](std::string address) -> Task<std::shared_ptr<const FakeClip>> {
                                                    // Counted before the first wait, so loads that go on
                                                    // to fail are included.
                                                    ++loads;
                                                    // The address is a by-value parameter and therefore
                                                    // lives in the coroutine frame, still readable after
                                                    // this suspension. A view of the caller's string
                                                    // might not be.
                                                    co_await engine::DelayFrames(2);  // a loader may take its time
                                                    // An exception leaves through the task and becomes a
                                                    // Failed handle whose error is the exception's text.
                                                    if (address == "sfx_bad")
                                                        throw std::runtime_error("decoder failed");
                                                    // A null result counts as a failure too, so a loader
                                                    // need not throw to refuse.
                                                    if (address == "sfx_empty") co_return nullptr;
                                                    auto clip = std::make_shared<FakeClip>();
                                                    clip->name = address;
                                                    clip->frames = 7;
                                                    co_return clip;
                                                }});
    EXPECT_TRUE(AssetCatalog::CheckAssetExists("sfx_hit"));
    auto ok = LoadAndWait<FakeClip>("sfx_hit");
    ASSERT_EQ(ok.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(ok.Result()->frames, 7);
    // The kind name given to AddLoader shows up in the handle's debug name.
    EXPECT_THAT(ok.DebugName(), ::testing::HasSubstr("clip"));

    testsupport::LogRecorder log;
    auto bad = LoadAndWait<FakeClip>("sfx_bad");
    EXPECT_EQ(bad.Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(bad.Error(), "decoder failed");
    EXPECT_EQ(LoadAndWait<FakeClip>("sfx_empty").Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(LoadAndWait<FakeClip>("music_theme").Status(), AsyncOperationStatus::Failed);  // not its address
    // One warning each for sfx_bad and sfx_empty. "music_theme" is turned down by the address
    // test, so it neither logs nor reaches the loader: the three loads are sfx_hit, sfx_bad and
    // sfx_empty.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    EXPECT_EQ(loads, 3);

    // The loader's two-frame delay completes inside this call; the test runs no frame for it.
    auto sync = AssetCatalog::LoadAssetSync<FakeClip>("sfx_step", 2);  // its frame waits are forced
    ASSERT_EQ(sync.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(sync.Result()->name, "sfx_step");

    // The loader holds a reference to the local counter, so it must be gone before the test
    // returns. Removal also makes the address unknown again.
    AssetCatalog::RemoveLoader(id);
    EXPECT_FALSE(AssetCatalog::CheckAssetExists("sfx_hit"));
    EXPECT_EQ(LoadAndWait<FakeClip>("sfx_hit").Status(), AsyncOperationStatus::Failed);
}

TEST_F(AssetCatalogTest, FallbackLoadersComeLastAndDoNotMakeAddressesExist) {
    engine::AssetLoader<FakeClip> any;
    // It answers every address, so asked in plain order of registration it would hide any loader
    // added after it.
    any.exists = [](std::string_view) { return true; };
    any.load = [](std::string address) -> Task<std::shared_ptr<const FakeClip>> {
        auto clip = std::make_shared<FakeClip>();
        clip->name = "stand-in for " + address;
        co_return clip;
    };
    any.fallback = true;
    // The fallback is registered first on purpose: "sfx_real" below can only reach the real loader
    // if the flag outweighs the order of registration.
    int fallbackId = AssetCatalog::AddLoader<FakeClip>("stand-in clip", std::move(any));
    int realId =
        AssetCatalog::AddLoader<FakeClip>("clip", {[](std::string_view a) { return a == "sfx_real"; },
                                                   [](std::string address) -> Task<std::shared_ptr<const FakeClip>> {
                                                       auto clip = std::make_shared<FakeClip>();
                                                       clip->name = address;
                                                       co_return clip;
                                                   }});
    EXPECT_EQ(AssetCatalog::LoadAssetSync<FakeClip>("sfx_real").Result()->name,
              "sfx_real");  // added later, asked first
    EXPECT_EQ(AssetCatalog::LoadAssetSync<FakeClip>("sfx_other").Result()->name, "stand-in for sfx_other");
    EXPECT_TRUE(AssetCatalog::CheckAssetExists("sfx_real"));
    // "sfx_other" has just loaded through the fallback, yet it does not exist: CheckAssetExists
    // ignores fallbacks even though this one's own test returns true.
    EXPECT_FALSE(AssetCatalog::CheckAssetExists("sfx_other"));
    AssetCatalog::RemoveLoader(realId);
    AssetCatalog::RemoveLoader(fallbackId);
}

TEST_F(AssetCatalogTest, BlockingLoadNeedsNoFrame) {
    auto h = AssetCatalog::LoadAssetSync<engine::Template>("Coin");
    EXPECT_EQ(h.Status(), AsyncOperationStatus::Succeeded);
    auto missing = AssetCatalog::LoadAssetSync<engine::DataAsset>("none.json");
    EXPECT_EQ(missing.Status(), AsyncOperationStatus::Failed);
    // Neither the successful load nor the failed one advanced a frame. This relies on the fixture
    // starting the count at zero.
    EXPECT_EQ(engine::Time::frameCount(), 0);
}

TEST_F(AssetCatalogTest, UnloadUnusedAssetsAsksEveryCacheUntilNoneDropsMore) {
    // An atlas cache whose one atlas holds the last reference to a sprite of the sprite cache.
    std::vector<std::shared_ptr<int>> atlases{std::make_shared<int>(1)};
    std::vector<std::shared_ptr<int>> sprites{std::make_shared<int>(2), std::make_shared<int>(3)};
    // These two pointers are second owners, one per sprite, and keep both in the cache at first.
    // Only the first is let go during the unload.
    std::shared_ptr<int> inAtlas = sprites[0];
    std::shared_ptr<int> elsewhere = sprites[1];
    // A use count of 1 means the cache itself is the last owner, so nobody else can notice the
    // entry going.
    auto dropUnused = [](std::vector<std::shared_ptr<int>>& cache) {
        return static_cast<size_t>(
            std::erase_if(cache, [](const std::shared_ptr<int>& p) { return p.use_count() == 1; }));
    };
    int spriteRounds = 0;
    // Registered before the atlas unloader, and so asked first in a round. That order is what
    // makes a second round necessary.
    int spriteId = AssetCatalog::AddUnloader("sprite", [&] {
        ++spriteRounds;
        return dropUnused(sprites);
    });
    int atlasId = AssetCatalog::AddUnloader("atlas", [&] {
        // The explicit size_t matches the other return; a plain 0 would deduce int and the lambda
        // would not compile.
        if (atlases.empty()) return size_t{0};
        inAtlas.reset();  // the atlas's own hold on its sprite goes with it
        return dropUnused(atlases);
    });
    // Registered only to be removed at once, so that any call to it fails the test.
    int removedId = AssetCatalog::AddUnloader("gone", [] {
        ADD_FAILURE() << "a removed unloader ran";
        return size_t{0};
    });
    AssetCatalog::RemoveUnloader(removedId);

    auto unload = AssetCatalog::UnloadUnusedAssets();
    EXPECT_FALSE(unload.IsCompleted()) << "the unload looks only after this frame's destroys";
    testsupport::RunUntil([&] { return unload.IsCompleted(); }, 3, "unload");
    ASSERT_TRUE(unload.IsCompleted());
    // Round one drops no sprite and then the atlas, which frees its sprite. Round two drops that
    // sprite. Round three drops nothing and ends the loop, which gives a total of 2 from 3 rounds.
    EXPECT_EQ(unload.GetResult(), 2u);  // the atlas, then in a second round its sprite
    EXPECT_TRUE(atlases.empty());
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0], elsewhere);
    EXPECT_EQ(spriteRounds, 3);  // the last round drops nothing
    // Both unloaders capture locals by reference and must not stay registered past this test.
    AssetCatalog::RemoveUnloader(spriteId);
    AssetCatalog::RemoveUnloader(atlasId);
}

// A global rather than a capture: the coroutine lambda in Start is a temporary, and captures would
// die with it while the coroutine is still suspended.
bool g_loaderResumed = false;
// Starts a load from a component and leaves it unawaited, so the waiting coroutine can outlast the
// object that began it.
struct LoadingComponent : engine::Component {
    void Start() override {
        []() -> Task<> {
            auto h = co_await AssetCatalog::LoadAssetAsync<engine::Template>("Coin");
            g_loaderResumed = h.IsValid();
        }()
                    .Forget();
    }
};

TEST_F(AssetCatalogTest, LoadOfADestroyedObjectNeverResumesIt) {
    // Cleared here because a global keeps its value when the test is repeated in one process.
    g_loaderResumed = false;
    auto& go = engine::GameObject::Create("loader");
    go.AddComponent<LoadingComponent>();
    testsupport::RunFrames(1);  // Start runs: the load begins
    // The destroy falls between the start of the load and its completion, while the coroutine is
    // suspended.
    engine::Object::DestroyImmediate(go);
    // More frames than a template load needs, so a coroutine that was going to resume would have
    // done so by now.
    testsupport::RunFrames(3);
    EXPECT_FALSE(g_loaderResumed);
}

}  // namespace
