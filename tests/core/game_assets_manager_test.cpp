/*
 * Checks how assets are loaded in batches and how they are looked up by name afterwards. The
 * batching tests hand LoadAssets a coroutine of their own that records what is in flight or
 * finished, then step frames until the returned task completes. The lookup tests use a manager
 * component and watch the log, because an asset that was not loaded is reported there and returned
 * as null, not thrown.
 */
#include "core/game_assets_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/asset_names.h"
#include "core/game_data.h"
#include "engine/core/game_object.h"
#include "engine/task/task.h"
#include "tests/support/harness.h"
#include "tests/support/log_recorder.h"

namespace {

using ::testing::ElementsAre;

class GameAssetsManagerTest : public testsupport::EngineTest {
protected:
    GameAssetsManager& Manager() {
        // Created on first use, so the batching tests, which need just the static LoadAssets, run
        // without a manager.
        if (!manager_) manager_ = &engine::GameObject::Create("Services").AddComponent<GameAssetsManager>();
        return *manager_;
    }
    GameAssetsManager* manager_ = nullptr;
};

// Loads that take a few frames each and record how many were in flight when each one started.
struct FlightLog {
    int inFlight = 0;
    int maxInFlight = 0;
    int finished = 0;
    std::vector<int> inFlightAtStart;

    engine::Task<> Load(int item) {
        ++inFlight;
        maxInFlight = std::max(maxInFlight, inFlight);
        // Recorded after the increment, so a load counts itself: the first of a batch records 1.
        inFlightAtStart.push_back(inFlight);
        // Item 0 waits 1 frame, item 3 waits 4 and item 4 waits 1 again. With staggered ends, a
        // loader that refilled a slot as soon as one load finished would show up in the recorded
        // counts.
        co_await engine::DelayFrames(1 + item % 4);  // loads of one batch end in different frames
        --inFlight;
        ++finished;
    }
};

TEST_F(GameAssetsManagerTest, SixtyFiveLoadsRunInBatchesOfThirtyThirtyAndFive) {
    std::vector<int> items(65);
    for (int i = 0; i < 65; ++i) items[i] = i;
    FlightLog log;
    // The load callback captures log by reference, so log must stay alive until the task has
    // completed.
    auto task = GameAssetsManager::LoadAssets<int>(
        items, [&](const int& i) { return log.Load(i); }, GameAssetsManager::kBatchSize);
    ASSERT_TRUE(testsupport::RunUntil([&] { return task.IsCompleted(); }, 100, "the batched loads"));
    task.GetResult();
    EXPECT_EQ(log.finished, 65);
    EXPECT_EQ(log.maxInFlight, 30);
    // A batch starts only once the previous one has finished entirely: each item finds exactly the
    // earlier items of its own batch in flight.
    ASSERT_EQ(log.inFlightAtStart.size(), 65u);
    // Item 29 finds 30 in flight, item 30 starts over at 1, and item 64, the last of the short
    // batch, finds 5.
    for (int i = 0; i < 65; ++i) EXPECT_EQ(log.inFlightAtStart[i], i % 30 + 1) << i;
}

TEST_F(GameAssetsManagerTest, AFailedLoadDoesNotStopTheOtherBatches) {
    testsupport::LogRecorder rec;
    std::vector<int> items{0, 1, 2, 3, 4, 5, 6};
    std::vector<int> done;
    auto load = [&](const int& i) -> engine::Task<> {
        co_await engine::NextFrame();
        if (i == 1) throw std::runtime_error("bad effect");
        done.push_back(i);
    };
    // With a size of 3 the batches are 0 to 2, 3 to 5, and 6. The failing item 1 sits in the
    // first, so both its neighbours and the later batches are put to the test.
    auto task = GameAssetsManager::LoadAssets<int>(items, load, 3);
    ASSERT_TRUE(testsupport::RunUntil([&] { return task.IsCompleted(); }, 20, "the loads"));
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_THAT(done, ElementsAre(0, 2, 3, 4, 5, 6));
    EXPECT_TRUE(rec.Contains(engine::LogLevel::Error, "bad effect"));
}

TEST_F(GameAssetsManagerTest, ABatchSizeBelowOneLoadsOneAtATime) {
    FlightLog log;
    auto task = GameAssetsManager::LoadAssets<int>(
        {0, 1, 2}, [&](const int& i) { return log.Load(i); }, 0);
    ASSERT_TRUE(testsupport::RunUntil([&] { return task.IsCompleted(); }, 30, "the loads"));
    // A size of 0 is treated as 1. Taken literally, batches of no items could never get through
    // the list.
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
    // Five lookups, one of each kind, and one error for each.
    EXPECT_EQ(rec.Count(engine::LogLevel::Error, "is not loaded"), 5);
}

TEST_F(GameAssetsManagerTest, AFailedLoadStoresNullUnderItsName) {
    testsupport::LogRecorder rec;
    auto& m = Manager();
    auto task = m.LoadSFXAudioClip("no_such_sound");
    ASSERT_TRUE(testsupport::RunUntil([&] { return task.IsCompleted(); }, 10, "the load"));
    // The name is present although its value is null, which tells a load that failed from one that
    // was never tried.
    ASSERT_EQ(m.audioClipDict().count("no_such_sound"), 1u);
    EXPECT_EQ(m.audioClipDict().at("no_such_sound"), nullptr);
    // Drops what the failed load itself logged, so that the count below covers the lookup alone.
    rec.Clear();
    EXPECT_EQ(m.GetAudioClip("no_such_sound"), nullptr);
    EXPECT_EQ(rec.Count(engine::LogLevel::Error, "is not loaded"), 0);  // stored, as null
}

TEST_F(GameAssetsManagerTest, SoundsAndMaterialsOfTheGameLoad) {
    // The audio table has to be in place before InitAudioAssets, since the clips to load are named
    // by its rows.
    engine::RunSync(GameData::LoadAudioCSV());
    // With an empty table the size comparison and the loop below would pass without checking a
    // single clip.
    ASSERT_FALSE(GameData::AllAudio().empty());
    auto& m = Manager();
    auto sounds = m.InitAudioAssets();
    auto materials = m.InitMaterialAssets();
    ASSERT_TRUE(testsupport::RunUntil([&] { return sounds.IsCompleted() && materials.IsCompleted(); }, 30, "loads"));
    // Clips are stored under their clip name, so equal sizes also mean that no two rows share a
    // clip.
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
    // The preload was started but not awaited, so its owner goes away while it is still under way.
    // Being cut off like this must not be logged as an unobserved failure.
    engine::Object::Destroy(m.gameObject());
    testsupport::RunFrames(20);
    EXPECT_EQ(GameAssetsManager::Instance(), nullptr);
    EXPECT_EQ(rec.Count(engine::LogLevel::Error, "unobserved"), 0);
}

}  // namespace
