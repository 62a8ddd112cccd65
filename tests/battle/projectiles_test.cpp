// Bullets of the four kinds from their pools, timed buffs, and the coins of a room.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "battle/coins/battle_scene_system.h"
#include "battle/projectiles/battle_buff_conter.h"
#include "battle/projectiles/bullet_unit.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/time/time.h"
#include "tests/battle/battle_fixture.h"
#include "tests/support/harness.h"

namespace {

using battletest::BattleTest;

class ProjectileTest : public BattleTest {
protected:
    /// A bullet of template `name` at `at`, from its pool.
    template <class T = BulletUnit>
    T* Bullet(const std::string& name, engine::Vec3 at) {
        std::shared_ptr<const engine::Template> templ = engine::RunSync(field().BulletTemplate(name));
        if (!templ) return nullptr;
        engine::GameObject* go = field().SpawnBullet(name, *templ, at, 0);
        return go ? go->GetComponent<T>() : nullptr;
    }
    std::function<void(Unit&)> Count(std::vector<Unit*>& hits) {
        return [&hits](Unit& u) { hits.push_back(&u); };
    }
    static float Angle(engine::Vec3 v) { return std::atan2(v.y, v.x) * engine::Mathf::Rad2Deg; }
};

TEST_F(ProjectileTest, ABombFliesDistanceOverSixSecondsUnderARaisedControlPoint) {
    struct Case {
        float distance;
        bool targetDead;
        float raise;  // above the middle after the first frame
    };
    for (Case c : {Case{6, false, 3}, Case{6, true, 2}, Case{1, false, 0.5f}}) {
        PawnUnit* foe = Enemy("skeleton", {3, 0, 0});
        ASSERT_TRUE(foe);
        if (c.targetDead) foe->state = UnitState::Die;
        engine::Vec3 pot = foe->GetPot();
        auto* bomb = Bullet<BulletBomb>("goblin_bomber_1_bullet", pot - engine::Vec3{c.distance, 0, 0});
        ASSERT_TRUE(bomb);
        std::vector<Unit*> hits;
        bomb->Launch("goblin_bomber_1_bullet", foe, false, 1, Count(hits));
        EXPECT_NEAR(bomb->totalTime, c.distance / 6, 1e-5f);
        EXPECT_NEAR(bomb->controlPoint.y - pot.y, std::min(c.distance / 2, 2.0f), 1e-5f);
        testsupport::RunFrames(1);
        EXPECT_NEAR(bomb->controlPoint.y - pot.y, c.raise, 1e-4f);
        EXPECT_NEAR(bomb->controlPoint.x, pot.x - c.distance / 2, 1e-4f);
        EXPECT_GT(bomb->transform().position().y, pot.y);  // on its way up the curve
        int frames = 1;
        while (bomb->gameObject().activeSelf() && frames < 200) {
            testsupport::RunFrames(1);
            ++frames;
        }
        EXPECT_NEAR(frames / 60.0f, c.distance / 6, 2.5f / 60);
        EXPECT_EQ(hits.size(), c.targetDead ? 0u : 1u) << c.distance;  // it lands on a living target
        engine::Object::DestroyImmediate(&foe->gameObject());
        field().EnemyUnits.clear();
    }
}

TEST_F(ProjectileTest, TheStandAloneBombArcsToItsPointInHalfASecondAndGoesOffOnce) {
    engine::GameObject& go = engine::GameObject::Create("Bomb");
    go.transform().SetPosition({0, 0, 0.25f});
    Bomb& bomb = go.AddComponent<Bomb>();
    engine::Ref<engine::GameObject> alive = &go;
    int calls = 0;
    bomb.Init("ignored", {2, 0, 0}, true, [&] { ++calls; });
    EXPECT_EQ(bomb.bulletArgs.speed, 2);
    testsupport::RunFrames(15);  // u = 0.5: half way, at the top of the arc
    engine::Vec3 p = go.transform().position();
    EXPECT_NEAR(p.x, 1, 0.04f);
    EXPECT_NEAR(p.y, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(p.z, 0.25f);
    EXPECT_EQ(calls, 0);
    testsupport::RunFrames(20);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(alive) << "it went off";

    // Within 0.05 of its point it goes off at once; Explode is the same, once.
    struct Case {
        const char* name;
        engine::Vec3 target;
        bool explodeByHand;
    } cases[] = {{"already there", {0.04f, 0.03f, 0}, false}, {"by hand", {5, 5, 0}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& other = engine::GameObject::Create("Bomb");
        engine::Ref<engine::GameObject> ref = &other;
        Bomb& b = other.AddComponent<Bomb>();
        calls = 0;
        b.Init("", c.target, false, [&] { ++calls; });
        if (c.explodeByHand) b.Explode();
        testsupport::RunFrames(c.explodeByHand ? 1 : 2);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(ref);
    }
}

TEST_F(ProjectileTest, AMissileClimbsForAThirdOfASecondThenDivesAtTen) {
    PawnUnit* foe = Enemy("skeleton", {0, 3, 0});
    auto* missile = Bullet<BulletMissile>("acolyte_1_bullet", {0, -3, 0});
    ASSERT_TRUE(foe && missile);
    std::vector<Unit*> hits;
    missile->Launch("acolyte_1_bullet", foe, false, 1, Count(hits));
    EXPECT_FLOAT_EQ(missile->currentSpeed, 3);
    EXPECT_GE(missile->initDirection.x, 0);
    EXPECT_LE(missile->initDirection.x, 0.6f / std::sqrt(0.36f + 0.25f) + 1e-6f);
    EXPECT_GT(missile->initDirection.y, 0);  // upward, whichever side shoots
    testsupport::RunFrames(15);
    EXPECT_FALSE(missile->isDiving);
    EXPECT_NEAR(missile->currentSpeed, 3 + 8 * missile->riseTime, 1e-4f);
    EXPECT_GT(missile->transform().position().y, -3);
    testsupport::RunFrames(4);
    EXPECT_TRUE(missile->isDiving);
    EXPECT_FLOAT_EQ(missile->currentSpeed, 10);
    ASSERT_TRUE(testsupport::RunUntil([&] { return !hits.empty(); }, 120, "the hit"));
    EXPECT_EQ(hits.front(), foe);
    EXPECT_FALSE(missile->gameObject().activeSelf());
    // The top of the climb: 3 + 8 x 0.3.
    EXPECT_NEAR(missile->initialSpeed + missile->accelerationRate * missile->riseTimeDuration, 5.4f, 1e-5f);
}

TEST_F(ProjectileTest, AFanSendsFiveShotsAtTenDegreeStepsAsFarAsItsTarget) {
    PawnUnit* foe = Enemy("skeleton", {0, 2, 0});
    auto* fan = Bullet<BulletSan>("bowman_4_bullet", {0, -2, 0});
    ASSERT_TRUE(foe && fan);
    fan->Launch("bowman_4_bullet", foe, false, 1, [](Unit&) {});
    testsupport::RunFrames(1);
    std::vector<float> angles;
    for (auto& b : field().bulletList) {
        auto* shot = b ? b->GetComponent<BulletUnit>() : nullptr;
        if (!shot || b->name() != BulletSan::kShotTemplate) continue;
        engine::Vec3 aim = shot->target - engine::Vec3{0, -2, 0};
        EXPECT_NEAR(aim.magnitude(), 4, 1e-4f);
        angles.push_back(Angle(aim) - 90);
    }
    std::sort(angles.begin(), angles.end());
    ASSERT_EQ(angles.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(angles[i], -20 + 10 * i, 1e-3f);
    EXPECT_FALSE(fan->gameObject().activeSelf());  // its shots are out: back in its pool
}

TEST_F(ProjectileTest, AStraightShotPassesTheDeadAndItsOwnSideHitsOnceAndIsRetiredWhenItMisses) {
    Own("footman", {0, 0, 0});
    PawnUnit* dead = Enemy("skeleton", {0, 1, 0});
    PawnUnit* alive = Enemy("skeleton", {0, 2.5f, 0});
    PawnUnit* behind = Enemy("skeleton", {0, 3.5f, 0});
    dead->state = UnitState::Die;
    auto* shot = Bullet("bowman_1_bullet", {0, -1.5f, 0});
    ASSERT_TRUE(shot);
    std::vector<Unit*> hits;
    shot->TriggerLaunch("bowman_1_bullet", {0, 8, 0}, false, 1, Count(hits));
    testsupport::RunFrames(90);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits.front(), alive);
    EXPECT_EQ(behind->hp, behind->maxHp);
    EXPECT_FALSE(shot->gameObject().activeSelf());
    EXPECT_TRUE(field().bulletList.empty());
    // One that hits nobody flies out of the room and goes back to its pool, ready for the next shot.
    auto* miss = Bullet("bowman_1_bullet", {-3, -1.5f, 0});
    EXPECT_EQ(miss, shot);  // the same object, reused
    miss->TriggerLaunch("bowman_1_bullet", {-30, -1.5f, 0}, false, 2, Count(hits));
    EXPECT_FLOAT_EQ(miss->transform().localScale().x, 0.36f);  // its template's size times the shooter's
    ASSERT_TRUE(testsupport::RunUntil([&] { return !miss->gameObject().activeSelf(); }, 120, "the retired miss"));
    EXPECT_TRUE(field().bulletList.empty());
    EXPECT_EQ(hits.size(), 1u);
    // A shot with no target unit is retired at once.
    auto* none = Bullet("bowman_1_bullet", {0, 0, 0});
    none->Launch("bowman_1_bullet", nullptr, false, 1, Count(hits));
    EXPECT_FALSE(none->gameObject().activeSelf());
}

// A shot finds what it touches by overlap, once a physics step, at the places it has reached by then: it must
// not step over the smallest pawn. The fastest of each way of moving (the fan's small shot, stepped with the
// physics; a diving missile, moved every frame) crosses a stage-1 pawn that stands in its way off its centre
// by up to most of their two radii, wherever its steps fall along the line, at both ends of the game's speeds.
TEST_F(ProjectileTest, TheFastestShotsDoNotStepOverTheSmallestPawnInTheirWay) {
    ASSERT_FLOAT_EQ(engine::Time::fixedDeltaTime(), BattleSystem::kFixedStep);
    struct Case {
        bool missile;
        float timeScale;
        float across;  // how far off the pawn's centre the line passes, in parts of the two radii
    };
    const Case cases[] = {{false, 1, 0}, {false, 1, 0.5f}, {false, 2, 0.85f}, {false, 1, 0.85f},
                          {true, 1, 0},  {true, 2, 0},     {true, 1, 0.6f},   {true, 2, 0.6f}};
    for (const Case& c : cases) {
        const char* name = c.missile ? "acolyte_1_bullet" : BulletSan::kShotTemplate;
        float speed = c.missile ? 10.0f : BulletUnit::kSpeed;
        float apart = speed * BattleSystem::kFixedStep;  // between two places the overlap test sees
        for (int phase = 0; phase < 4; ++phase) {
            SCOPED_TRACE(::testing::Message()
                         << name << " at time scale " << c.timeScale << ", " << c.across << " across, phase " << phase);
            engine::Time::SetTimeScale(c.timeScale);
            PawnUnit* target = Enemy("skeleton", {0, 4, 0});
            PawnUnit* blocker = Enemy("skeleton", {0, 1, 0});
            ASSERT_TRUE(target && blocker);
            engine::Vec3 from{0, -1.5f - apart * static_cast<float>(phase) / 4, 0};
            BulletUnit* shot = c.missile ? Bullet<BulletMissile>(name, from) : Bullet(name, from);
            ASSERT_TRUE(shot);
            float pawnRadius = blocker->GetComponent<engine::CircleCollider2D>()->radius() *
                               std::fabs(blocker->transform().lossyScale().y);
            float shotRadius =
                shot->GetComponent<engine::CircleCollider2D>()->radius() * std::fabs(shot->transform().lossyScale().y);
            ASSERT_NEAR(pawnRadius + shotRadius, c.missile ? 0.218f : 0.203f, 1e-4f);  // the smallest pair
            blocker->transform().SetPosition({c.across * (pawnRadius + shotRadius), 1, 0});
            std::vector<Unit*> hits;
            if (c.missile) {
                shot->Launch(name, target, false, 1, Count(hits));
                static_cast<BulletMissile*>(shot)->isDiving = true;  // straight up at its full speed from here
            } else {
                shot->TriggerLaunch(name, {0, 8, 0}, false, 1, Count(hits));
            }
            testsupport::RunUntil([&] { return !shot->gameObject().activeSelf(); }, 120, "the shot's end");
            ASSERT_EQ(hits.size(), 1u);
            EXPECT_EQ(hits.front(), blocker);
            for (PawnUnit* p : {target, blocker}) engine::Object::DestroyImmediate(&p->gameObject());
            field().EnemyUnits.clear();
        }
    }
}

// A bomb or missile moves every frame but the physics looks for its contacts only once a step: one that
// reaches a standing pawn's hit point must land on it whichever frame of the step it arrives on, and a missile
// must not fly on across its aim point and back. From below, beside, above and close by, at both ends of the
// game's speeds, from starts a quarter of a frame's move apart and on either frame of a step.
TEST_F(ProjectileTest, BombsAndMissilesThatReachAStandingPawnLandOnItAndEndInTime) {
    ASSERT_FLOAT_EQ(engine::Time::fixedDeltaTime(), BattleSystem::kFixedStep);
    constexpr engine::Vec3 kPawnAt{0.2f, 2, 0};
    const engine::Vec3 froms[] = {{0, -3, 0}, {-3, 0.3f, 0}, {2, 5, 0}, {-1, 0, 0}};  // from the pawn
    for (bool missile : {false, true})
        for (float timeScale : {1.0f, 2.0f})
            for (engine::Vec3 from : froms)
                for (int phase = 0; phase < 8; ++phase) {
                    const char* name = missile ? "acolyte_1_bullet" : "goblin_bomber_1_bullet";
                    SCOPED_TRACE(::testing::Message() << name << " at time scale " << timeScale << " from (" << from.x
                                                      << ", " << from.y << "), phase " << phase);
                    engine::Time::SetTimeScale(timeScale);
                    testsupport::RunFrames(phase % 2);  // the launch on one frame of a physics step or the other
                    PawnUnit* foe = Enemy("skeleton", kPawnAt);
                    ASSERT_TRUE(foe);
                    testsupport::RunFrames(2);  // the pawn is in the physics world
                    float frameMove = (missile ? 10.0f : BulletUnit::kSpeed) * testsupport::kFrameDt * timeScale;
                    engine::Vec3 start =
                        kPawnAt + from + from.normalized() * (frameMove * static_cast<float>(phase / 2) / 4);
                    auto* shot = missile ? static_cast<BulletUnit*>(Bullet<BulletMissile>(name, start))
                                         : static_cast<BulletUnit*>(Bullet<BulletBomb>(name, start));
                    ASSERT_TRUE(shot);
                    std::vector<Unit*> hits;
                    shot->Launch(name, foe, false, 1, Count(hits));
                    float flight = 0;  // game time
                    while (shot->gameObject().activeSelf() && flight < 2) {
                        testsupport::RunFrames(1);
                        flight += testsupport::kFrameDt * timeScale;
                    }
                    EXPECT_FALSE(shot->gameObject().activeSelf()) << "still flying after 2 s";
                    ASSERT_EQ(hits.size(), 1u);
                    EXPECT_EQ(hits.front(), foe);
                    EXPECT_NEAR(foe->transform().position().x, kPawnAt.x, 1e-3f);  // it stood still
                    engine::Object::DestroyImmediate(&foe->gameObject());
                    field().EnemyUnits.clear();
                    testsupport::RunFrames(1);
                }
}

// What a shot finds on the object it crosses: the pawn's unit, and nothing once the unit is gone though its
// object lives on (and on an object whose unit never woke, the unit all the same).
TEST_F(ProjectileTest, TheUnitLookupFollowsTheUnitsLife) {
    PawnUnit* pawn = Enemy("skeleton", {0, 1, 0});
    engine::GameObject& go = pawn->gameObject();
    EXPECT_EQ(Unit::Of(go), pawn);
    engine::Object::DestroyImmediate(pawn);
    EXPECT_EQ(Unit::Of(go), nullptr);
    EXPECT_EQ(go.GetComponent<Unit>(), nullptr);
    engine::GameObject& sleeping = engine::GameObject::Create("Sleeping");
    sleeping.SetActive(false);
    PawnUnit& late = sleeping.AddComponent<PawnUnit>();
    EXPECT_EQ(Unit::Of(sleeping), &late);
}

TEST_F(ProjectileTest, ATimedBuffActsAtOnceAndEndsOnTimeALastingOneStays) {
    PawnUnit* pawn = Own("footman", {0, 0, 0});
    float speed = pawn->MoveSpeed(), size = pawn->GetSize();
    auto add = [&](std::vector<PropertyStats> stats, std::vector<int> values, bool lasting, float seconds) {
        auto& go = engine::GameObject::Create("Buff", &pawn->transform());
        auto& buff = go.AddComponent<BattleBuffConter>();
        buff.statsList = std::move(stats);
        buff.valueList = std::move(values);
        buff.isLasting = lasting;
        buff.lastingTime = seconds;
        return engine::Ref<engine::GameObject>(&go);
    };
    engine::Ref<engine::GameObject> timed = add({PropertyStats::Speed, PropertyStats::Size}, {50, 20}, false, 5);
    testsupport::RunFrames(1);
    EXPECT_NEAR(pawn->MoveSpeed(), speed * 1.5f, 1e-4f);
    EXPECT_NEAR(pawn->GetSize(), 0.4f * 1.2f, 1e-5f);
    EXPECT_NEAR(std::fabs(pawn->transform().localScale().x), 0.48f, 1e-5f);
    testsupport::RunFrames(60 * 5);
    EXPECT_FALSE(timed);
    EXPECT_NEAR(pawn->MoveSpeed(), speed, 1e-5f);
    EXPECT_NEAR(pawn->GetSize(), size, 1e-6f);
    add({PropertyStats::AtkSpeed}, {30}, true, 1);
    add({PropertyStats::Speed, PropertyStats::Attack}, {10}, false, 1);  // too few values: the speed only
    testsupport::RunFrames(120);
    EXPECT_EQ(pawn->pawnUnitBuff.unitAttackSpeed, 30);
    EXPECT_EQ(pawn->pawnUnitBuff.unitSpeed, 0);
    EXPECT_EQ(pawn->pawnUnitBuff.unitAttack, 0);
}

TEST_F(ProjectileTest, CoinsPopOutAndAreCollectedWithTheRelicBonusOnlyWhenTheRoomIsLeft) {
    EXPECT_EQ(BattleSceneSystem::CollectedCoins(12.4f, 0), 12);
    EXPECT_EQ(BattleSceneSystem::CollectedCoins(12.4f, 50), 19);  // 18.6
    EXPECT_EQ(BattleSceneSystem::CollectedCoins(2.5f, 0), 2);      // half to even
    EXPECT_EQ(BattleSceneSystem::CollectedCoins(0, 50), 0);
    BattleSceneSystem& scene = *battle().battleSceneSystem;
    testsupport::RunFrames(2);  // the coin's template arrives
    BattleContext::UpdateBattleData(BattleDataUpdateType::BaseData,
                                    BattleBaseData(BattleContext::MyDataDict(), BattleContext::EnemyDataDict(),
                                                   BattleContext::MySelectList(), BattleContext::EnemySelectList(), 1,
                                                   nullptr));
    PawnUnit* foe = Enemy("skeleton", {1, 2, 0});
    Own("footman", {0, -3, 0});
    battlearena::StartFight();
    foe->ChangeState(UnitState::Die);
    EXPECT_GE(BattleContext::roundCoin, 0.9f);
    EXPECT_LE(BattleContext::roundCoin, 1.1f);
    ASSERT_EQ(scene.sceneObj.size(), 1u);
    engine::GameObject* coin = scene.sceneObj.front().get();
    float startX = coin->transform().position().x;
    EXPECT_NEAR(coin->transform().position().y, 2.5f, 1e-5f);
    testsupport::RunFrames(60);  // up, down and a little bounce: it lies 0.2 below the pawn
    EXPECT_NEAR(coin->transform().position().y, 1.8f, 1e-4f);
    EXPECT_NEAR(coin->transform().position().x - 1, 1.5f * (startX - 1), 1e-4f);
    // Not while the cards or doors are chosen; on leaving, with a bonus.
    BattleContext::battleItemBuff->coin = 50;
    BattleContext::roundCoin = 12.4f;
    for (BattleState s : {BattleState::Select, BattleState::SelectDoor}) {
        battle().OnChangeState(s);
        EXPECT_EQ(BattleContext::battleCoin, 0) << BattleStateName(s);
    }
    battle().OnChangeState(BattleState::Leave);
    EXPECT_EQ(BattleContext::battleCoin, 19);
    EXPECT_EQ(BattleContext::roundCoin, 0);
    EXPECT_TRUE(scene.sceneObj.empty());
    // A drop once the run is over shows nothing.
    battle().OnChangeState(BattleState::End);
    scene.DropCoin({0, 0, 0});
    EXPECT_TRUE(scene.sceneObj.empty());
}

}  // namespace
