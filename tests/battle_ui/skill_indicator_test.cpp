// The skill indicator: its size from the card and the relic bonus, and the pawns it collects.
#include "battle_ui/indicator/skill_indicator.h"

#include <gtest/gtest.h>

#include "battle/context/battle_context.h"
#include "battle/units/outline_effect.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "tests/battle_ui/battle_ui_fixture.h"

namespace {

using battleuitest::BattleUITest;

// Builds skill indicators from the real template with a chosen card radius, relic bonus and place.
// The tests then read the size, the collected pawns and the area's colour from the finished
// indicator.
class IndicatorTest : public BattleUITest {
protected:
    SkillIndicator& Make(float radius, int relicRange, engine::Vec3 at) {
        // Set before Initialize, which works the bonus into the radius. The value is shared by the
        // whole battle and stays set, so every call passes its own.
        BattleContext::battleItemBuff->cardRange = relicRange;
        // This card lives only until Make returns; the tests read what the indicator took from it.
        CardData card;
        card.effectRadius = radius;
        card.description = "a card";
        engine::GameObject& go = *engine::Instantiate(SkillIndicator::kTemplateAddress);
        go.transform().SetPosition(at);
        SkillIndicator& indicator = *go.GetComponent<SkillIndicator>();
        indicator.Initialize(card);
        return indicator;
    }
};

TEST_F(IndicatorTest, TheRadiusIsTheCardsPlusTheRelicBonusInHundredths) {
    struct Case {
        float radius;
        int relic;
        float expected;
    };
    // The relic bonus counts in hundredths: 1.5 + 50 / 100 = 2.0 and 1.0 + 25 / 100 = 1.25, while
    // a bonus of 0 leaves 0.8 as it is.
    for (Case c : {Case{1.5f, 50, 2.0f}, Case{0.8f, 0, 0.8f}, Case{1.0f, 25, 1.25f}}) {
        SCOPED_TRACE(c.relic);
        SkillIndicator& indicator = Make(c.radius, c.relic, {5, 5, 0});
        EXPECT_FLOAT_EQ(indicator.EffectRadius, c.expected);
        EXPECT_FLOAT_EQ(indicator.transform().localScale().x, c.expected);
        EXPECT_FLOAT_EQ(indicator.transform().localScale().y, c.expected);
        EXPECT_EQ(indicator.text->text(), "a card");
        EXPECT_TRUE(indicator.isValidPlacement);     // as made
        // The flag and the method differ: the method also wants at least one pawn in range, and
        // this test puts none on the field.
        EXPECT_FALSE(indicator.IsValidPlacement());  // but nobody is inside
    }
}

TEST_F(IndicatorTest, PawnsInsideAreCollectedOnceInOrderAndLeaveWithTheirHighlight) {
    PawnUnit* first = Own("footman", {0.4f, 0, 0});
    PawnUnit* second = Own("bowman", {-0.4f, 0, 0});
    PawnUnit* outside = Own("footman", {4, 0, 0});
    // A tagged object without a pawn, and a pawn-less collider, change nothing.
    auto& stray = engine::GameObject::Create("Stray");
    // Tag, body and collider are all there and it lies well inside the area, so only the missing
    // pawn keeps it out of the list.
    stray.SetTag("Unit");
    stray.AddComponent<engine::Rigidbody2D>();
    stray.AddComponent<engine::CircleCollider2D>().SetRadius(0.3f);
    stray.transform().SetPosition({0, 0.3f, 0});

    SkillIndicator& indicator = Make(1.0f, 0, {0, 0, 0});
    // The overlaps are reported as frames pass, so the list can be read only after a few of them.
    testsupport::RunFrames(4);
    ASSERT_EQ(indicator.unitsInRange.size(), 2u);
    EXPECT_TRUE(indicator.IsValidPlacement());
    EXPECT_TRUE(first->outlineEffect->isHighlight);
    EXPECT_TRUE(second->outlineEffect->isHighlight);
    EXPECT_FALSE(outside->outlineEffect->isHighlight);

    // Moving over one of them only: the other leaves the list and loses its highlight.
    indicator.transform().SetPosition({0.9f, 0, 0});
    // From x = 0.9 the first pawn is 0.5 away and still inside the radius of 1; the second, at
    // -0.4, is 1.3 away and falls out.
    testsupport::RunFrames(4);
    ASSERT_EQ(indicator.unitsInRange.size(), 1u);
    EXPECT_EQ(indicator.unitsInRange[0].get(), first);
    EXPECT_FALSE(second->outlineEffect->isHighlight);

    // A knight has a charge sensor beside its body: it is still counted once.
    PawnUnit* knight = Own("spearman", {1.2f, 0.3f, 0});
    testsupport::RunFrames(4);
    int knights = 0;
    // Adds one for each entry that is this pawn, so a pawn entered once per collider would give 2.
    for (auto& ref : indicator.unitsInRange) knights += ref.get() == knight;
    EXPECT_EQ(knights, 1);
}

TEST_F(IndicatorTest, ThePlacementFlagSetsTheAreasAlphaAndKeepsItsColour) {
    SkillIndicator& indicator = Make(1, 0, {0, 0, 0});
    // A copy taken before the change; only the alpha may differ from it afterwards.
    engine::Color before = indicator.areaIndicator->color();
    indicator.UpdatePlacementValidity(false);
    EXPECT_FALSE(indicator.isValidPlacement);
    EXPECT_FLOAT_EQ(indicator.areaIndicator->color().a, 0.4f);
    EXPECT_FLOAT_EQ(indicator.areaIndicator->color().r, before.r);
    indicator.UpdatePlacementValidity(true);
    EXPECT_FLOAT_EQ(indicator.areaIndicator->color().a, 0.7f);
}

}  // namespace
