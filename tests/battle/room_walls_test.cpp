// The room keeps its pawns: walls and closed doors stop a pawn that walks at them, a ranged pawn backing away
// from a melee enemy stays on the floor, a pawn pushed part-way into a wall comes back onto the floor, an open
// exit still lets the party out, and a charging knight runs through foes but not through the wall.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/map/door_component.h"
#include "battle/map/map_control.h"
#include "battle/movers/unit_move_velocity.h"
#include "battle/units/knights_unit.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "tests/battle/battle_fixture.h"
#include "tests/support/harness.h"

namespace {

using battletest::BattleTest;

// The floor: x within +-3.0, y within +-5.4. A pawn's centre may sink a little into a wall while it presses on it.
constexpr float kFloorX = 3.0f, kFloorY = 5.4f, kSink = 0.1f;

bool OnTheFloor(engine::Vec3 p) { return std::fabs(p.x) <= kFloorX + kSink && std::fabs(p.y) <= kFloorY + kSink; }

std::string Where(engine::Vec3 p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

class RoomWallsTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // A fight room entered from below with one exit at the top, both doors closed.
        BattleContext::UpdateBattleData(BattleDataUpdateType::RoomType,
                                        BattleRoomData(BattleRoomType::Monster, DoorType::Top));
        BattleContext::UpdateBattleData(
            BattleDataUpdateType::DoorState,
            DoorStateData(DoorType::Bottom, false, DoorChoice(DoorType::Top, BattleRoomType::Monster),
                          DoorChoice(DoorType::None, BattleRoomType::None)));
        BuildRoom(BattleRoomType::Monster);
    }
    /// Walks `pawn` along `direction` at `speed` for `seconds` with nothing else steering it.
    static void Walk(PawnUnit& pawn, engine::Vec3 direction, float speed, float seconds) {
        pawn.moveVelocity->SetVelocity(direction);
        pawn.moveVelocity->moveSpeed = speed;
        testsupport::RunFrames(static_cast<int>(seconds * 60));
    }
};

