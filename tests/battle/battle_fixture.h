// Shared pieces of the battle tests: a fresh engine with the game's tables and a bare battle scene (bus, battle
// object, room map, results), a seeded random source, and helpers to put pawns on the field.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/context/battle_context.h"
#include "battle/field/battle_field_system.h"
#include "battle/map/map_control.h"
#include "battle/run/battle_system.h"
#include "battle/units/pawn_unit.h"
#include "engine/core/random.h"
#include "engine/time/frame_loop.h"
#include "tests/support/battle_arena.h"
#include "tests/support/harness.h"
#include "tests/support/temp_dir.h"

namespace battletest {

class BattleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetEngine();
        dir_.emplace();
        ASSERT_TRUE(battlearena::LoadTables(dir_->dataDir()));
        engine::Random::InitState(7);
        arena = battlearena::Build();
        battlearena::PrepareUnits({"footman", "bowman", "acolyte", "spearman", "night_elf", "demon_brute", "rock_golem",
                                   "goblin_bomber"},
                                  {"skeleton", "zombie", "slime", "big_slime", "orc_grunt", "yeti", "bone_king",
                                   "werewolf", "skeleton_archer"});
    }
    void TearDown() override {
        engine::ResetEngine();
        dir_.reset();
    }

    PawnUnit* Own(const std::string& unit, engine::Vec3 at, int stage = 1) {
        return battlearena::AddPawn(unit, stage, 1, false, at);
    }
    PawnUnit* Enemy(const std::string& unit, engine::Vec3 at, int stage = 1) {
        return battlearena::AddPawn(unit, stage, 1, true, at);
    }
    /// Builds the room map of a room of `type` (stepping frames: the build waits on game time).
    void BuildRoom(BattleRoomType type, BattleSpecialType special = BattleSpecialType::Merchant,
                   const std::string& mapName = "map_crypt") {
        engine::Task<> build = MapControl::Instance()->RefreshMap(mapName, type, special);
        ASSERT_TRUE(testsupport::RunUntil([&] { return build.IsCompleted(); }, 60, "the room map"));
        build.GetResult();
    }
    BattleFieldSystem& field() { return *arena.field; }
    BattleSystem& battle() { return *arena.battle; }

    battlearena::Arena arena;
    std::optional<testsupport::TempDir> dir_;
};

}  // namespace battletest
