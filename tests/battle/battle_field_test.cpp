// The battlefield: walk-in rows and enemy clusters, the two queries, deaths and the kill tally.
#include "battle/field/battle_field_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/map/door_component.h"
#include "battle/map/map_control.h"
#include "core/data/game_data.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "tests/battle/battle_fixture.h"
#include "tests/support/log_recorder.h"

namespace {

using battletest::BattleTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks where pawns stand on the battlefield, which of them the queries return, and what deaths
// and departures leave behind. Pawns come in through the fixture's Own and Enemy or through the
// field's own walk-in, summoning and enemy loading, and frames are then stepped until a callback
// or a task completes. BattleContext is the shared state: party, doors, kill tally and result live
// there, so a test that needs a party or doors sets them before it starts the battle or builds the
// room. Destroy takes effect at the frame's end, so child counts are read after a further frame.
class FieldTest : public BattleTest {};

// Makes a separate record for each pawn, so a test can alter or compare one without touching the
// others. at() throws for a name missing from the unit table, so the tables must be loaded first,
// which the fixture's SetUp does.
std::shared_ptr<PawnArmy> ArmyOf(const std::string& unit, int count) {
    auto army = std::make_shared<PawnArmy>();
    for (int i = 0; i < count; ++i) {
        auto p = std::make_shared<BattlePawnData>();
        p->unitArgs = GameData::AllUnit().at(unit);
        p->unitName = unit;
        p->stage = 1;
        p->lv = 1;
        army->push_back(p);
    }
    return army;
}

// The arguments are row size, place in the row, row, type value and side. Places lie 0.15 apart
// around x 0: 16 of them span 15 * 0.15 = 2.25, so they run from -1.125 to 1.125, and 4 of them
// span 0.45. On the own side one more row, or one more type value, moves the target back by 0.2.
TEST_F(FieldTest, WalkInRowsOf16AreCentredAndStepDown) {
    // 20 shields (type value 0): a row of 16 at y -3.5 and one of 4 at y -3.7.
    EXPECT_NEAR(BattleFieldSystem::WalkInTarget(16, 0, 0, 0, false).x, -1.125f, 1e-5);
    EXPECT_NEAR(BattleFieldSystem::WalkInTarget(16, 15, 0, 0, false).x, 1.125f, 1e-5);
    EXPECT_NEAR(BattleFieldSystem::WalkInTarget(16, 3, 0, 0, false).y, -3.5f, 1e-5);
    EXPECT_NEAR(BattleFieldSystem::WalkInTarget(4, 0, 1, 0, false).x, -0.225f, 1e-5);
    EXPECT_NEAR(BattleFieldSystem::WalkInTarget(4, 3, 1, 0, false).x, 0.225f, 1e-5);
    EXPECT_NEAR(BattleFieldSystem::WalkInTarget(4, 0, 1, 0, false).y, -3.7f, 1e-5);
    // A type further down the list (archers, 4) stands further back; enemies grow upward.
    EXPECT_NEAR(BattleFieldSystem::WalkInTarget(1, 0, 0, 4, false).y, -4.3f, 1e-5);
    EXPECT_NEAR(BattleFieldSystem::WalkInTarget(1, 0, 1, 4, true).y, 3.5f, 1e-5);
}

TEST_F(FieldTest, ThePartyWalksInThroughTheEntranceIntoItsRows) {
    // Both the party and the room with its entrance have to be there before StartBattleAsync,
    // which brings the one in through the other.
    BattleContext::UpdateBattleData(BattleDataUpdateType::MyArray, MyArrayData(ArmyOf("footman", 20)));
    BuildRoom(BattleRoomType::Monster);
    bool walkedIn = false;
    field().StartBattleAsync([&] { walkedIn = true; });
    // 20 pawns draw their delays from [0, 0.6] s; each arc takes at most 0.8 s.
    ASSERT_TRUE(testsupport::RunUntil([&] { return walkedIn; }, 240, "the walk-in"));
    // Another second lets the pawns finish pushing each other aside before their places are
    // measured.
    testsupport::RunFrames(60);
    ASSERT_EQ(field().MyUnits.size(), 20u);
    // Rows 0.15 apart are tighter than the pawns' circles, which push each other aside: the rows spread a
    // little, around their places.
    for (auto& p : field().MyUnits) {
        ASSERT_TRUE(p);
        EXPECT_EQ(p->state, UnitState::Birth);
        engine::Vec3 at = p->transform().position();
        // The two rows aim at y -3.5 and -3.7, so -3.6 is their middle. The outermost place of the
        // full row lies 1.125 from the centre, and the limit of 1.8 below leaves the rest for the
        // spreading.
        EXPECT_NEAR(at.y, -3.6f, 0.5f);
        EXPECT_LE(std::fabs(at.x), 1.8f);
    }
}

// The range is 0.03 s times the number of pawns, with a cap: 10 pawns give 0.3 s, while 100 would
// give 3 s and are held at 2 s.
TEST_F(FieldTest, TheWalkInDelaysSpreadOverThreeHundredthsOfASecondPerPawnUpToTwoSeconds) {
    BuildRoom(BattleRoomType::Monster);
    struct Case {
        int pawns;
        float maxDelay;
    } cases[] = {{10, 0.3f}, {100, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pawns);
        const double start = engine::Time::timeAsDouble();
        double last = start;
        size_t seen = 0;
        engine::Task<> walk = field().OnLoadPawnFromDoor(ArmyOf("footman", c.pawns), false);
        ASSERT_TRUE(testsupport::RunUntil(
            [&] {
                // The condition is polled while frames run, so it also serves as a probe: whenever
                // the list has changed size, the time is noted. The last time noted is when the
                // final pawn appeared, which need not be when the whole walk-in completes.
                if (field().MyUnits.size() != seen) seen = field().MyUnits.size(), last = engine::Time::timeAsDouble();
                return walk.IsCompleted();
            },
            600, "the walk-in"));
        ASSERT_EQ(seen, static_cast<size_t>(c.pawns));
        const double latest = last - start;
        // Three frames of slack cover the stepping, as an arrival can be noticed only on a frame.
        EXPECT_LE(latest, c.maxDelay + 3.0 / 60) << "the last pawn came through the door too late";
        // The latest of a set of random draws usually falls short of the range's end, so 70
        // percent of it is enough: 0.21 s for 10 pawns and 1.4 s for 100. The fixture's fixed seed
        // makes the draws repeatable, but code that draws more or fewer numbers beforehand can
        // shift them.
        EXPECT_GE(latest, 0.7 * c.maxDelay) << "the delays do not spread over their range";
        // The next case counts from zero, so the pawns of this one must be off the list first.
        field().OnClear();
    }
}

// StartBattleAsync has to call back even when nobody can come in, because whoever waits for the
// callback would otherwise never go on.
TEST_F(FieldTest, WithoutItsEntranceDoorThePartyDoesNotComeInTheFieldClearsAndTheRunGoesOn) {
    testsupport::LogRecorder log;
    BattleContext::UpdateBattleData(BattleDataUpdateType::MyArray, MyArrayData(ArmyOf("footman", 3)));
    PawnUnit* earlier = Own("bowman", {0, -2, 0});  // whatever stood there is cleared
    ASSERT_TRUE(earlier);
    bool walkedIn = false;
    field().StartBattleAsync([&] { walkedIn = true; });  // a room with no doors at all
    ASSERT_TRUE(testsupport::RunUntil([&] { return walkedIn; }, 120, "the callback"));
    EXPECT_THAT(field().MyUnits, IsEmpty());
    testsupport::RunFrames(1);  // destroyed at the frame's end
    EXPECT_EQ(field().unitGroup->childCount(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "no entrance door of type " + std::string(EnumName(BattleContext::OpenDoorType()))));
}

TEST_F(FieldTest, ASummonedPawnJoinsItsSideWaitingButWithoutTheFieldPawnsSetUp) {
    auto record = ArmyOf("skeleton", 1)->front();
    field().OnSummonPawn({1, 2, 0}, record, true);
    // The pawn is not on the list as soon as OnSummonPawn returns, so the test steps frames until
    // it is there.
    ASSERT_TRUE(testsupport::RunUntil([&] { return !field().EnemyUnits.empty(); }, 60, "the summoned pawn"));
    PawnUnit* pawn = field().EnemyUnits.front().get();
    ASSERT_TRUE(pawn);
    EXPECT_TRUE(pawn->isSummoned);
    EXPECT_EQ(pawn->state, UnitState::None);
    EXPECT_NEAR(pawn->transform().position().x, 1, 1e-5f);
    EXPECT_GT(pawn->hp, 0);
    EXPECT_EQ(pawn->outlineEffect, nullptr) << "a summoned pawn gets no outline";
    EXPECT_FLOAT_EQ(std::fabs(pawn->transform().localScale().y), 1) << "nor a scale of its own";
    pawn->StartBattle();
    EXPECT_EQ(pawn->state, UnitState::Battle);
    DamageArgs lethal;
    // Damage equal to the remaining hp is enough to kill: the pawn dies at zero, not below it.
    // There is no attacker, and the death is booked all the same.
    lethal.damage = pawn->hp;
    pawn->TakeDamage(lethal, nullptr);
    EXPECT_EQ(pawn->state, UnitState::Die);
    EXPECT_EQ(BattleContext::killEnemyDict->at("skeleton_1"), 1) << "its death counts like any other";

    // Without a relic entry, or a template, nothing is summoned.
    testsupport::LogRecorder log;
    // Enemies take their relic entry from enemyDebuffDict; own pawns take theirs from buffDict.
    // Erasing this one leaves the zombie's template in place, so the first failure is tested apart
    // from the second.
    BattleContext::battleItemBuff->enemyDebuffDict.erase("zombie");
    field().OnSummonPawn({0, 2, 0}, ArmyOf("zombie", 1)->front(), true);
    // A copy is renamed, not the record itself, as the record is shared with the pawn summoned
    // above.
    auto missing = std::make_shared<BattlePawnData>(*record);
    missing->unitName = "no_such_unit";
    field().OnSummonPawn({0, 2, 0}, missing, true);
    // Since summoning takes some frames, the list proves nothing straight after the calls. Half a
    // second gives a wrongly summoned pawn time to show up.
    testsupport::RunFrames(30);
    EXPECT_THAT(field().EnemyUnits, IsEmpty()) << "only the dead one had been on the list";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no relic entry for 'zombie'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no_such_unit"));
}

TEST_F(FieldTest, TheIdleHelpersSumTheLivingStagesFillTheListsAndClearTheField) {
    Own("footman", {-1, -2, 0});
    Own("bowman", {0, -2, 0}, 3);
    PawnUnit* dead = Own("acolyte", {1, -2, 0}, 2);
    ASSERT_TRUE(dead);
    // The state is written directly, without ChangeState, so the pawn counts as dead yet stays on
    // the list. That is the case GetUnitCoin has to skip: 1 + 3 = 4, where counting the dead one
    // would give 6.
    dead->state = UnitState::Die;
    EXPECT_EQ(field().GetUnitCoin(), 4) << "stages 1 and 3 of the living; the dead one counts nothing";

    PawnUnit* enemy = Enemy("skeleton", {0, 2, 0});
    ASSERT_TRUE(enemy);
    // Clearing the list does not destroy the pawn, so the same object can be added back and must
    // then be found again.
    field().EnemyUnits.clear();
    field().AddEnemyUnit(enemy);
    // This pawn is already on the list. AddMyUnit does not look for duplicates, so three entries
    // become four.
    field().AddMyUnit(dead);
    EXPECT_EQ(field().EnemyUnits.size(), 1u);
    EXPECT_EQ(field().MyUnits.size(), 4u);
    EXPECT_EQ(field().FindNearestPawn({0, 0, 0}, 10, false), enemy) << "an added pawn is found";

    field().DebugClear();
    EXPECT_THAT(field().MyUnits, IsEmpty());
    EXPECT_THAT(field().EnemyUnits, IsEmpty());
    testsupport::RunFrames(1);
    EXPECT_EQ(field().unitGroup->childCount(), 0);
}

// Two groups of 13 and 7 are loaded as one army, and every one of the 20 has to land in the box
// with y from 1.8 to 3.5 and x within 2.5 of the centre.
TEST_F(FieldTest, EnemyGroupsFormClustersInsideThePlacementBox) {
    EXPECT_EQ(BattleFieldSystem::ClusterCount(3), 2);
    EXPECT_EQ(BattleFieldSystem::ClusterCount(7), 2);
    EXPECT_EQ(BattleFieldSystem::ClusterCount(13), 3);
    auto army = ArmyOf("skeleton", 13);
    auto zombies = ArmyOf("zombie", 7);
    for (const auto& p : *zombies) army->push_back(p);
    engine::RunSync(field().OnLoadStartEnemyPawnData(army, "", 1));
    ASSERT_EQ(field().EnemyUnits.size(), 20u);
    for (auto& p : field().EnemyUnits) {
        engine::Vec3 at = p->transform().position();
        EXPECT_GE(at.y, 1.8f);
        EXPECT_LE(at.y, 3.5f);
        EXPECT_LE(std::fabs(at.x), 2.5f);
    }
    // Each coordinate is clamped by itself: x -9 goes to the left edge at -2.5 and y 0.2 to the
    // lower edge at 1.8.
    EXPECT_EQ(BattleFieldSystem::ClampEnemyPosition({-9, 0.2f, 0}, true), engine::Vec3(-2.5f, 1.8f, 0));
}

// The last flag has opposite senses in the two queries. For FindPawnsInRange it names the side to
// be listed, so true lists enemies; for FindNearestPawn it names the searcher's side, so false
// finds enemies. Mixing them up compiles and silently returns the wrong side.
TEST_F(FieldTest, RangeIsInclusiveNearestIsExclusiveAndTheDeadAreNeverFound) {
    PawnUnit* a = Enemy("skeleton", {1, 0, 0});
    PawnUnit* b = Enemy("skeleton", {0, 2, 0});
    // At 0.5 from the origin this pawn would be the nearest and would come up in both queries if
    // the dead were not skipped.
    PawnUnit* dead = Enemy("skeleton", {0.5f, 0, 0});
    Enemy("skeleton", {3, 3, 0});
    ASSERT_TRUE(a && b && dead);
    dead->state = UnitState::Die;
    // Both at 1 and 2 from the origin, in list order; the dead one is skipped.
    EXPECT_THAT(field().FindPawnsInRange({0, 0, 0}, 2, true), ElementsAre(a, b));
    EXPECT_THAT(field().FindPawnsInRange({0, 0, 0}, 2, false), IsEmpty());
    // The nearest enemy of an own searcher, strictly within.
    EXPECT_EQ(field().FindNearestPawn({0, 0, 0}, 1.0f, false), nullptr);
    EXPECT_EQ(field().FindNearestPawn({0, 0, 0}, 1.01f, false), a);
    EXPECT_EQ(field().FindNearestPawn({0, 0, 0}, 10, true), nullptr);  // an enemy searcher looks for own pawns
    // The result list is the same object, refilled by the next call.
    const auto& first = field().FindPawnsInRange({0, 0, 0}, 1, true);
    field().FindPawnsInRange({0, 2, 0}, 0.1f, true);
    EXPECT_THAT(first, ElementsAre(b));
}

// The three enemies are all 2 away from the origin, so distance cannot decide and the order in
// which they joined the list does. The last argument limits the results to 2, although the array
// has room for 8, and so the third is left out.
TEST_F(FieldTest, NearestCandidatesKeepListOrderOnEqualDistances) {
    PawnUnit* first = Enemy("skeleton", {2, 0, 0});
    PawnUnit* second = Enemy("skeleton", {-2, 0, 0});
    PawnUnit* third = Enemy("skeleton", {0, 2, 0});
    Unit* found[8];
    int n = field().FindNearestOpponents({0, 0, 0}, 10, false, found, 2);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(found[0], first);
    EXPECT_EQ(found[1], second);
    EXPECT_EQ(field().FindNearestPawn({0, 0, 0}, 5, false), first);
    (void)third;
}

TEST_F(FieldTest, DeathsBookKillsByUnitAndStageAndTheLastOfASideEndsTheFight) {
    PawnUnit* e1 = Enemy("skeleton", {0, 2, 0});
    PawnUnit* e2 = Enemy("skeleton", {1, 2, 0});
    PawnUnit* e3 = Enemy("zombie", {2, 2, 0}, 2);
    PawnUnit* own = Own("footman", {0, -2, 0});
    ASSERT_TRUE(e1 && e2 && e3 && own);
    // ChangeState, unlike a plain write to state, runs what belongs to a death: the kill is booked
    // and the side is checked for survivors. With the zombie still alive, the fight must not end
    // yet.
    for (PawnUnit* e : {e1, e2}) e->ChangeState(UnitState::Die);
    EXPECT_FALSE(BattleContext::isEnd);
    e3->ChangeState(UnitState::Die);
    EXPECT_TRUE(BattleContext::isEnd);
    EXPECT_TRUE(BattleContext::isWin);
    EXPECT_EQ(BattleContext::killEnemyDict->at("skeleton_1"), 2);
    EXPECT_EQ(BattleContext::killEnemyDict->at("zombie_2"), 1);
    // The own wipe-out that follows in the same room is ignored: the fight stays won.
    own->ChangeState(UnitState::Die);
    EXPECT_TRUE(BattleContext::isWin);
    // The late death does not change the result, but the pawn's own record is still entered among
    // the dead.
    ASSERT_EQ(BattleContext::deadUnits->size(), 1u);
    EXPECT_EQ(BattleContext::deadUnits->front(), own->data);
}

TEST_F(FieldTest, TheBossIsCountedAtStageFour) {
    // The room is made a boss room before the loading. The army is empty, so the one enemy that
    // appears is the boss.
    BattleContext::UpdateBattleData(BattleDataUpdateType::RoomType, BattleRoomData(BattleRoomType::Boss, DoorType::Top));
    engine::RunSync(field().OnLoadStartEnemyPawnData(std::make_shared<PawnArmy>(), "bone_king", 3));
    ASSERT_TRUE(testsupport::RunUntil([&] { return field().EnemyUnits.size() == 1; }, 10, "the boss"));
    PawnUnit* boss = field().EnemyUnits.front().get();
    EXPECT_TRUE(boss->boss);
    EXPECT_FLOAT_EQ(boss->GetSize(), 0.5f * (1 + 0.9f));
    EXPECT_EQ(boss->state, UnitState::None);  // not put into Birth: it waits for the fight like one
    boss->ChangeState(UnitState::Die);
    // The tally key is the unit's name and its stage, joined by an underscore.
    EXPECT_EQ(BattleContext::killEnemyDict->at("bone_king_4"), 1);
}

// The failure comes after the pawn's object may already exist, so the test checks the list, the
// returned pointer and, some frames later, the field's children.
TEST_F(FieldTest, APawnMissingFromTheRelicSummaryIsLeftOutWithAnError) {
    testsupport::LogRecorder log;
    BattleContext::battleItemBuff->buffDict.erase("footman");
    EXPECT_EQ(Own("footman", {0, -2, 0}), nullptr);
    EXPECT_THAT(field().MyUnits, IsEmpty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "relic summary has no entry"));
    testsupport::RunFrames(2);  // and nothing of it is left behind to act
    EXPECT_EQ(field().unitGroup->childCount(), 0);
}

