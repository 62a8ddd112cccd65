// Every unit and relic of the game's data has a picture of its own: one that falls back to the labelled
// stand-in shows its address instead of a face.
#include <gtest/gtest.h>

#include <string>

#include "core/data/battle_item_data.h"
#include "core/data/game_data.h"
#include "core/data/unit_args.h"
#include "engine/platform/paths.h"
#include "engine/render/sprites.h"
#include "engine/task/task.h"
#include "engine/time/frame_loop.h"
#include "tests/core/data/data_test_support.h"

namespace {

class GameArt : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetEngine();
        engine::Paths::SetPersistentDataPath(save.str());
        engine::Paths::SetConfigPath(save.str());
    }
    void TearDown() override {
        engine::Paths::SetPersistentDataPath("");
        engine::Paths::SetConfigPath("");
        GameData::Reset();
        engine::ResetEngine();
    }
    datatest::TempDir save;
};

TEST_F(GameArt, EveryUnitAndRelicHasItsIconFile) {
    engine::RunSync(GameData::Init());
    engine::RunSync(GameData::LoadBattleItemCSV());
    ASSERT_FALSE(GameData::AllUnit().empty());
    for (const auto& [name, unit] : GameData::AllUnit()) {
        EXPECT_TRUE(engine::Sprites::HasFile("icon_" + unit->unitName)) << unit->unitName;
    }
    ASSERT_FALSE(GameData::AllBattleItemData().listBattleItem.empty());
    for (const auto& item : GameData::AllBattleItemData().listBattleItem) {
        EXPECT_TRUE(engine::Sprites::HasFile(item->itemIcon)) << item->itemName << " " << item->itemIcon;
    }
}

}  // namespace
