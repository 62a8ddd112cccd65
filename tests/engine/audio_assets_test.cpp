/*
 * Checks which names count as sounds and that sound clips load through the asset catalogue once
 * their loader is registered. Existence is asked of the sound folder directly; loading goes
 * through the catalogue, which needs Register first.
 */
#include "engine/audio/audio_assets.h"

#include <gtest/gtest.h>

#include "engine/assets/asset_catalog.h"
#include "engine/audio/audio_clip.h"
#include "tests/support/harness.h"

namespace {

class AudioAssetsTest : public testsupport::EngineTest {};

TEST_F(AudioAssetsTest, BareNamesOfSoundFilesOnly) {
    EXPECT_TRUE(engine::AudioAssets::Exists("click"));
    EXPECT_FALSE(engine::AudioAssets::Exists("no_such_sound"));
    EXPECT_FALSE(engine::AudioAssets::Exists("../audio/click"));
    // Folder and extension are refused here, although AudioClip::Load accepts such a path.
    EXPECT_FALSE(engine::AudioAssets::Exists("audio/click.wav"));
    EXPECT_FALSE(engine::AudioAssets::Exists(""));
}

TEST_F(AudioAssetsTest, ClipsLoadThroughTheCatalogue) {
    engine::AudioAssets::Register();
    engine::AudioAssets::Register();  // once is enough; a repeat adds nothing
    // The catalogue's untyped query now answers for sounds as well.
    EXPECT_TRUE(engine::AssetCatalog::CheckAssetExists("coin"));
    auto h = engine::AssetCatalog::LoadAssetSync<engine::AudioClip>("coin");
    ASSERT_EQ(h.Status(), engine::AsyncOperationStatus::Succeeded);
    EXPECT_EQ(h.Result()->name(), "coin");
    auto missing = engine::AssetCatalog::LoadAssetSync<engine::AudioClip>("no_such_sound");
    EXPECT_EQ(missing.Status(), engine::AsyncOperationStatus::Failed);
}

}  // namespace