TEST_F(RoomWallsTest, WallsAndClosedDoorsStopAPawnThatWalksAtThem) {
    struct Case {
        const char* label;
        engine::Vec3 from, direction;
    };
    const Case cases[] = {
        {"down through the closed entrance", {0, -4, 0}, {0, -1, 0}},
        {"down into the bottom wall", {2, -4, 0}, {0, -1, 0}},
        {"left", {-2, 0, 0}, {-1, 0, 0}},
        {"right", {2, 1, 0}, {1, 0, 0}},
        {"up through the closed exit", {0, 4, 0}, {0, 1, 0}},
        {"up into the top wall", {-2.4f, 4, 0}, {0, 1, 0}},
        {"into the bottom-left corner", {-1.5f, -3.5f, 0}, {-1, -1, 0}},
        {"into the top-right corner", {1.5f, 3.5f, 0}, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        PawnUnit* pawn = Own("footman", c.from);
        ASSERT_NE(pawn, nullptr) << c.label;
        Walk(*pawn, c.direction, 2, 4);  // 8 units: far beyond every wall
        engine::Vec3 p = pawn->transform().position();
        EXPECT_TRUE(OnTheFloor(p)) << c.label << ": at " << Where(p);
        field().OnClear();
        testsupport::RunFrames(1);
    }
}

TEST_F(RoomWallsTest, ARangedPawnBackingAwayFromAMeleeEnemyStaysOnTheFloor) {
    // An archer keeps its distance from whoever comes too close: near the bottom wall, from an enemy above it,
    // it backs away downward, again and again.
    PawnUnit* archer = Own("bowman", {0.4f, -4.6f, 0}, 3);
    PawnUnit* zombie = Enemy("zombie", {0.4f, -4.2f, 0});
    ASSERT_NE(archer, nullptr);
    ASSERT_NE(zombie, nullptr);
    // Neither falls within the test's time: it is the walk that counts.
    for (PawnUnit* p : {archer, zombie}) p->hp = p->maxHp = 1e6f;
    battlearena::StartFight();
    float lowest = archer->transform().position().y;
    for (int frame = 0; frame < 60 * 8 && archer->IsLiving() && zombie->IsLiving(); ++frame) {
        testsupport::RunFrames(1);
        engine::Vec3 p = archer->transform().position();
        lowest = std::min(lowest, p.y);
        ASSERT_TRUE(OnTheFloor(p)) << "frame " << frame << ": the archer is at " << Where(p);
    }
    EXPECT_LT(lowest, -kFloorY + 0.5f) << "the archer should have backed into the wall";
}

TEST_F(RoomWallsTest, APawnPutPartWayIntoAWallIsPushedBackOntoTheFloor) {
    // Where a copy beside a pawn at the edge, or a knock-back, can put a pawn: inside the wall's cell.
    const engine::Vec3 spots[] = {{3.45f, 0, 0}, {-3.45f, 2, 0}, {1.8f, -5.9f, 0}, {0, -5.9f, 0},
                                  {0.5f, 5.9f, 0}, {3.4f, -5.8f, 0}, {-3.4f, 5.8f, 0}};
    for (engine::Vec3 at : spots) {
        PawnUnit* pawn = Own("footman", at);
        ASSERT_NE(pawn, nullptr);
        testsupport::RunFrames(30);
        engine::Vec3 p = pawn->transform().position();
        EXPECT_TRUE(OnTheFloor(p)) << "put at " << Where(at) << ", now at " << Where(p);
        field().OnClear();
        testsupport::RunFrames(1);
    }
}

TEST_F(RoomWallsTest, AnOpenDoorLetsPawnsThroughAndClosingItShutsTheWay) {
    DoorComponent* exit = MapControl::Instance()->FindDoor(DoorType::Top, false);
    ASSERT_NE(exit, nullptr);
    exit->OnOpen();
    testsupport::RunFrames(30);
    PawnUnit* pawn = Own("footman", {0, 4, 0});
    ASSERT_NE(pawn, nullptr);
    Walk(*pawn, {0, 1, 0}, 2, 1.5f);
    EXPECT_GT(pawn->transform().position().y, kFloorY + 0.5f) << "through the open door";
    field().OnClear();
    exit->OnClose();
    testsupport::RunFrames(30);
    pawn = Own("footman", {0, 4, 0});
    ASSERT_NE(pawn, nullptr);
    Walk(*pawn, {0, 1, 0}, 2, 1.5f);
    EXPECT_TRUE(OnTheFloor(pawn->transform().position())) << "the closed door stops it";
}

TEST_F(RoomWallsTest, PawnsPressedIntoTheWallBesideAShutDoorStillWalkOut) {
    // Two exits at the top; the right one was chosen and the left one shut. Where the shut door meets the
    // piece of wall between the exits, a pawn pushed in by the crowd sits in the seam of two solids, each
    // pushing it towards the other, while it walks for the far door: the walk out must still end.
    MapControl& map = *MapControl::Instance();
    BattleContext::UpdateBattleData(
        BattleDataUpdateType::DoorState,
        DoorStateData(DoorType::Bottom, false, DoorChoice(DoorType::Top_Left, BattleRoomType::Monster),
                      DoorChoice(DoorType::Top_Right, BattleRoomType::Elite)));
    struct Case {
        DoorType exit;
        engine::Vec3 stuck;  // in the seam beside the shut door
    };
    const Case cases[] = {{DoorType::Top_Right, {-0.52f, 5.7f, 0}}, {DoorType::Top_Left, {0.52f, 5.7f, 0}}};
    for (const Case& c : cases) {
        BattleContext::UpdateBattleData(BattleDataUpdateType::RoomType, BattleRoomData(BattleRoomType::Monster, c.exit));
        BuildRoom(BattleRoomType::Monster);
        DoorComponent* exit = map.FindDoor(c.exit, false);
        ASSERT_NE(exit, nullptr);
        engine::Task<> opening = map.DoorsAnimationAsync(false, true);
        ASSERT_TRUE(testsupport::RunUntil([&] { return opening.IsCompleted(); }, 120, "the exits open"));
        testsupport::RunFrames(30);
        map.CloseOtherDoors(exit);
        for (float x : {-1.5f, 0.0f, 1.5f}) ASSERT_NE(Own("footman", {x, 3, 0}), nullptr);
        ASSERT_NE(Own("footman", c.stuck), nullptr);
        bool out = false;
        field().OnLevel([&] { out = true; });
        EXPECT_TRUE(testsupport::RunUntil([&] { return out; }, 60 * 20, "the walk out"))
            << "exit " << EnumName(c.exit);
        field().OnClear();
        testsupport::RunFrames(1);
    }
}

TEST_F(RoomWallsTest, ACrowdedFightKeepsPawnsOnTheFloorAndApart) {
    // Two packed armies meet in the middle and press on each other and on the walls beside them. Nobody
    // knocks anybody back: that is a jump of its own, which may land a pawn part-way into a wall or another.
    std::vector<PawnUnit*> pawns;
    for (int i = 0; i < 40; ++i) {
        float x = -2.7f + static_cast<float>(i % 10) * 0.6f, y = 0.6f + static_cast<float>(i / 10) * 0.6f;
        pawns.push_back(Own(i % 2 ? "footman" : "night_elf", {x, -y, 0}));
        pawns.push_back(Enemy(i % 2 ? "zombie" : "skeleton", {x, y, 0}));
    }
    for (PawnUnit* p : pawns) {
        ASSERT_NE(p, nullptr);
        p->hp = p->maxHp = 1e6f;  // nobody falls: the crowd stays as dense as it gets
    }
    battlearena::StartFight();
    auto radius = [](PawnUnit* p) {
        auto* c = p->GetComponent<engine::CircleCollider2D>();
        return c ? c->bounds().width * 0.5f : 0.0f;
    };
    float closest = 1e9f;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        testsupport::RunFrames(1);
        if (frame % 5) continue;
        for (size_t i = 0; i < pawns.size(); ++i) {
            engine::Vec3 p = pawns[i]->transform().position();
            ASSERT_TRUE(OnTheFloor(p)) << "frame " << frame << ": a pawn at " << Where(p);
            for (size_t j = i + 1; j < pawns.size(); ++j) {
                float ri = radius(pawns[i]), rj = radius(pawns[j]);
                closest = std::min(closest, engine::Vec3::Distance(p, pawns[j]->transform().position()) / (ri + rj));
            }
        }
    }
    // Contacts are soft: a pawn pressed from all sides sinks part-way into its neighbour, never through it
    // (without the push apart, pawns that crowd one foe end up on one spot).
    EXPECT_GT(closest, 0.5f) << "closest pair, as a share of the distance at which they touch";
}