TEST_F(FieldTest, LeavingWithNoLivingPawnStillClosesTheDoorsAndClears) {
    BattleContext::UpdateBattleData(BattleDataUpdateType::DoorState,
                                    DoorStateData(DoorType::Bottom, false, DoorChoice(DoorType::Top, BattleRoomType::Monster),
                                                  DoorChoice(DoorType::None, BattleRoomType::None)));
    testsupport::LogRecorder log;
    BuildRoom(BattleRoomType::Monster);
    PawnUnit* dead = Own("footman", {0, -2, 0});
    ASSERT_TRUE(dead);
    // Written directly so that the dead pawn stays on the list: OnLevel then meets a list that is
    // not empty but has nobody able to walk out.
    dead->state = UnitState::Die;
    bool left = false;
    field().OnLevel([&] { left = true; });
    ASSERT_TRUE(testsupport::RunUntil([&] { return left; }, 60, "the exit"));
    EXPECT_THAT(field().MyUnits, IsEmpty());
    EXPECT_THAT(*BattleContext::MyArray(), IsEmpty());
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "no exit door"));
    EXPECT_FALSE(MapControl::Instance()->FindDoor(DoorType::Top, false)->isOpen());
}

TEST_F(FieldTest, APawnThatDiesOrGoesAwayOnItsWayOutDoesNotHoldUpTheOthers) {
    BattleContext::UpdateBattleData(BattleDataUpdateType::DoorState,
                                    DoorStateData(DoorType::Bottom, false, DoorChoice(DoorType::Top, BattleRoomType::Monster),
                                                  DoorChoice(DoorType::None, BattleRoomType::None)));
    BuildRoom(BattleRoomType::Monster);
    // The exits are opened in full first, so that the later wait measures the pawns' way out and
    // not the doors.
    engine::Task<> opening = MapControl::Instance()->DoorsAnimationAsync(false, true);
    ASSERT_TRUE(testsupport::RunUntil([&] { return opening.IsCompleted(); }, 120, "the exits open"));
    std::vector<PawnUnit*> pawns;
    for (float x : {-1.0f, 0.0f, 1.0f}) pawns.push_back(Own("footman", {x, -3, 0}));
    for (PawnUnit* p : pawns) ASSERT_NE(p, nullptr);
    bool left = false;
    field().OnLevel([&] { left = true; });
    // A few frames put the pawns into Leave. The two losses below must happen on the way out, not
    // before it.
    testsupport::RunFrames(5);
    ASSERT_EQ(pawns[0]->state, UnitState::Leave);
    pawns[0]->ChangeState(UnitState::Die);             // a stray shot after the fight
    // The object goes at the frame's end, so pawns[1] must not be used once frames run again.
    engine::Object::Destroy(&pawns[1]->gameObject());  // and one taken off the field
    // One pawn of three still walks out. If the other two were waited for, the callback would not
    // come within these 20 seconds.
    EXPECT_TRUE(testsupport::RunUntil([&] { return left; }, 60 * 20, "the walk out"));
    EXPECT_EQ(field().DescribeStragglers(), "every pawn is out");
}

