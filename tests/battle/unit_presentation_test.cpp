// Unit presentation: the hit flash and its restart, the outline's copies and their reuse, the shoot point,
// the knight's clip event, the side colours, the weapon driver; the battle camera's framings.
#include <gtest/gtest.h>

#include <set>

#include "battle/camera/camera_control.h"
#include "battle/camera/click_debugger.h"
#include "battle/camera/utility_color.h"
#include "battle/units/knights_unit.h"
#include "battle/units/outline_effect.h"
#include "battle/units/unit_animation.h"
#include "battle/units/weapon_animator.h"
#include "battle/units/white_flash_controller.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "tests/battle/battle_fixture.h"
#include "tests/support/log_recorder.h"

namespace {

using battletest::BattleTest;
using PresentationTest = BattleTest;

std::vector<engine::SpriteRenderer*> Parts(PawnUnit& pawn) {
    return pawn.GetComponentsInChildren<engine::SpriteRenderer>();
}

// Reads the flash's own list and skips entries whose renderer is gone. An empty list counts as not
// white, so a pawn whose parts were never collected cannot pass.
bool AllWhite(PawnUnit& pawn) {
    for (const auto& sr : pawn.flash->spriteRenderers())
        if (sr && sr->flashAmount() < 1) return false;
    return !pawn.flash->spriteRenderers().empty();
}

// Looks at the renderers under the pawn rather than at the flash's list, so a part the flash lost
// track of would show up here. A half-faded part, say 0.5, is neither all white nor none white.
bool NoneWhite(PawnUnit& pawn) {
    for (auto* sr : Parts(pawn))
        if (sr->flashAmount() > 0) return false;
    return true;
}

TEST_F(PresentationTest, ASecondHitRestartsTheFlashAndTheLooksComeBackAfterTheLastHit) {
    PawnUnit* pawn = Own("footman", {0, -2, 0});
    ASSERT_NE(pawn, nullptr);
    // Enough health for the three one-point hits below, so that the pawn does not fall in the
    // middle of a flash.
    pawn->hp = pawn->maxHp = 1000;
    DamageArgs hit;
    hit.damage = 1;
    pawn->TakeDamage(hit, nullptr);
    // No frame has run since the hit: the parts turn white inside TakeDamage.
    EXPECT_TRUE(AllWhite(*pawn));
    testsupport::RunFrames(3);  // 0.05 s
    pawn->TakeDamage(hit, nullptr);
    // 3 + 4 = 7 frames. Had the first hit's timer kept running, it would have ended after 6 and
    // the parts would be back to normal here.
    testsupport::RunFrames(4);  // 0.117 s after the first hit, 0.067 s after the second
    EXPECT_TRUE(AllWhite(*pawn)) << "the second hit restarted the 0.1 s";
    testsupport::RunFrames(2);  // 0.1 s after the second hit
    EXPECT_TRUE(NoneWhite(*pawn));
    EXPECT_FALSE(pawn->flash->IsFlashing());
    // A flash cut short by disabling the component also puts the looks back.
    pawn->TakeDamage(hit, nullptr);
    // No frames run after this: disabling has to restore the looks itself, as a disabled component
    // cannot be relied on to finish its timer.
    pawn->flash->SetEnabled(false);
    EXPECT_TRUE(NoneWhite(*pawn));
}

TEST_F(PresentationTest, TheOutlineMakesEightCopiesPerPartOnceAndReusesThem) {
    PawnUnit* pawn = Own("footman", {0, -2, 0});
    ASSERT_NE(pawn, nullptr);
    OutlineEffect& outline = *pawn->outlineEffect;
    size_t parts = outline.originalRenderers.size();
    ASSERT_GE(parts, 2u);
    // Copies are made at the first lighting, so a pawn that is never lit costs no extra objects.
    EXPECT_TRUE(outline.outlineObjects.empty());
    pawn->SetHighlight(true);
    ASSERT_EQ(outline.outlineObjects.size(), parts * 8);
    std::set<std::pair<int, int>> offsets;
    for (auto& ref : outline.outlineObjects) {
        engine::GameObject* copy = ref.get();
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->activeSelf());
        auto* sr = copy->GetComponent<engine::SpriteRenderer>();
        // Each copy is a child of the part it outlines, so it follows that part's movement and the
        // part is found through the parent.
        auto* part = copy->transform().parent()->gameObject().GetComponent<engine::SpriteRenderer>();
        ASSERT_TRUE(sr && part);
        EXPECT_EQ(sr->sprite(), part->sprite());
        // One order below its part, so the part covers the copy's middle and only the shifted rim
        // is seen.
        EXPECT_EQ(sr->sortingOrder(), part->sortingOrder() - 1);
        EXPECT_GT(sr->glowAmount(), 0);
        engine::Vec3 p = copy->transform().localPosition();
        // Each axis is shifted by 0.1 or not at all: a copy to the side sums to 0.1, a diagonal
        // one to 0.2. The eight copies thus stand on a square, not on a circle.
        EXPECT_NEAR(std::fabs(p.x) + std::fabs(p.y), p.x != 0 && p.y != 0 ? 0.2f : 0.1f, 1e-5f);
        // Tenths are rounded to whole numbers, so (0.1, -0.1) is stored as (1, -1) and tiny float
        // differences cannot count as extra directions. One part is enough, as a set mixed from
        // several parts could hide a gap in one of them.
        if (part == outline.originalRenderers[0].get())
            offsets.insert({static_cast<int>(std::lround(p.x * 10)), static_cast<int>(std::lround(p.y * 10))});
    }
    EXPECT_EQ(offsets.size(), 8u) << "the eight directions around one part";
    // Plain pointers kept to compare identity later: switching off and on must bring back the same
    // objects, not equal new ones.
    std::vector<engine::GameObject*> first;
    for (auto& ref : outline.outlineObjects) first.push_back(ref.get());

