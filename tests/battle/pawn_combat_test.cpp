// Pawn combat: target scores and the stable top five, reach and hysteresis, group knock-back, the knight's
// charge, the assassin's mirror, blasts, and the guards around zero speeds and pawns that are gone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "battle/movers/unit_move_velocity.h"
#include "battle/units/knights_unit.h"
#include "battle/units/skill_control.h"
#include "battle/units/unit_animation.h"
#include "core/data/game_data.h"
#include "core/rules/battle_formula.h"
#include "engine/core/game_object.h"
#include "engine/render/animator.h"
#include "tests/battle/battle_fixture.h"
#include "tests/support/log_recorder.h"

namespace {

using battletest::BattleTest;

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class CombatTest : public BattleTest {};

// A plain TEST, because TargetScore is static and needs neither a field nor pawns.
TEST(TargetScore, NearnessClassAndRandomShareWeighAsTheTableSays) {
    struct Case {
        const char* label;
        float d, hp, maxHp, attack;
        PawnType type;
        float expected;
    };
    // Nearness gives 0.6 * (1 - d / 5) and never falls below 0: distance 1 gives 0.48, 1.5 gives
    // 0.42, 2 gives 0.36, and 6 gives nothing. The wounded mage with 10 of 100 hp gains 0.1 * 0.9
    // = 0.09. The last 0.1 in each row is the random share at its full value of 1.
    const Case cases[] = {
        {"near", 1, 50, 50, 5, PawnType::Warriors, 0.6f * 0.8f + 0.05f + 0.1f},
        {"a little further", 1.2f, 50, 50, 5, PawnType::Warriors, 0.6f * 0.76f + 0.05f + 0.1f},
        {"archer at 2", 2, 50, 50, 5, PawnType::Archers, 0.36f + 0.04f + 0.05f + 0.1f},
        {"warrior at 1.5", 1.5f, 50, 50, 5, PawnType::Warriors, 0.42f + 0.05f + 0.1f},
        {"mage, wounded, strong, far", 6, 10, 100, 30, PawnType::Mages, 0 + 0.09f + 0.1f + 0.03f + 0.1f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(PawnUnit::TargetScore(c.d, c.hp, c.maxHp, c.attack, c.type, 1.0f), c.expected, 1e-6) << c.label;
    // The warrior at 1.5 beats the archer at 2 by 0.02 when the random shares are equal.
    EXPECT_NEAR(PawnUnit::TargetScore(1.5f, 50, 50, 5, PawnType::Warriors, 1) -
                    PawnUnit::TargetScore(2, 50, 50, 5, PawnType::Archers, 1),
                0.02f, 1e-6);
    // With hp and maxHp both 0 the wounded share is 0 / 0. Ordered comparisons with the resulting
    // NaN are false, so such a score cannot be ranked.
    EXPECT_TRUE(std::isnan(PawnUnit::TargetScore(1, 0, 0, 5, PawnType::Shields, 1)));
}

TEST_F(CombatTest, TheTargetIsAlwaysOneOfTheFiveNearest) {
    PawnUnit* me = Own("footman", {0, -1, 0});
    std::vector<PawnUnit*> foes;
    // The foes stand in a row from x = -1.8 to 1.8, two units above the footman. The five in the
    // middle are about 2.33 away at most, the two at the ends about 2.69, so the nearest five are
    // clear.
    for (int i = 0; i < 7; ++i) foes.push_back(Enemy("skeleton", {0.6f * static_cast<float>(i) - 1.8f, 1, 0}));
    std::set<Unit*> nearest5;
    Unit* found[8];
    ASSERT_EQ(field().FindNearestOpponents(me->transform().position(), 10, false, found, 5), 5);
    nearest5.insert(found, found + 5);
    // The random share may change which foe wins from seed to seed, but it must not lift one of
    // the outer two into the choice.
    for (int seed = 0; seed < 200; ++seed) {
        engine::Random::InitState(static_cast<uint64_t>(seed));
        Unit* t = me->FindOptimalTarget();
        ASSERT_TRUE(nearest5.count(t)) << "seed " << seed;
    }
    // With no opponent within 10 there is none.
    for (PawnUnit* f : foes) f->state = UnitState::Die;
    EXPECT_EQ(me->FindOptimalTarget(), nullptr);
}

TEST_F(CombatTest, AMeleeSwingLandsWithinHalfAUnitBeyondItsReach) {
    // Footmen reach 0.3 and stand 0.4 wide: edge distance = centre distance - 0.4.
    for (float gap : {0.49f, 0.51f}) {
        PawnUnit* me = Own("footman", {0, 0, 0});
        // The centres are 1.19 or 1.21 apart, so the edges are 0.79 or 0.81 apart. The limit is
        // the reach of 0.3 plus 0.5, which only the first case keeps.
        PawnUnit* foe = Enemy("skeleton", {0.4f + 0.3f + gap, 0, 0});
        me->targetUnit = foe;
        float before = foe->hp;
        me->OnAttack();
        EXPECT_EQ(foe->hp < before, gap < 0.5f) << "gap " << gap;
        // Clears the field and steps one frame, so this case's pawns are out of the way before the
        // next are placed on the same spots.
        field().OnClear();
        testsupport::RunFrames(1);
    }
}

TEST_F(CombatTest, AnAttackerLeavesItsTargetOnlyBeyondTheHysteresis) {
    for (float beyond : {0.03f, 0.05f}) {
        PawnUnit* me = Own("footman", {0, 0, 0});
        // The foe stands 0.03 or 0.05 beyond the reach, on either side of the 0.04 by which an
        // attacker lets its target drift before it follows.
        PawnUnit* foe = Enemy("skeleton", {0.4f + 0.3f + beyond, 0, 0});
        // The attack is set up by hand and its update called directly, so no frame moves the pawns
        // before the distance is judged.
        me->state = UnitState::Battle;
        me->targetUnit = foe;
        me->battleState = UnitBattleState::Attack;
        me->cutTime = 5;  // no swing starts now
        me->AttackUpdata();
        EXPECT_EQ(me->battleState == UnitBattleState::Attack, beyond < 0.04f) << "beyond " << beyond;
        field().OnClear();
        testsupport::RunFrames(1);
    }
}

TEST_F(CombatTest, AGroupSwingKnocksBackOnlyThoseWhoseRowAllowsIt) {
    PawnUnit* brute = Own("demon_brute", {0, 0, 0});
    PawnUnit* target = Enemy("skeleton", {0.8f, 0, 0});
    // Near enough to the target to share the swing, while the one at y = 2 is outside the group.
    PawnUnit* beside = Enemy("skeleton", {0.8f, 0.45f, 0});
    PawnUnit* heavy = Enemy("big_slime", {0.8f, -0.45f, 0});  // its row cannot be knocked back
    PawnUnit* far = Enemy("skeleton", {0.8f, 2, 0});
    ASSERT_TRUE(brute && target && beside && heavy && far);
    // Positions are taken before the swing, because the knock-back then moves the pawns over
    // several frames.
    engine::Vec3 b0 = beside->transform().position(), h0 = heavy->transform().position();
    float farHp = far->hp;
    brute->targetUnit = target;
    brute->OnAttack();
    EXPECT_LT(target->hp, target->maxHp);
    EXPECT_LT(beside->hp, beside->maxHp);
    EXPECT_LT(heavy->hp, heavy->maxHp);
    EXPECT_EQ(far->hp, farHp);
    testsupport::RunFrames(12);
    EXPECT_GT((beside->transform().position() - b0).magnitude(), 0.2f);
    // The heavy one takes damage but stays put; the small allowance covers movement that is not a
    // knock-back.
    EXPECT_LT((heavy->transform().position() - h0).magnitude(), 0.05f);
}

TEST_F(CombatTest, KnockBackStopsAtTheEdgeOfTheField) {
    // The push goes diagonally into the corner: 0.5 along the diagonal is about 0.35 on each axis,
    // which would end near (3.85, 7.25). The field ends at 3.6 and 7.0.
    PawnUnit* foe = Enemy("skeleton", {3.5f, 6.9f, 0});
    PawnUnit* me = Own("footman", {3.2f, 6.6f, 0});
    DamageArgs hit;
    hit.damage = 1;
    hit.unit = me;
    hit.isBeRepel = true;
    hit.repelDistance = 0.5f;
    foe->TakeDamage(hit, nullptr);
    testsupport::RunFrames(12);
    engine::Vec3 at = foe->transform().position();
    EXPECT_LE(at.x, 3.6f + 1e-4f);
    EXPECT_LE(at.y, 7.0f + 1e-4f);
    // The foe did move towards the edge; without this, a knock-back that never started would pass
    // too.
    EXPECT_GT(at.x, 3.55f);
}

TEST_F(CombatTest, TheKnockBackSlowDownEasesToAStop) {
    PawnUnit* me = Own("footman", {0, 0, 0});
    ASSERT_NE(me, nullptr);
    me->StartKnockback({1, 0, 0});
    testsupport::RunFrames(2);
    EXPECT_TRUE(me->knockbackCoroutine);
    EXPECT_GT(me->moveVelocity->moveSpeed, 1.5f);
    testsupport::RunFrames(24);  // into the bounce: slower, going along the knock-back
    EXPECT_LT(me->moveVelocity->moveSpeed, 1.5f);
    // By now 46 frames have passed, about three quarters of a second, and the knock-back has ended
    // by itself: its handle is empty and the speed is exactly 0.
    testsupport::RunFrames(20);
    EXPECT_FALSE(me->knockbackCoroutine);
    EXPECT_EQ(me->moveVelocity->moveSpeed, 0);
    me->StartKnockback({0, 1, 0});
    // Stopped before a single frame has run. The frames that follow show that the cancelled
    // knock-back does not come back.
    me->StopKnockback();
    testsupport::RunFrames(3);
    EXPECT_FALSE(me->knockbackCoroutine);
}

TEST_F(CombatTest, AChargingKnightHitsEachFoeOncePerChargeAndCannotShoveALancer) {
    // The cast checks that this unit's object really carries the knight's class, whose charge is
    // tested here.
    auto* knight = dynamic_cast<KnightsUnit*>(Own("spearman", {0, -1, 0}));
    ASSERT_NE(knight, nullptr);
    PawnUnit* foe = Enemy("skeleton", {0, -0.5f, 0});
    PawnUnit* lancer = Enemy("werewolf", {0, 0.3f, 0});  // further along the charge's path
    ASSERT_TRUE(foe && lancer);
    testsupport::RunFrames(1);  // the knight finds its body and capsule when it starts
    knight->targetUnit = foe;
    float foeHp = foe->hp, lancerHp = lancer->hp;
    engine::Vec3 lancerAt = lancer->transform().position();
    knight->OnAttack();
    EXPECT_TRUE(knight->isCharging);
    testsupport::RunFrames(50);  // the whole charge, and some
    EXPECT_FALSE(knight->isCharging);
    // Exactly one hit's worth is gone. The charge passes its foes over several frames, so a hit
    // per frame would cost a multiple of this.
    EXPECT_FLOAT_EQ(foe->hp, foeHp - knight->baseAttack);
    EXPECT_FLOAT_EQ(lancer->hp, lancerHp - knight->baseAttack);
    // The lancer is hurt like the other foe but may shift only a little, less than a quarter unit.
    EXPECT_LT((lancer->transform().position() - lancerAt).magnitude(), 0.25f);
}

TEST_F(CombatTest, TheAssassinShowsUpAtItsMirrorImage) {
    PawnUnit* assassin = Own("night_elf", {1, -4, 0});
    Enemy("skeleton", {0, 5, 0});
    ASSERT_NE(assassin, nullptr);
    // The assassin starts at (1, -4). Its mirror image keeps x and turns y around, so it should
    // appear at (1, 4).
    assassin->StartBattle();
    EXPECT_EQ(assassin->state, UnitState::Birth);  // it stays out of the fight while it teleports
    ASSERT_TRUE(testsupport::RunUntil([&] { return assassin->state == UnitState::Battle; }, 120, "the teleport"));
    engine::Vec3 at = assassin->transform().position();
    EXPECT_NEAR(at.x, 1, 0.05f);
    EXPECT_NEAR(at.y, 4, 0.05f);
}

TEST_F(CombatTest, BlastsReachByStageAndSizeAndGoOffWhenTheirPawnIsGone) {
    EXPECT_NEAR(PawnUnit::BlastRadius(1, 0), 1.3f, 1e-6);
    EXPECT_NEAR(PawnUnit::BlastRadius(2, 10), 1.82f, 1e-6);
    PawnUnit* bomber = Own("goblin_bomber", {0, 0, 0});
    // The two foes stand 0.1 inside and 0.1 outside the first-stage radius of 1.3, so the blast
    // must hit one and miss the other.
    PawnUnit* near = Enemy("skeleton", {1.2f, 0, 0});
    PawnUnit* away = Enemy("skeleton", {1.4f, 0, 0});
    ASSERT_TRUE(bomber && near && away);
    // Copied now, because the pawn can no longer be asked once it is destroyed.
    float attack = bomber->attack;
    engine::Ref<PawnUnit> ref = bomber;
    bomber->ChangeState(UnitState::Die);
    engine::Object::Destroy(&bomber->gameObject());  // gone before its blast goes off
    testsupport::RunFrames(2);
    // The reference turns empty when its object is gone, which proves that the later blast runs
    // without its pawn.
    ASSERT_FALSE(ref);
    testsupport::RunFrames(70);
    EXPECT_FLOAT_EQ(near->hp, near->maxHp - attack);
    EXPECT_FLOAT_EQ(away->hp, away->maxHp);
}

TEST_F(CombatTest, ABulletWhoseShooterIsGoneHitsWithTheAttackItWasFiredWith) {
    PawnUnit* foe = Enemy("skeleton", {0, 1, 0});
    ASSERT_TRUE(foe);
    // Enough hp for the foe to outlive both shots.
    foe->hp = foe->maxHp = 1000;
    // The first shot loads the bullet's template; the second, with it loaded, is out at once: both hit, and the
    // second flies on the first one's object, back from its pool.
    engine::GameObject* first = nullptr;
    for (int shot = 0; shot < 2; ++shot) {
        PawnUnit* archer = Own("bowman", {0, -2, 0});
        ASSERT_TRUE(archer);
        archer->targetUnit = foe;
        // The shots differ in attack, 10 and then 11, so a pooled bullet that kept the first
        // shot's value would show.
        archer->attack = 10.0f + static_cast<float>(shot);
        float attack = archer->attack, before = foe->hp;
        archer->OnAttack();
        // The second bullet is on the list within the same call, before any frame has run.
        if (shot == 1) ASSERT_EQ(field().bulletList.size(), 1u);
        ASSERT_TRUE(testsupport::RunUntil([&] { return !field().bulletList.empty(); }, 10, "the shot"));
        engine::Ref<engine::GameObject> bullet = field().bulletList.front().get();
        if (shot == 0) first = bullet.get();
        EXPECT_EQ(bullet.get(), first) << "shot " << shot;
        // The archer goes while its bullet is still flying, so the hit has to use what the bullet
        // carried along.
        engine::Object::Destroy(&archer->gameObject());
        ASSERT_TRUE(testsupport::RunUntil([&] { return foe->hp < before; }, 120, "the hit"));
        EXPECT_FLOAT_EQ(foe->hp, before - attack) << "shot " << shot;
        EXPECT_TRUE(field().bulletList.empty());
        // After the hit the bullet is off the list but still exists, switched off, ready for the
        // next shot to use.
        ASSERT_TRUE(bullet);
        EXPECT_FALSE(bullet->activeSelf());
    }
}

TEST_F(CombatTest, ZeroMoveAndAttackSpeedsNeverDivideByZero) {
    // Two pawns that cannot walk: each keeps re-deciding on its target at the base period.
    PawnUnit* me = Own("footman", {0, -1, 0});
    PawnUnit* foe = Enemy("skeleton", {0, 1.5f, 0});
    ASSERT_TRUE(me && foe);
    for (PawnUnit* p : {me, foe}) {
        // The values are copied first, because changing them in place would alter every pawn that
        // shares them.
        auto still = std::make_shared<UnitArgs>(*p->unitArg);
        still->baseMoveSpeed = 0;
        still->attackSpeed = 0;
        p->unitArg = still;
    }
    battlearena::StartFight();
    testsupport::RunFrames(120);
    engine::Vec3 at = me->transform().position();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
    EXPECT_EQ(me->battleState, UnitBattleState::MoveTo);
    // The timer keeps starting over at the base period; dividing that period by a move speed of
    // zero would make it endless.
    EXPECT_LT(me->findTargetTimer, 0.5f);
    // A swing with no interval in its row plays at normal speed.
    foe->transform().SetPosition({0, -0.6f, 0});
    testsupport::RunFrames(30);
    EXPECT_EQ(me->battleState, UnitBattleState::Attack);
    EXPECT_TRUE(std::isfinite(me->unitAnimation->animator->speed()));
}

}  // namespace

namespace {

TEST_F(CombatTest, TheFirstSwingStartsInTheFirstAttackFrameTheNextAfterTheIntervalWithinATenth) {
    // This changes the row in the game data itself, so it has to happen before the pawn is made
    // from it.
    const auto& row = GameData::AllUnit().at("footman");
    row->buffList = "";  // no attack-speed buff: the interval is the row's
    PawnUnit* me = Own("footman", {0, -0.35f, 0});
    PawnUnit* foe = Enemy("skeleton", {0, 0.35f, 0});
    ASSERT_TRUE(me && foe);
    // Neither side can fall during the three swings, which would end the measurement early.
    me->hp = me->maxHp = foe->hp = foe->maxHp = 1e9f;
    foe->attack = 0;
    battlearena::StartFight();
    int frame = 0, attackFrame = -1;
    std::vector<int> swingFrames;
    std::vector<float> intervals;
    // cutTime runs down between swings and jumps up when one starts. A rise therefore marks a
    // swing, and the value it rises to is the time until the next.
    float last = me->cutTime;
    while (swingFrames.size() < 3 && frame < 600) {
        testsupport::RunFrames(1);
        ++frame;
        if (attackFrame < 0 && me->battleState == UnitBattleState::Attack) attackFrame = frame;
        if (me->cutTime > last) swingFrames.push_back(frame), intervals.push_back(me->cutTime);
        last = me->cutTime;
    }
    ASSERT_GE(attackFrame, 0) << "never came to blows";
    ASSERT_EQ(swingFrames.size(), 3u);
    EXPECT_LE(swingFrames[0] - attackFrame, 1) << "the first swing waits for nothing";
    // Three swings give two gaps, and each is compared with the interval drawn at the swing that
    // opened it.
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(intervals[i], row->attackSpeed, 0.1f + 1e-5f);
        // Swings can start only on whole frames, so the measured gap may be off by up to one and a
        // half of them.
        EXPECT_NEAR((swingFrames[i + 1] - swingFrames[i]) / 60.0f, intervals[i], 1.5f / 60);
    }
}

TEST_F(CombatTest, TheSkillTableAnswersItsTwoNamesAndWarnsOfOthers) {
    SkillControl* skills = battle().skillControl;
    ASSERT_NE(skills, nullptr);
    testsupport::LogRecorder log;
    skills->OnSkill(SkillControl::SKILL_1, true);
    skills->OnSkill(SkillControl::SKILL_2, false);
    // Counted before the unknown name is tried, because that one is meant to warn.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    skills->OnSkill("fireball", true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "fireball"));
}

TEST_F(CombatTest, TheTestSkillMakesItsUnitBiggerAndStrongerWhenItStarts) {
    PawnUnit* pawn = Own("footman", {0, -2, 0});
    ASSERT_TRUE(pawn);
    pawn->hp = 40;
    pawn->maxHp = 100;
    pawn->attack = 10;
    const engine::Vec3 scale = pawn->transform().localScale();
    auto& skill = pawn->gameObject().AddComponent<TestSkill>();
    // Adding the component changes nothing yet; the skill works when it starts, in the frame that
    // follows.
    testsupport::RunFrames(1);
    EXPECT_EQ(skill.unit, pawn);
    EXPECT_NEAR(pawn->transform().localScale().x, scale.x * 1.7f, 1e-5f);
    EXPECT_NEAR(pawn->transform().localScale().y, scale.y * 1.7f, 1e-5f);
    // The hp doubles from 40 to 80, and maxHp is then set to that same 80, down from 100, not
    // doubled to 200. Attack grows by half, from 10 to 15.
    EXPECT_FLOAT_EQ(pawn->hp, 80);
    EXPECT_FLOAT_EQ(pawn->maxHp, 80);
    EXPECT_FLOAT_EQ(pawn->attack, 15);
}

}  // namespace
