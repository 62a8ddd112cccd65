// The world HUD over a bare battle: health bars following their units, their lag bar and hiding at death,
// damage numbers from the pool, emoji bubbles, and the battle texts bound to the battle state.
#include <gtest/gtest.h>

#include <set>

#include "battle/context/battle_context.h"
#include "battle/field/battle_field_system.h"
#include "battle_ui/hud/hud.h"
#include "battle_ui/hud/hud_gate_bubble.h"
#include "battle_ui/hud/ui_text_handier.h"
#include "core/pools/pool_manager.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/battle/battle_fixture.h"
#include "ui/common/common_utility.h"
#include "ui/common/ui_build.h"
#include "ui/widgets/sliced_bar.h"

namespace {

using HudTest = battletest::BattleTest;

// A blow with only its amount and critical mark set; all else keeps the defaults of DamageArgs.
DamageArgs Hit(float damage, bool critical = false) {
    DamageArgs hit;
    hit.damage = damage;
    hit.isCritical = critical;
    return hit;
}

// The damage numbers visible right now, in pool order. Faded numbers stay in the pool as inactive
// children and are left out; before the pool exists the result is empty.
std::vector<HudTextDamage*> ShownNumbers() {
    std::vector<HudTextDamage*> out;
    if (Pool* pool = PoolManager::Instance()->FindPool(HudNames::DAMAGE_POOL))
        for (engine::Transform* c : pool->transform().children())
            if (c->gameObject().activeSelf())
                if (auto* n = c->gameObject().GetComponent<HudTextDamage>()) out.push_back(n);
    return out;
}

TEST_F(HudTest, AHealthBarFollowsItsUnitDrawsFallsWithALagBarAndHidesOnceItsUnitIsEmpty) {
    PawnUnit* own = Own("footman", {-1, -2, 0});
    PawnUnit* enemy = Enemy("skeleton", {1, 2, 0});
    ASSERT_TRUE(own && enemy);
    // With 100 as the maximum, the damage reads as a percentage: a hit of 25 leaves a fill of
    // 0.75.
    own->hp = own->maxHp = 100;
    enemy->hp = enemy->maxHp = 100;
    EXPECT_FALSE(own->hudHp) << "no bar before the first hit";

    own->TakeDamage(Hit(25), nullptr);
    enemy->TakeDamage(Hit(50), nullptr);
    // The unit keeps its bar under a more general type, so a cast is needed to reach the fills.
    HudHp* bar = dynamic_cast<HudHp*>(own->hudHp.get());
    HudHp* enemyBar = dynamic_cast<HudHp*>(enemy->hudHp.get());
    ASSERT_TRUE(bar && enemyBar);
    EXPECT_EQ(bar->shakes(), 1) << "set-up ends with one redraw";
    // Each bar carries a fill for either side and shows just one of them: imgFill for own units,
    // enemyFill for the enemy's.
    EXPECT_TRUE(bar->imgFill->gameObject().activeSelf());
    EXPECT_FALSE(bar->enemyFill->gameObject().activeSelf());
    EXPECT_TRUE(enemyBar->enemyFill->gameObject().activeSelf());
    EXPECT_FALSE(enemyBar->imgFill->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(bar->fill(), 0.75f);
    EXPECT_FLOAT_EQ(enemyBar->fill(), 0.5f);
    EXPECT_FLOAT_EQ(bar->lagFill(), 1) << "the lag bar starts full";
    testsupport::RunFrames(13);  // 0.22 s
    // The main fill drops at once, while the lag bar slides from 1 to the same 0.75 and has
    // arrived within 0.22 s.
    EXPECT_NEAR(bar->lagFill(), 0.75f, 1e-4f);
    EXPECT_FALSE(bar->imgFillWhite->gameObject().activeSelf()) << "the lag bar hides once it has caught up";

    // It follows the unit's HUD anchor.
    own->transform().SetPosition({-2, -1, 0});
    testsupport::RunFrames(1);
    // Read after the frame, so that it is compared with the place the bar has just moved to.
    engine::Vec3 anchor = HUD::AnchorOf(*own).position();
    EXPECT_NE(&HUD::AnchorOf(*own), &own->transform()) << "units carry an anchor child";
    EXPECT_FLOAT_EQ(bar->transform().position().x, anchor.x);
    EXPECT_FLOAT_EQ(bar->transform().position().y, anchor.y);
    EXPECT_GT(anchor.y, own->transform().position().y);

    // A rise shows only with the next fall; each fall redraws and shakes once more.
    own->hp = 90;
    // The hit points were raised from 75 to 90 past TakeDamage; the bar keeps showing 0.75 until
    // the next blow.
    testsupport::RunFrames(2);
    EXPECT_FLOAT_EQ(bar->fill(), 0.75f);
    EXPECT_EQ(bar->shakes(), 1);
    own->TakeDamage(Hit(30), nullptr);
    testsupport::RunFrames(1);
    // The fall is counted from the raised value: 90 - 30 = 60, not 75 - 30.
    EXPECT_FLOAT_EQ(bar->fill(), 0.6f);
    EXPECT_EQ(bar->shakes(), 2);

    // Emptied: the bar stays until the lag bar has caught up, then hides; the death's end destroys it.
    own->TakeDamage(Hit(500), nullptr);
    testsupport::RunFrames(6);  // 0.1 s
    // The unit is already empty, but the lag bar is still sliding down from 0.6 and the bar must
    // stay to show it.
    EXPECT_TRUE(bar->gameObject().activeSelf());
    testsupport::RunFrames(8);  // 0.23 s
    EXPECT_FALSE(bar->gameObject().activeSelf());
    // The end of the death is called by the test itself, so no time has to pass for the death to
    // play out.
    own->OnDieEnd();
    testsupport::RunFrames(1);
    EXPECT_FALSE(own->hudHp);
    // A bar whose unit is gone destroys itself.
    engine::Ref<HudHp> orphan = enemyBar;
    // The Ref reads as empty once its object is destroyed; the plain enemyBar pointer must not be
    // used from here on.
    engine::Object::Destroy(enemy->gameObject());
    testsupport::RunFrames(2);
    EXPECT_FALSE(orphan);
}

// Follows one bar through two owners. Two bars are made ahead, two units take them, the first unit
// dies, and a third unit is given the bar set free.
TEST_F(HudTest, BarsMadeAheadServeFirstHitsAndTheBarOfAUnitThatDiedServesTheNextAsNew) {
    PawnUnit* first = Own("footman", {-1, -2, 0});
    PawnUnit* enemy = Enemy("skeleton", {1, 2, 0});
    PawnUnit* later = Own("footman", {2, -1, 0});
    ASSERT_TRUE(first && enemy && later);
    for (PawnUnit* p : {first, enemy, later}) p->hp = p->maxHp = 100;
    HUD::PrepareHpBars(2);
    HUD& hud = HUD::Ensure();
    // Counts hidden bars as well as shown ones, which makes a newly built bar visible as a rise in
    // the number.
    auto bars = [&hud] {
        int n = 0;
        for (engine::Transform* child : hud.transform().children())
            n += child->gameObject().GetComponent<HudHp>() != nullptr;
        return n;
    };
    int made = bars();
    EXPECT_EQ(made, 2);
    first->TakeDamage(Hit(25), nullptr);
    enemy->TakeDamage(Hit(50), nullptr);
    EXPECT_EQ(bars(), made) << "the first hits take the bars made ahead";
    // The request is for a total of two, not for two idle ones. Both bars are in use at this point
    // and still none is added.
    HUD::PrepareHpBars(2);
    EXPECT_EQ(bars(), made) << "bars shown count as made";

    // Emptied in the middle of its shake, then its death ends: the bar hides and waits.
    auto* bar = dynamic_cast<HudHp*>(first->hudHp.get());
    ASSERT_TRUE(bar);
    first->TakeDamage(Hit(500), nullptr);
    // Three frames are 0.05 s, so the shake and the lag bar are both still moving when the death
    // ends.
    testsupport::RunFrames(3);
    first->OnDieEnd();
    // Hidden at once, with no frame in between. The plain pointer stays good because the bar is
    // kept for reuse and not destroyed.
    EXPECT_FALSE(bar->gameObject().activeSelf());
    // Half a second for anything still running on the waiting bar to show itself, before the bar
    // is handed on.
    testsupport::RunFrames(30);

    // The next unit's first hit gets it back, drawn afresh for that unit.
    later->TakeDamage(Hit(40), nullptr);
    // The same object, by address. All that follows checks that nothing of the first unit is left
    // on it: owner, shake count, fill, lag bar and place.
    EXPECT_EQ(later->hudHp.get(), bar);
    EXPECT_EQ(bars(), made);
    EXPECT_TRUE(bar->gameObject().activeSelf());
    EXPECT_EQ(bar->unit.get(), later);
    EXPECT_EQ(bar->shakes(), 1);
    EXPECT_FLOAT_EQ(bar->fill(), 0.6f);
    EXPECT_FLOAT_EQ(bar->lagFill(), 1);
    EXPECT_TRUE(bar->imgFillWhite->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(bar->shakePos.x, 0) << "the shake's rest, not where the last shake had got to";
    EXPECT_FLOAT_EQ(bar->shakePos.y, 0);
    engine::Vec3 anchor = HUD::AnchorOf(*later).position();
    EXPECT_FLOAT_EQ(bar->transform().position().x, anchor.x);
    EXPECT_FLOAT_EQ(bar->transform().position().y, anchor.y);
    testsupport::RunFrames(13);
    // The lag bar has to run again for the new owner, from 1 down to 100 - 40 = 60%.
    EXPECT_NEAR(bar->lagFill(), 0.6f, 1e-4f);
}

TEST_F(HudTest, NoBarOrBubbleForAMissingOrDeadUnit) {
    PawnUnit* pawn = Own("footman", {0, -2, 0});
    ASSERT_TRUE(pawn);
    EXPECT_EQ(HUD::OnHudHp(nullptr), nullptr);
    EXPECT_EQ(HUD::OnHudEmoji(nullptr, "emoji_6"), nullptr);
    // The pawn still exists but is in the Die state, so the refusal comes from the state and not
    // from a missing object.
    pawn->ChangeState(UnitState::Die);
    EXPECT_EQ(HUD::OnHudHp(pawn), nullptr);
    EXPECT_EQ(HUD::OnHudEmoji(pawn, "emoji_6"), nullptr);
    // The refused calls need not have created a HUD at all; if there is one, it must hold neither
    // bar nor bubble.
    if (HUD* hud = HUD::Instance()) { EXPECT_EQ(hud->transform().childCount(), 0); }
}

TEST_F(HudTest, AnEmojiBubbleFollowsItsPawnForOneAndAHalfSeconds) {
    PawnUnit* pawn = Own("footman", {0, -2, 0});
    PawnUnit* other = Own("footman", {2, -2, 0});
    ASSERT_TRUE(pawn && other);
    // Held by Ref because the bubbles destroy themselves, which the test sees by the references
    // turning empty.
    engine::Ref<HudEmoji> bubble = HUD::OnHudEmoji(pawn, "emoji_6");
    engine::Ref<HudEmoji> short_lived = HUD::OnHudEmoji(other, "emoji_2");
    ASSERT_TRUE(bubble && short_lived);
    EXPECT_EQ(bubble->imgEmoji->sprite(), engine::Sprites::Load("emoji_6"));
    testsupport::RunFrames(20);
    // The full size of a bubble is a scale of 0.3, not 1.
    EXPECT_NEAR(bubble->imgEmoji->transform().localScale().x, 0.3f, 1e-4f) << "popped up to its size in 0.3 s";
    pawn->transform().SetPosition({-1, -3, 0});
    testsupport::RunFrames(1);
    EXPECT_FLOAT_EQ(bubble->transform().position().x, HUD::AnchorOf(*pawn).position().x);
    // Destroyed long before its bubble's time is up, so only the loss of the pawn can end that
    // bubble.
    engine::Object::Destroy(other->gameObject());
    testsupport::RunFrames(2);
    EXPECT_FALSE(short_lived) << "gone with its pawn";
    testsupport::RunFrames(65);  // 1.45 s in all
    EXPECT_TRUE(bubble);
    // Five more bring the sum to 93 frames or 1.55 s, just past the bubble's one and a half
    // seconds.
    testsupport::RunFrames(5);
    EXPECT_FALSE(bubble);
}

// Sends one number after another through its whole life: shown, risen, fading, back in the pool.
// The cases cover no damage, rounding, the two sides, a critical hit and the short form for
// thousands.
TEST_F(HudTest, DamageNumbersRoundUpTellTheSidesAndCriticalHitsApartAndComeBackToThePool) {
    struct Case {
        float damage;
        bool critical;
        bool onEnemy;
        const char* shown;  // nullptr: nothing shows
        engine::Color color;
    };
    const engine::Color white{1, 1, 1, 1}, red{1, 0, 0, 1};
    // Amounts of 0 and below show nothing; 12.1 is rounded up to 13; a critical hit adds "!" and
    // the mark; 1500 reads "1.5K". White is damage to the enemy, red is damage to the own side.
    for (const Case& c : {Case{0, false, true, nullptr, white}, Case{-3, false, true, nullptr, white},
                          Case{12.1f, false, true, "13", white}, Case{12.1f, false, false, "13", red},
                          Case{7, true, true, "7!", white}, Case{1500, false, false, "1.5K", red}}) {
        SCOPED_TRACE(c.damage);
        // The point is given with a depth of 5 on purpose, so that the check for 0 below means
        // something.
        HUD::OnHudTextDamage({1, 2, 5}, Hit(c.damage, c.critical), c.onEnemy);
        std::vector<HudTextDamage*> shown = ShownNumbers();
        if (!c.shown) {
            EXPECT_TRUE(shown.empty());
            continue;
        }
        // Exactly one, because the round before waited until its number was back in the pool.
        ASSERT_EQ(shown.size(), 1u);
        HudTextDamage& n = *shown.front();
        EXPECT_EQ(n.textNum->text(), c.shown);
        EXPECT_EQ(n.textNum->color(), c.color);
        EXPECT_EQ(n.imgCrit->gameObject().activeSelf(), c.critical);
        EXPECT_EQ(n.transform().position().z, 0) << "numbers stand on the field's plane";
        testsupport::RunFrames(20);  // 0.33 s: risen by its radius, not yet fading
        EXPECT_NEAR(n.transform().position().y, 2 + n.radius, 1e-3f);
        EXPECT_FLOAT_EQ(n.textNum->color().a, 1);
        EXPECT_FLOAT_EQ(n.transform().localScale().x, 1) << "popped up";
        testsupport::RunFrames(16);  // 0.6 s: half faded, its critical mark with it
        // 20 + 16 = 36 frames. The tolerance allows for the fade moving on in steps of a frame.
        EXPECT_NEAR(n.textNum->color().a, 0.5f, 0.05f);
        if (c.critical) {
            EXPECT_NEAR(n.imgCrit->color().a, 0.5f, 0.05f);
        }
        testsupport::RunFrames(14);  // 0.83 s: faded and back in the pool
        EXPECT_TRUE(ShownNumbers().empty());
    }
    // One object served every number above: numbers are reused, not made anew.
    Pool* pool = PoolManager::Instance()->FindPool(HudNames::DAMAGE_POOL);
    ASSERT_TRUE(pool);
    // Idle children are counted too, so 1 means that all four numbers shown so far were the same
    // object.
    EXPECT_EQ(pool->transform().childCount(), 1);
    for (int i = 0; i < 3; ++i) HUD::OnHudTextDamage({0, 0, 0}, Hit(5), true);
    EXPECT_EQ(ShownNumbers().size(), 3u);
    // Three at the same time need three objects: the idle one is taken and two are added.
    EXPECT_EQ(pool->transform().childCount(), 3);
    // A hit beyond the integers (the debug cheat adds a billion) shows the largest number.
    testsupport::RunFrames(50);
    HUD::OnHudTextDamage({0, 0, 0}, Hit(5e9f), true);
    // 5e9 is above 2147483647, and converting such a float to an int is undefined in C++, so the
    // amount has to be limited before the conversion.
    ASSERT_EQ(ShownNumbers().size(), 1u);
    EXPECT_EQ(ShownNumbers().front()->textNum->text(), CommonUtility::GetNumFormat(2147483647));
}

// A fight that keeps more numbers in the air than the usual idle limit gets all of them back and reuses them
// for the next burst, instead of destroying the extra ones and building them again.
TEST_F(HudTest, ABurstBeyondTheIdleLimitComesBackWholeAndIsReused) {
    // Taken from the pool's own constant, so the burst stays above the limit when that constant
    // changes.
    const int burst = HUD::kDamagePoolSize + 50;
    for (int i = 0; i < burst; ++i) HUD::OnHudTextDamage({0, 0, 0}, Hit(5), true);
    Pool* pool = PoolManager::Instance()->FindPool(HudNames::DAMAGE_POOL);
    ASSERT_TRUE(pool);
    EXPECT_EQ(static_cast<int>(ShownNumbers().size()), burst);
    testsupport::RunFrames(60);  // 1 s: every number has faded
    EXPECT_TRUE(ShownNumbers().empty());
    // Every child is still there though none is shown: nothing above the limit was destroyed.
    EXPECT_EQ(pool->transform().childCount(), burst);
    // The first burst's objects by address. Since none of them was destroyed, an address found
    // again is the same object and not a new one in its place.
    std::set<engine::GameObject*> first;
    for (engine::Transform* c : pool->transform().children()) first.insert(&c->gameObject());
    for (int i = 0; i < burst; ++i) HUD::OnHudTextDamage({0, 0, 0}, Hit(5), true);
    EXPECT_EQ(static_cast<int>(ShownNumbers().size()), burst);
    for (HudTextDamage* n : ShownNumbers()) EXPECT_TRUE(first.count(&n->gameObject())) << "a number made anew";
}

// A fight's start makes numbers ahead, two a pawn, idle; the fight's blows then take those instead of new ones.
TEST_F(HudTest, AFightStartsWithANumberReadyForEachPawn) {
    // Pawns of both sides, because the numbers made ahead are counted over the whole field: 4 * 2
    // = 8.
    std::vector<PawnUnit*> pawns = {Own("footman", {-1, -2, 0}), Own("footman", {1, -2, 0}),
                                    Enemy("skeleton", {-1, 2, 0}), Enemy("skeleton", {1, 2, 0})};
    for (PawnUnit* p : pawns) ASSERT_TRUE(p);
    BattleFieldSystem::Instance()->StartBattle();
    Pool* pool = PoolManager::Instance()->FindPool(HudNames::DAMAGE_POOL);
    ASSERT_TRUE(pool);
    // Made but not shown: the eight exist only as inactive children of the pool.
    EXPECT_TRUE(ShownNumbers().empty());
    EXPECT_EQ(pool->transform().childCount(), 8);
    std::set<engine::GameObject*> ready;
    for (engine::Transform* c : pool->transform().children()) ready.insert(&c->gameObject());
    // One blow for each pawn takes four of the eight. With 100 hit points set just before, a hit
    // of 3 kills nobody.
    for (PawnUnit* p : pawns) {
        p->hp = p->maxHp = 100;
        p->TakeDamage(Hit(3), nullptr);
    }
    ASSERT_EQ(ShownNumbers().size(), 4u);
    for (HudTextDamage* n : ShownNumbers()) EXPECT_TRUE(ready.count(&n->gameObject())) << "a number made anew";
    // Still eight after the blows, so the four numbers shown came out of the stock.
    EXPECT_EQ(pool->transform().childCount(), 8);
}

TEST_F(HudTest, HitUnitsShowTheirDamage) {
    PawnUnit* pawn = Enemy("skeleton", {0, 2, 0});
    ASSERT_TRUE(pawn);
    pawn->hp = pawn->maxHp = 100;
    // Goes through the unit and not through HUD::OnHudTextDamage: the blow itself has to bring up
    // the number, with 9.5 rounded up to 10.
    pawn->TakeDamage(Hit(9.5f), nullptr);
    std::vector<HudTextDamage*> shown = ShownNumbers();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front()->textNum->text(), "10");
    EXPECT_EQ(shown.front()->textNum->color(), (engine::Color{1, 1, 1, 1})) << "damage dealt to the enemy is white";
}

TEST_F(HudTest, TheDoorBubbleShowsTheRoomBehindAndPulsesWhenChosen) {
    // The icon's name is built from the room type alone, so it can be asked for without a bubble.
    EXPECT_EQ(HudGateBubble::RoomIconName(BattleRoomType::Campfire), "icon_room_campfire");
    EXPECT_EQ(HudGateBubble::RoomIconName(BattleRoomType::Special), "icon_room_special");
    auto& go = engine::GameObject::Create("Bubble");
    // A freshly built bubble is hidden; Init gives it a place and a room and shows it.
    HudGateBubble& bubble = BuildHudGateBubble(go);
    EXPECT_FALSE(bubble.shown());
    auto& spot = engine::GameObject::Create("Spot");
    spot.transform().SetPosition({3, 4, 0});
    bubble.Init(spot.transform(), BattleRoomType::Elite);
    EXPECT_TRUE(bubble.shown());
    EXPECT_EQ(bubble.iconName(), "icon_room_elite");
    EXPECT_EQ(bubble.bubble->sprite(), engine::Sprites::Load("icon_room_elite"));
    EXPECT_EQ(bubble.transform().position().x, 3);
    bubble.Select();
    testsupport::RunFrames(6);  // 0.1 s
    // At 0.1 s the pulse is at its widest; 13 frames in all, or 0.22 s, bring the scale back to
    // exactly 1.
    EXPECT_NEAR(bubble.transform().localScale().x, HudGateBubble::kSelectScale, 0.02f);
    testsupport::RunFrames(7);
    EXPECT_FLOAT_EQ(bubble.transform().localScale().x, 1);
    bubble.Hide();
    EXPECT_FALSE(bubble.shown());
}

// Wires a text, its handler and a bar together by hand, without the battle page, so that a test
// picks what the handler follows through textType. The bar is attached only by the test that needs
// it.
class BattleTextTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        auto& go = engine::GameObject::CreateUI("Text");
        text = &go.AddComponent<engine::Text>();
        handler = &go.AddComponent<UITextHandier>();
        // Linked here because no prefab does it; the handler writes into this text.
        handler->text = text;
        auto& barGo = engine::GameObject::CreateUI("Bar");
        engine::GameObject& fill = ui::Child(barGo, "Fill");
        // Stretched over the bar, so the right anchor starts at 1 and can be read as the share
        // that is filled.
        ui::Stretch(fill);
        bar = &barGo.AddComponent<SlicedBar>();
        bar->rectBar = fill.rectTransform();
    }
    float Fill() const { return bar->rectBar->anchorMax.x; }
    engine::Text* text = nullptr;
    UITextHandier* handler = nullptr;
    SlicedBar* bar = nullptr;
};