    pawn->SetHighlight(false);
    for (auto& ref : outline.outlineObjects) EXPECT_FALSE(ref->activeSelf());
    pawn->SetHighlight(true);
    ASSERT_EQ(outline.outlineObjects.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(outline.outlineObjects[i].get(), first[i]) << "copies are reused";
        EXPECT_TRUE(first[i]->activeSelf());
    }
    // The outline goes off with its component.
    outline.SetEnabled(false);
    // Disabling clears the flag as well as hiding the copies, so the flag and what is on screen
    // agree.
    EXPECT_FALSE(outline.isHighlight);
    for (auto& ref : outline.outlineObjects) EXPECT_FALSE(ref->activeSelf());
    // Switched off again and back on: every copy follows.
    outline.SetEnabled(true);
    pawn->SetHighlight(false);
    for (auto& ref : outline.outlineObjects) EXPECT_FALSE(ref->activeSelf());
    pawn->SetHighlight(true);
    for (auto& ref : outline.outlineObjects) EXPECT_TRUE(ref->activeSelf());

    // A pawn switched off before it was ever lit makes no copies; its first lighting makes them, all on.
    PawnUnit* other = Own("footman", {1, -2, 0});
    ASSERT_NE(other, nullptr);
    // Switching off comes first on purpose: with no copies yet, it must neither make them nor keep
    // the later lighting from making them.
    other->SetHighlight(false);
    EXPECT_FALSE(other->outlineEffect->isHighlight);
    EXPECT_TRUE(other->outlineEffect->outlineObjects.empty());
    other->SetHighlight(true);
    ASSERT_EQ(other->outlineEffect->outlineObjects.size(), other->outlineEffect->originalRenderers.size() * 8);
    for (auto& ref : other->outlineEffect->outlineObjects) EXPECT_TRUE(ref->activeSelf());
}