TEST_F(FieldTest, EveryWaiterOfADoorCompletesAndADestroyedDoorEndsItsWaits) {
    BattleContext::UpdateBattleData(BattleDataUpdateType::DoorState,
                                    DoorStateData(DoorType::Bottom, false, DoorChoice(DoorType::Top, BattleRoomType::Monster),
                                                  DoorChoice(DoorType::None, BattleRoomType::None)));
    BuildRoom(BattleRoomType::Monster);
    DoorComponent* exit = MapControl::Instance()->FindDoor(BattleContext::DoorChoice1().doorType, false);
    ASSERT_NE(exit, nullptr);
    // Both waits begin before the door opens, and one OnOpen has to complete the two of them.
    engine::Task<> first = exit->WaitForOpenComplete();
    engine::Task<> second = exit->WaitForOpenComplete();  // a later waiter does not replace the first
    exit->OnOpen();
    testsupport::RunFrames(30);
    EXPECT_TRUE(first.IsCompleted() && !first.IsFaulted());
    EXPECT_TRUE(second.IsCompleted() && !second.IsFaulted());
    engine::Task<> never = exit->WaitForCloseComplete();
    // DestroyImmediate acts at once, so no frame is needed before the check. The wait ends as
    // faulted, because a task left pending would hang whoever awaits it.
    engine::Object::DestroyImmediate(&exit->gameObject());  // its close never comes
    EXPECT_TRUE(never.IsFaulted());
}

}  // namespace