TEST_F(BattleTextTest, TheCoinTextFollowsTheRunsCoinsUntilItIsUnregistered) {
    // Set before the handler registers, so the "12" below shows that registering already writes
    // the current value and does not wait for a change.
    BattleContext::SetBattleCoin(12);
    handler->textType = UITextType::Battle_Coin;
    handler->OnRegisterEvent();
    EXPECT_EQ(text->text(), "12");
    BattleContext::SetBattleCoin(40);
    EXPECT_EQ(text->text(), "40");
    BattleContext::SetSelectTime(7);
    EXPECT_EQ(text->text(), "40") << "the coin text does not follow the time";
    handler->OnUnRegisterEvent();
    handler->OnUnRegisterEvent();  // twice is harmless
    BattleContext::SetBattleCoin(41);
    EXPECT_EQ(text->text(), "40");
    // Registered again and destroyed: the battle state notifies nobody afterwards.
    handler->OnRegisterEvent();
    // The change to 41 was missed while unregistered; registering again catches up with it.
    EXPECT_EQ(text->text(), "41");
    engine::Object::Destroy(handler->gameObject());
    testsupport::RunFrames(1);
    // The list is static, so a handler destroyed while registered must take itself off, or the
    // next change would call into a destroyed object.
    EXPECT_TRUE(BattleContext::OnBattleCoinChanged.empty());
}