TEST_F(PresentationTest, APawnWithoutAnActiveShootPointFiresFromItsCentre) {
    engine::GameObject& go = engine::GameObject::Create("Bare");
    go.AddComponent<engine::Animator>();
    go.AddComponent<UnitAnimation>();
    // The shoot point exists but is inactive, which must count the same as having none.
    engine::GameObject::Create(UnitNames::SHOOT_POINT, &go.transform()).SetActive(false);
    auto& pawn = go.AddComponent<PawnUnit>();
    pawn.InitAnimation();
    // The fallback is the pawn's own transform, so shootPoint is never null after InitAnimation
    // and a shot has a place to start.
    EXPECT_EQ(pawn.shootPoint, &go.transform());
    EXPECT_EQ(pawn.unitAnimation, go.GetComponent<UnitAnimation>());

    PawnUnit* bowman = Own("bowman", {0, -2, 0});
    ASSERT_NE(bowman, nullptr);
    ASSERT_NE(bowman->shootPoint, nullptr);
    EXPECT_EQ(bowman->shootPoint->gameObject().name(), UnitNames::SHOOT_POINT);
}

TEST_F(PresentationTest, TheKnightsAttackClipEventStartsItsChargeInsteadOfAHit) {
    auto* knight = dynamic_cast<KnightsUnit*>(Own("spearman", {0, -3, 0}));
    PawnUnit* foe = Enemy("skeleton", {0, 1.5f, 0});
    ASSERT_TRUE(knight && foe);
    // The knight needs one frame to start and find its parts before it can attack.
    testsupport::RunFrames(1);
    // No fight has been started, so the target is set by hand.
    knight->targetUnit = foe;
    float foeHp = foe->hp;
    // This only sets the animator's trigger. The charge waits for the event inside the clip, which
    // comes as frames advance it.
    knight->unitAnimation->OnPlayerAttack();
    EXPECT_FALSE(knight->isCharging) << "no event fires inside the trigger";
    ASSERT_TRUE(testsupport::RunUntil([&] { return knight->isCharging; }, 60, "the clip's hit event"));
    // The foe stands 4.5 units away, from y -3 to 1.5, and this runs as soon as the charge begins,
    // before the knight can reach it. Lost health here could only come from a blow struck by the
    // event itself.
    EXPECT_EQ(foe->hp, foeHp) << "the event charged; the base pawn's blow did not land from afar";
}

TEST_F(PresentationTest, PawnsWearTheirSidesColours) {
    // Only the enemy colour is changed, so the two checks below cover both a colour that was set
    // and one left at its default.
    engine::GameObject::Create("Colours").AddComponent<UtilityColor>().colorEnemySoldier = {0, 1, 0, 1};
    PawnUnit* own = Own("footman", {0, -2, 0});
    PawnUnit* foe = Enemy("skeleton", {0, 2, 0});
    ASSERT_TRUE(own && foe);
    auto base = [](PawnUnit& p) {
        return p.transform().Find(UnitNames::BASE)->gameObject().GetComponent<engine::SpriteRenderer>()->color();
    };
    EXPECT_EQ(base(*own), UtilityColor::kDefaultMySoldier);
    EXPECT_EQ(base(*foe), (engine::Color{0, 1, 0, 1}));
}

TEST_F(PresentationTest, TheWeaponDriverCrossFadesToItsNamedStatesAndRelaysItsEvents) {
    // A state is named after the weapon type in lower case plus a suffix; the controller's states
    // must use exactly these names to be found.
    EXPECT_EQ(WeaponAnimator::StateName(WeaponType::Hero_vqz, WeaponAnimator::ATTACK_SUFFIX), "hero_vqz_attack");
    auto ctrl = std::make_shared<engine::AnimatorController>();
    auto idle = std::make_shared<engine::AnimationClip>("bow_idle", 1.0f, true);
    auto attack = std::make_shared<engine::AnimationClip>("bow_attack", 0.4f);
    // Event times are shares of the clip, not seconds: in this 0.4 s clip they fall at 0.2 s and
    // 0.4 s.
    attack->AddEvent(0.5f, WeaponAnimator::EVENT_ATTACK).AddEvent(1.0f, WeaponAnimator::EVENT_ATTACK_END);
    ctrl->AddState("bow_idle", idle);
    ctrl->AddState("bow_attack", attack);
    engine::GameObject& go = engine::GameObject::Create("Weapon");
    go.AddComponent<engine::Animator>().SetController(ctrl);
    auto& weapon = go.AddComponent<WeaponAnimator>();
    int hits = 0, ends = 0;
    // The first callback is the hit, the second the end of the attack. Both have the same shape,
    // so swapping them would still compile.
    weapon.Init(
        WeaponType::Bow, [&] { ++hits; }, [&] { ++ends; });
    weapon.OnPlayerAttack();
    EXPECT_TRUE(weapon.isPlayAttack());
    // 30 frames are 0.5 s, longer than the 0.4 s clip. A count of exactly one each also shows that
    // the attack does not loop.
    testsupport::RunFrames(30);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(ends, 1);
    weapon.OnPlayerIdle();
    EXPECT_FALSE(weapon.isPlayAttack());
}

