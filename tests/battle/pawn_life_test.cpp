// A pawn's life outside the fight itself: its stats and size, hits and death, when it acts, how it waits for
// the fight, how it leaves through its door and how it reacts to a room opening.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "battle/context/battle_context.h"
#include "battle/units/unit_hud.h"
#include "core/data/game_data.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "tests/battle/battle_fixture.h"

namespace {

using battletest::BattleTest;

// Tests that drive single pawns through a battle stepped frame by frame. Each test spawns pawns
// with Own or Enemy, sets a state, a hit or a flag, and reads back health, state, size or
// position. Much of what steers a pawn is shared and static: the level and end flags in
// BattleContext and the stat rows in GameData. These must therefore be set before the pawn or
// frame that reads them, and loops put them back between cases.
class PawnLifeTest : public BattleTest {
protected:
    /// The run's level, as the battle's start gives it to every pawn made afterwards.
    static void SetLevel(int levelID) {
        // Only the level matters here, so the unit dictionaries and select lists are fresh and
        // empty. Pawns that already exist are not the target: callers set the level first and
        // spawn afterwards.
        BattleContext::UpdateBattleData(
            BattleDataUpdateType::BaseData,
            BattleBaseData(std::make_shared<UserUnitDict>(), std::make_shared<UserUnitDict>(),
                           std::make_shared<std::vector<std::string>>(), std::make_shared<std::vector<std::string>>(),
                           levelID, std::make_shared<LevelData>()));
    }
    static DamageArgs Hit(float damage) {
        DamageArgs hit;
        hit.damage = damage;
        return hit;
    }
    /// Steps frames and tells whether the pawn walked (its position changed).
    static bool Walks(PawnUnit& pawn, int frames = 20) {
        // A copy of the position, so it keeps the old place while the pawn moves. The frames run
        // for the whole scene, so other pawns move during this check too.
        engine::Vec3 before = pawn.transform().position();
        testsupport::RunFrames(frames);
        return (pawn.transform().position() - before).magnitude() > 0.01f;
    }
};

TEST_F(PawnLifeTest, TheSizeGrowsWithTheStageAndTheSizeBuff) {
    PawnUnit* first = Own("footman", {-1, -2, 0});
    PawnUnit* third = Own("footman", {1, -2, 0}, 3);
    ASSERT_TRUE(first && third);
    EXPECT_FLOAT_EQ(first->GetSize(), 0.4f);
    // The sign of the x scale holds the side the pawn faces, so only its magnitude tells the size.
    EXPECT_FLOAT_EQ(std::fabs(first->transform().localScale().x), 0.4f);
    third->pawnUnitBuff.unitSize = 20;
    // No frame runs between this call and the checks, so LoadBuff itself must resize the
    // transform. The buff is a percentage that adds to the stage's share: 0.4 x 1.8 = 0.72, where
    // multiplying the two would give 0.4 x 1.2 x 1.6 = 0.768.
    third->LoadBuff();
    EXPECT_NEAR(third->GetSize(), 0.72f, 1e-5f);  // 0.4 x (1 + 0.2 + 0.6)
    EXPECT_NEAR(third->transform().localScale().y, 0.72f, 1e-5f);
}

TEST_F(PawnLifeTest, EnemiesOfTheFirstThreeLevelsAreWeakenedAndTruncated) {
    // One row with round-off in both stats; no buffs, no relics.
    const auto& row = GameData::AllUnit().at("skeleton");
    // The shared row is edited in place, so the pawns spawned below are built from these numbers.
    row->buffList = "";
    row->maxHealth = 125;
    row->attack = 123.9f;
    // The expected values tell truncation from rounding: 123.9 x 0.5 = 61.95 must give 61, and 125
    // x 0.7 = 87.5 must give 87. From level 4 on nothing is cut, so the attack keeps its fraction.
    struct Case {
        int level;
        float hp, attack;
    } cases[] = {
        {1, 62, 61},  // x 0.5
        {2, 75, 74},  // x 0.6: 74.34 -> 74
        {3, 87, 86},  // x 0.7
        {4, 125, 123.9f},
        {9, 125, 123.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SetLevel(c.level);
        PawnUnit* enemy = Enemy("skeleton", {0, 2, 0});
        ASSERT_TRUE(enemy);
        EXPECT_FLOAT_EQ(enemy->maxHp, c.hp);
        EXPECT_FLOAT_EQ(enemy->hp, c.hp);
        EXPECT_FLOAT_EQ(enemy->attack, c.attack);
    }
    // Own pawns are never weakened by the level.
    GameData::AllUnit().at("footman")->buffList = "";
    SetLevel(2);
    PawnUnit* own = Own("footman", {0, -2, 0});
    ASSERT_TRUE(own);
    // The talent's health is added on top of the row's, so it belongs in the expected value even
    // with the row's buffs cleared.
    EXPECT_FLOAT_EQ(own->maxHp, static_cast<float>(GameData::AllUnit().at("footman")->maxHealth) +
                                    BattleContext::talentBuff->unitHp);
}

TEST_F(PawnLifeTest, AHitToExactlyZeroKillsAndASecondLethalHitDoesNotDieAgain) {
    SetLevel(4);
    PawnUnit* enemy = Enemy("skeleton", {0, 2, 0});
    ASSERT_TRUE(enemy);
    // Health equal to the coming hit puts the result on the boundary: 30 - 30 = 0 must already
    // count as dead.
    enemy->hp = 30;
    const float coinsBefore = BattleContext::roundCoin;
    enemy->TakeDamage(Hit(30), nullptr);
    EXPECT_EQ(enemy->hp, 0);
    EXPECT_EQ(enemy->state, UnitState::Die);
    // Taken between the two hits, so the last check can tell the first drop from a second one.
    const float coinsAfterDeath = BattleContext::roundCoin;
    EXPECT_GT(coinsAfterDeath, coinsBefore) << "a dying enemy drops its coins";
    EXPECT_FALSE(enemy->hudHp) << "killed by its first hit: it never got a bar";

    enemy->TakeDamage(Hit(10), nullptr);
    EXPECT_EQ(enemy->hp, -10) << "the hit still lands";
    EXPECT_EQ(enemy->state, UnitState::Die);
    EXPECT_EQ(BattleContext::roundCoin, coinsAfterDeath) << "no second death, no second drop";
}

TEST_F(PawnLifeTest, WithInfinitePowerAnyHitOnEitherSideKills) {
    BattleContext::isInfinitePower = true;
    PawnUnit* own = Own("footman", {-1, -2, 0});
    PawnUnit* enemy = Enemy("skeleton", {1, 2, 0});
    ASSERT_TRUE(own && enemy);
    for (PawnUnit* pawn : {own, enemy}) {
        // Half a point is far below a pawn's health, so only the flag can make it lethal. The
        // bowman below takes the same hit with the flag off and lives.
        pawn->TakeDamage(Hit(0.5f), nullptr);
        EXPECT_EQ(pawn->state, UnitState::Die) << (pawn->isEnemy ? "enemy" : "own");
    }
    BattleContext::isInfinitePower = false;
    PawnUnit* other = Own("bowman", {0, -2, 0});
    ASSERT_TRUE(other);
    other->TakeDamage(Hit(0.5f), nullptr);
    EXPECT_EQ(other->state, UnitState::Birth);
}

TEST_F(PawnLifeTest, OnlyTheWinnersActOnceTheFightIsDecidedAndNothingActsWhenTheRunHasEnded) {
    // isWin counts only together with isEnd. The last case leaves both false, so there the run's
    // End state alone must stop both sides.
    struct Case {
        const char* name;
        bool isEnd, isWin;
        BattleState run;
        bool ownActs, enemyActs;
    } cases[] = {
        {"fighting", false, false, BattleState::Play, true, true},
        {"won", true, true, BattleState::Play, true, false},
        {"lost", true, false, BattleState::Play, false, false},
        {"run ended", false, false, BattleState::End, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The door has no collider, so no pawn can pass through it and vanish while its walk is
        // measured.
        engine::GameObject& door = engine::GameObject::Create("Door");
        door.transform().SetPosition({0, 0, 0});
        PawnUnit* own = Own("footman", {-2, -3, 0});
        PawnUnit* enemy = Enemy("skeleton", {2, 3, 0});
        ASSERT_TRUE(own && enemy);
        battle().fsm.ChangeState(c.run);
        // Written after the state change and after spawning, so the case's own values are in force
        // when the frames run.
        BattleContext::isEnd = c.isEnd;
        BattleContext::isWin = c.isWin;
        // Both walk to a door only while their frame runs.
        for (PawnUnit* pawn : {own, enemy}) {
            pawn->doorPosition = &door.transform();
            pawn->ChangeState(UnitState::Leave);
        }
        EXPECT_EQ(Walks(*own), c.ownActs);
        // The enemy is measured over the 20 frames after the first check, so in the fighting case
        // it must still be on its way then.
        EXPECT_EQ(Walks(*enemy), c.enemyActs);
        // The next case must spawn its pawns into an undecided battle that has not started.
        BattleContext::isEnd = false;
        battle().fsm.ChangeState(BattleState::None);
        for (PawnUnit* pawn : {own, enemy}) engine::Object::Destroy(pawn->gameObject());
        engine::Object::Destroy(door);
        testsupport::RunFrames(1);
    }
}

TEST_F(PawnLifeTest, BeforeTheFightBornPawnsWaitForItsStartDuringItTheyJoinAtOnce) {
    PawnUnit* born = Own("footman", {-1, -2, 0});
    PawnUnit* untouched = Own("bowman", {1, -2, 0});
    PawnUnit* enemy = Enemy("skeleton", {0, 3, 0});
    ASSERT_TRUE(born && untouched && enemy);
    EXPECT_EQ(born->state, UnitState::Birth);
    untouched->ChangeState(UnitState::None);  // as a boss or a pawn added singly is left
    testsupport::RunFrames(30);
    EXPECT_EQ(born->state, UnitState::Birth);
    EXPECT_EQ(untouched->state, UnitState::None);
    EXPECT_FALSE(Walks(*born));

    // The start must lift pawns out of both Birth and None. The states are read with no frame in
    // between, so the change happens within the call.
    battlearena::StartFight();  // the fight's start reaches every pawn
    EXPECT_EQ(born->state, UnitState::Battle);
    EXPECT_EQ(untouched->state, UnitState::Battle);
    PawnUnit* late = Own("acolyte", {0, -2, 0});
    ASSERT_TRUE(late);
    EXPECT_EQ(late->state, UnitState::Battle) << "a pawn born into a fight joins it";
}

TEST_F(PawnLifeTest, ALeavingPawnPassesOnlyItsOwnDoorAndReportsItOnce) {
    // Each door is its own object with a trigger collider. All lie at the same default place, so
    // the pawn can tell them apart only by identity, not by position.
    auto trigger = [](const char* name) -> engine::Collider2D& {
        auto& c = engine::GameObject::Create(name).AddComponent<engine::CircleCollider2D>();
        c.SetIsTrigger(true);
        return c;
    };
    engine::Collider2D& exit = trigger("Exit");
    engine::Collider2D& otherDoor = trigger("OtherDoor");
    PawnUnit* pawn = Own("footman", {0, -2, 0});
    ASSERT_TRUE(pawn);
    int done = 0;
    pawn->doorPosition = &exit.transform();
    pawn->onExitComplete = [&] { ++done; };

    // The contacts are called by hand and no frame runs, so the count depends on these calls
    // alone. Touching the right door has no effect before the Leave state.
    pawn->OnTriggerEnter2D(exit);  // not leaving yet
    EXPECT_EQ(done, 0);
    pawn->ChangeState(UnitState::Leave);
    pawn->OnTriggerEnter2D(otherDoor);
    pawn->OnTriggerStay2D(otherDoor);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(pawn->gameObject().activeSelf());

    pawn->OnTriggerEnter2D(exit);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(pawn->gameObject().activeSelf());
    // Further contacts after the exit, by enter or by stay, must not report again, or the listener
    // would count one pawn twice.
    pawn->OnTriggerEnter2D(exit);
    pawn->OnTriggerStay2D(exit);
    EXPECT_EQ(done, 1);
}

TEST_F(PawnLifeTest, ASurprisedEnemyShowsItsEmojiAboutThreeTimesInTenAndTurnsToTheMiddle) {
    struct CountingHud : UnitHud {
        // The HUD is handed over to UnitHud::Install, so it writes through pointers to counters
        // that stay with the test.
        int* emojis;
        std::string* last;
        CountingHud(int* e, std::string* l) : emojis(e), last(l) {}
        UnitHpBar* OnHudHp(Unit*) override { return nullptr; }
        void OnHudTextDamage(engine::Vec3, const DamageArgs&, bool) override {}
        void OnHudEmoji(Unit*, const std::string& name) override { ++*emojis, *last = name; }
    };
    int emojis = 0;
    std::string last;
    UnitHud::Install(std::make_unique<CountingHud>(&emojis, &last));
    PawnUnit* left = Enemy("skeleton", {-2, 2, 0});
    PawnUnit* right = Enemy("skeleton", {2, 2, 0});
    ASSERT_TRUE(left && right);

    constexpr int kCalls = 1000;
    int turned = 0;
    // The pawns take turns, 500 calls each, so both turning directions are covered.
    for (int i = 0; i < kCalls; ++i) {
        PawnUnit* pawn = i % 2 ? right : left;
        // Face away from the middle first, so a turn shows.
        float size = std::fabs(pawn->transform().localScale().x);
        // Reset on every pass, because an earlier surprise may have left the pawn facing the
        // middle already.
        pawn->transform().SetLocalScale({pawn == left ? size : -size, size, 1});
        const int before = emojis;
        pawn->Surprise();
        // Without an emoji there was no reaction, so there is no turn to check.
        if (emojis == before) continue;
        ++turned;
        // A negative x scale faces right: the left pawn looks right, the right pawn left.
        EXPECT_EQ(pawn->transform().localScale().x < 0, pawn == left);
    }
    // Equal only if no call showed more than one emoji, since turned rises by one per reacting
    // call.
    EXPECT_EQ(turned, emojis);
    // About 300 of 1000 are expected with a standard deviation near 14.5, so 60 either way is some
    // four deviations and a random failure is rare.
    EXPECT_NEAR(emojis, 0.3 * kCalls, 60);
    EXPECT_EQ(last, "emoji_6");
}

}  // namespace