TEST_F(BattleTextTest, TheSelectionTimeFillsItsBarUpToThirtySeconds) {
    handler->textType = UITextType::Battle_Time;
    handler->bar = bar;
    // The fill is the time over 30 and stops at 1: 15 gives 0.5, and 45 fills the bar like 30 does
    // while the text still reads "45".
    for (auto [time, fill] : {std::pair{30, 1.0f}, std::pair{45, 1.0f}, std::pair{15, 0.5f}, std::pair{0, 0.0f}}) {
        BattleContext::SetSelectTime(time);
        // From the second pass on it is already registered; registering again without an
        // unregister in between must leave text and fill right.
        handler->OnRegisterEvent();
        EXPECT_EQ(text->text(), std::to_string(time));
        EXPECT_FLOAT_EQ(Fill(), fill) << time;
    }
    // No call to the handler this time: the change alone must reach both the text and the bar, 6 /
    // 30 = 0.2.
    BattleContext::SetSelectTime(6);
    EXPECT_EQ(text->text(), "6");
    EXPECT_FLOAT_EQ(Fill(), 0.2f);
    // The gem text shows nothing of its own.
    handler->OnUnRegisterEvent();
    // Changed only after the handler has let go of the selection time, so no registration of the
    // old type is left behind.
    handler->textType = UITextType::Battle_Gem;
    handler->OnRegisterEvent();
    // This type has no value to follow, so the handler stays unregistered even after being asked
    // to register.
    EXPECT_FALSE(handler->registered());
}

}  // namespace