// ---------------------------------------------------------------- camera

class CameraTest : public testsupport::EngineTest {};

// Asks for the main camera on each call instead of keeping a pointer, so it does not outlive the
// world of one test.
float Size() { return engine::Camera::main()->orthographicSize(); }
engine::Vec3 Where() { return engine::Camera::main()->transform().position(); }

TEST_F(CameraTest, TheCardChoiceWidensTheViewAndTheFightFramingBringsItBack) {
    CameraControl& cam = CameraControl::Ensure();
    // A second Ensure hands back the same control, so callers may use it freely without making
    // another camera.
    EXPECT_EQ(&CameraControl::Ensure(), &cam);
    // The control is placed under its container when it starts, so the parent is checked only
    // after a frame.
    testsupport::RunFrames(1);
    EXPECT_EQ(cam.cameraContainer.get(), cam.transform().parent());
    cam.SelectCamera();
    // 15 frames are 0.25 s. The size must be strictly between the two framings, so neither a jump
    // nor a late start passes; after 20 more frames the move is over.
    testsupport::RunFrames(15);  // half-way: eased, not jumped
    EXPECT_GT(Size(), 8.0f);
    EXPECT_LT(Size(), 8.7f);
    testsupport::RunFrames(20);
    EXPECT_FLOAT_EQ(Size(), 8.7f);
    EXPECT_EQ(Where(), CameraControl::kSelectPosition);
    cam.BattleCamera();
    testsupport::RunFrames(35);
    EXPECT_FLOAT_EQ(Size(), 8.0f);
    EXPECT_EQ(Where(), CameraControl::kBattlePosition);
}

TEST_F(CameraTest, EnteringARoomStartsBelowTheFightAndEndsAtItsFraming) {
    CameraControl& cam = CameraControl::Ensure();
    cam.ExitRoomCamera();
    // 13 frames are a little over 0.2 s, by which time the move to the exit framing has ended.
    testsupport::RunFrames(13);
    EXPECT_EQ(Where(), CameraControl::kExitRoomPosition);
    cam.EnterRoomCamera();
    // Checked before any frame runs. The camera must not glide from the exit position to the start
    // of the entrance, so this one step is a jump and only the rise after it is eased.
    EXPECT_EQ(Where(), CameraControl::kEnterRoomStart) << "set at once";
    testsupport::RunFrames(3);
    // 0.05 s in, the camera is on its way between the two heights: it has left the start and not
    // yet arrived.
    EXPECT_GT(Where().y, -1.0f);
    EXPECT_LT(Where().y, 1.0f);
    testsupport::RunFrames(35);
    EXPECT_EQ(Where(), CameraControl::kBattlePosition);
    EXPECT_FLOAT_EQ(Size(), CameraControl::kBattleSize);
}

TEST_F(CameraTest, TheClickLoggerWritesEachPressOnce) {
    engine::GameObject::Create("Debug").AddComponent<ClickDebugger>();
    // Made before the click so that the line is caught.
    testsupport::LogRecorder log;
    engine::Input::InjectClick({120, 340});
    // Several frames run on one click, so a logger that wrote on each frame instead of once for
    // the press would count more than 1.
    testsupport::RunFrames(4);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "click at (120, 340)"), 1);
}

}  // namespace