TEST_F(RoomWallsTest, AChargingKnightRunsThroughTheFoesInItsWayButNotThroughTheWall) {
    struct Case {
        const char* label;
        float x;
    };
    const Case cases[] = {{"into the top wall", -2.0f}, {"into the closed exit", 0.0f}};
    for (const Case& c : cases) {
        auto* knight = dynamic_cast<KnightsUnit*>(Own("spearman", {c.x, 2.6f, 0}));
        ASSERT_NE(knight, nullptr) << c.label;
        PawnUnit* near = Enemy("skeleton", {c.x, 3.4f, 0});
        PawnUnit* far = Enemy("zombie", {c.x + 0.05f, 4.2f, 0});
        ASSERT_TRUE(near && far) << c.label;
        testsupport::RunFrames(1);  // the knight finds its body and capsule when it starts
        knight->targetUnit = near;
        float nearHp = near->hp, farHp = far->hp;
        knight->OnAttack();
        float highest = 0;
        for (int frame = 0; frame < 60; ++frame) {  // the whole charge, and some
            testsupport::RunFrames(1);
            engine::Vec3 k = knight->transform().position();
            highest = std::max(highest, k.y);
            ASSERT_TRUE(OnTheFloor(k)) << c.label << ": the knight at " << Where(k);
        }
        EXPECT_FALSE(knight->isCharging) << c.label;
        EXPECT_GT(highest, 4.2f) << c.label << ": the knight did not get past the foes";
        EXPECT_FLOAT_EQ(near->hp, nearHp - knight->baseAttack) << c.label;
        EXPECT_FLOAT_EQ(far->hp, farHp - knight->baseAttack) << c.label;
        field().OnClear();
        testsupport::RunFrames(1);
    }
}

}  // namespace
