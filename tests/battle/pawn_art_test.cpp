// Every pawn's body, at each stage and as a boss, has a picture of its own rather than the labelled stand-in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/units/unit_types.h"
#include "core/data/game_data.h"
#include "core/data/unit_args.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "tests/battle/battle_fixture.h"

namespace {

using PawnArt = battletest::BattleTest;

// Looks up the body child, then its sprite renderer, then the sprite, and returns null as soon as
// one is missing. The pointer is only borrowed from the renderer.
const engine::Sprite* Body(engine::GameObject& unit) {
    engine::Transform* body = unit.transform().Find(UnitNames::BODY);
    if (!body) return nullptr;
    auto* sr = body->gameObject().GetComponent<engine::SpriteRenderer>();
    return sr ? sr->sprite().get() : nullptr;
}

TEST_F(PawnArt, EveryUnitAtEveryStageAndEveryBossHasItsBody) {
    std::vector<std::string> own, enemy;
    // Whatever is not an own unit goes to the enemy list, bosses included.
    for (const auto& [name, unit] : GameData::AllUnit()) (unit->unitType == UnitType::My ? own : enemy).push_back(name);
    ASSERT_FALSE(own.empty());
    // Both lists are prepared before the first pawn is added, so the loop below can place any
    // unit.
    battlearena::PrepareUnits(own, enemy);
    for (const auto& [name, unit] : GameData::AllUnit()) {
        for (int stage = 1; stage <= 4; ++stage) {
            // Bosses pass through all four stages as ordinary pawns too.
            PawnUnit* pawn = battlearena::AddPawn(name, stage, 1, unit->unitType != UnitType::My, {0, 0, 0});
            ASSERT_NE(pawn, nullptr) << name << " " << stage;
            const engine::Sprite* body = Body(pawn->gameObject());
            ASSERT_NE(body, nullptr) << name;
            EXPECT_FALSE(body->isPlaceholder()) << name << " stage " << stage << ": " << body->name();
        }
        if (unit->unitType == UnitType::Boss) {
            // A boss also has an object under its plain name, without a stage, so its body is
            // checked separately.
            engine::GameObject* boss = engine::Instantiate(name);
            ASSERT_NE(boss, nullptr) << name;
            const engine::Sprite* body = Body(*boss);
            ASSERT_NE(body, nullptr) << name;
            EXPECT_FALSE(body->isPlaceholder()) << name << " as a boss: " << body->name();
        }
    }
}

}  // namespace
