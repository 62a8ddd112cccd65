// The card bar and its card views: faces, re-rolls, the two rows' layouts, the arrival from a chest, the
// confirmation and the emptied hand.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/context/battle_context.h"
#include "battle_ui/cards/ui_battle_select.h"
#include "core/data/buff_data.h"
#include "core/data/game_data.h"
#include "engine/render/sprite.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/battle_ui/battle_ui_fixture.h"

namespace {

using battleuitest::BattleUITest;

// Runs card bar tests on top of the shared battle fixture. Cards fills the battle's own list,
// Stage passes a list to the bar and lets frames run until the arrival task completes, and Staged
// reads the resulting views back from the row. The views and the battle share the same card
// objects, so a test can change or compare a card from either side.
class CardBarTest : public BattleUITest {
protected:
    /// A hand of `n` cards in the battle, not shown yet.
    std::shared_ptr<const CardHand> Cards(int n, int refreshes = 1) {
        // Cleared first, so that indices 0 to n-1 are the new cards. The list returned is the
        // battle's own, not a copy.
        battle().cardList->clear();
        const char* names[] = {"card_copy_common", "card_rank_up_common", "card_add_buff_common", "card_copy_rare",
                               "card_add_pawn_common"};
        // The names repeat after five: up to five cards are all of different kinds, a sixth would
        // be card_copy_common again.
        for (int i = 0; i < n; ++i) battle().AddCard(names[i % 5], "footman", refreshes);
        return battle().cardList;
    }
    std::vector<CardUI*> Staged() const {
        std::vector<CardUI*> out;
        // Goes through the children in their order, which the layout checks rely on as slot order,
        // and passes over children without a CardUI.
        for (engine::Transform* c : bar->refreshCardControl->children())
            if (CardUI* v = c->gameObject().GetComponent<CardUI>()) out.push_back(v);
        return out;
    }
    /// Brings `hand` into the staging row and runs the frames until the arrival routine has finished.
    void Stage(std::shared_ptr<const CardHand> hand) {
        // The task stays in a local for the whole wait, because the condition below reads it by
        // reference in each check.
        engine::Task<> arrival = bar->AddCardToSelectAtWorldPosition({0, 0, 0}, std::move(hand));
        // ASSERT needs a function that returns void, and a failure here leaves only this helper,
        // not the test that called it.
        ASSERT_TRUE(testsupport::RunUntil([&] { return arrival.IsCompleted(); }, 300, "the staged cards"));
    }
    static std::string SpriteName(const engine::Image* image) {
        // No image or no sprite gives an empty name, so a comparison fails with a message instead
        // of reading through null.
        return image && image->sprite() ? image->sprite()->name() : std::string();
    }
};

TEST_F(CardBarTest, AFaceShowsTheCardsIconOrForASummonTheUnitAndItsCount) {
    // One summon and one other card, so that both kinds of face are drawn from the same hand.
    Hand({"card_add_pawn_common", "card_copy_common"});
    std::vector<CardUI*> views = HandViews();
    ASSERT_EQ(views.size(), 2u);
    CardUI& summon = *views[0];
    EXPECT_TRUE(summon.add->activeSelf());
    EXPECT_FALSE(summon.costIcon->gameObject().activeSelf());
    // The count is the card's num behind an "x"; a whole number shows no decimals, so 5 reads "x5"
    // and, below, 2.5 reads "x2.5".
    EXPECT_EQ(summon.addText->text(), "x5");
    EXPECT_EQ(SpriteName(summon.addIcon.get()), "icon_footman");
    EXPECT_EQ(summon.text->text(), battle().cardList->at(0)->cardData->description);
    EXPECT_EQ(summon.typeText->text(), "Summon");

    CardUI& copy = *views[1];
    EXPECT_FALSE(copy.add->activeSelf());
    EXPECT_TRUE(copy.costIcon->gameObject().activeSelf());
    EXPECT_EQ(SpriteName(copy.costIcon.get()), "icon_battle_card_copy_common");
    EXPECT_EQ(copy.text->text(), "Copies every pawn in a small circle once");

    // A count that is not whole is written as it is.
    summon.cardData->cardData->num = 2.5f;
    // The number was changed in place in the card's data, so the face is drawn again by hand
    // before the text is read.
    summon.ShowInfo();
    EXPECT_EQ(summon.addText->text(), "x2.5");
}

TEST_F(CardBarTest, TheRerollButtonCountsDownFadesInOnlyWhenHiddenAndAtZeroRerollsNothing) {
    // Exactly one re-roll each, so that a single tap takes the count from 1 to 0 and hides the
    // button.
    auto hand = Cards(2, /*refreshes=*/1);
    Stage(hand);
    // Stage returns when the last card has set off, not when it has landed; 70 frames at 60 a
    // second are 1.17 s.
    testsupport::RunFrames(70);
    bar->RefreshCardRefreshInfo();
    CardUI& card = *Staged().at(0);
    ASSERT_TRUE(card.refreshBtn->activeSelf());
    EXPECT_EQ(card.refreshText->text(), "Re-roll (1)");
    auto* group = card.refreshBtn->GetComponent<engine::CanvasGroup>();
    // Read before a frame has passed: the button is already active, but its fade starts from fully
    // transparent.
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    testsupport::RunFrames(35);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    card.SetRefresh();  // already shown: no second fade
    // A fade started over would have put the alpha back to 0, as it was right after the first
    // showing.
    EXPECT_FLOAT_EQ(group->alpha(), 1);

    // Copied as a string, since the re-roll changes what this same path leads to.
    const std::string before = card.cardData->cardData->cardName;
    auto* button = card.refreshBtn->GetComponent<engine::Button>();
    // The tap goes in at the button's place on the screen instead of calling OnRefresh, so the
    // button's link to the card is tested as well.
    testsupport::TapAt(testsupport::ScreenCenterOf(button->gameObject()));
    EXPECT_EQ(card.cardData->cardRefreshCount, 0);
    EXPECT_FALSE(card.refreshBtn->activeSelf());
    EXPECT_NE(card.cardData->cardData->cardName, before);  // a card of another kind
    EXPECT_EQ(card.text->text(), card.cardData->cardData->description);
    EXPECT_EQ(battle().cardList->at(0), card.cardData);  // the battle's hand sees the same card

    // With no re-roll left the battle changes nothing.
    const std::string rerolled = card.cardData->cardData->cardName;
    // Called directly, because the button is hidden by now and can no longer be tapped.
    card.OnRefresh();
    EXPECT_EQ(card.cardData->cardRefreshCount, 0);
    EXPECT_EQ(card.cardData->cardData->cardName, rerolled);
    EXPECT_FALSE(card.refreshBtn->activeSelf());
}

TEST_F(CardBarTest, StagedCardsFlyInThreeTenthsOfASecondApartToEvenSlotsForOneToFiveCards) {
    // Each round stages a fresh hand over the one before it. The count check below therefore also
    // shows that the earlier cards have left the row.
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        auto hand = Cards(n);
        double start = engine::Time::timeAsDouble();
        Stage(hand);
        // Only the gaps between departures count: one card takes no time, five take 0.3 * 4 = 1.2
        // s. The tolerance of 0.02 s is just over one frame.
        EXPECT_NEAR(engine::Time::timeAsDouble() - start, 0.3 * (n - 1), 0.02);
        testsupport::RunFrames(70);  // the last flight takes a second
        std::vector<CardUI*> staged = Staged();
        ASSERT_EQ(static_cast<int>(staged.size()), n);
        const float w = 1080;
        for (int i = 0; i < n; ++i) {
            engine::Vec3 p = staged[static_cast<size_t>(i)]->transform().localPosition();
            // A margin of 5% is left at each side and the other 90% is split into n + 1 gaps; half
            // the width is taken off because positions count from the middle. For three cards the
            // gap is 972 / 4 = 243, which gives -243, 0 and 243.
            EXPECT_NEAR(p.x, 0.05f * w + 0.9f * w / static_cast<float>(n + 1) * static_cast<float>(i + 1) - 0.5f * w,
                        0.5f);
            EXPECT_NEAR(p.y, 0, 0.5f);
            // The cards change size on their way, so a landed card must be back at full scale.
            EXPECT_NEAR(staged[static_cast<size_t>(i)]->transform().localScale().x, 1, 1e-3f);
        }
        EXPECT_FALSE(bar->selectBtnTrans->activeSelf());  // the confirm button comes with the re-rolls
    }
}

TEST_F(CardBarTest, CardsFlownStraightIntoTheHandTakeHalfASecondEachAndHalfASecondMore) {
    auto hand = Cards(2);
    double start = engine::Time::timeAsDouble();
    engine::Task<> arrival = bar->AddCardAtWorldPosition({0, 0, 0}, hand);
    ASSERT_TRUE(testsupport::RunUntil([&] { return arrival.IsCompleted(); }, 300, "the direct arrival"));
    // Two cards at half a second each and the closing half second make 1.5 s. Unlike staging, the
    // time grows with every card, the first included.
    EXPECT_NEAR(engine::Time::timeAsDouble() - start, 0.5 * 2 + 0.5, 0.02);
    testsupport::RunFrames(10);
    std::vector<CardUI*> views = HandViews();
    ASSERT_EQ(views.size(), 2u);
    // CentreOf gives screen positions, so the middle is 540 here; the two slots lie 162 to each
    // side of it, at 378 and 702.
    EXPECT_NEAR(CentreOf(*views[0]).x, 540 - 0.15f * 1080, 0.5f);
    EXPECT_NEAR(CentreOf(*views[1]).x, 540 + 0.15f * 1080, 0.5f);
    EXPECT_NEAR(CentreOf(*views[1]).y, UIBattleSelect::kHandHeight / 2, 0.5f);
}

TEST_F(CardBarTest, TheConfirmButtonFadesInOnceAndMovesTheStagedCardsIntoTheHandAndStartsTheCardPhase) {
    // Without re-rolls the cards show no button of their own, which leaves the confirm button as
    // the only thing to tap.
    auto hand = Cards(3, /*refreshes=*/0);
    Stage(hand);
    bar->RefreshCardRefreshInfo();
    for (CardUI* v : Staged()) EXPECT_FALSE(v->refreshBtn->activeSelf());  // no re-roll to offer
    // Not clickable while the fade has only begun; a quarter of a second later, after 15 frames,
    // it is.
    EXPECT_FALSE(bar->selectBtnBtn->IsInteractable());
    testsupport::RunFrames(15);
    EXPECT_TRUE(bar->selectBtnBtn->IsInteractable());
    bar->RefreshCardRefreshInfo();  // again while it shows: still clickable, no new fade
    EXPECT_TRUE(bar->selectBtnBtn->IsInteractable());
    EXPECT_FLOAT_EQ(bar->selectBtnTrans->GetComponent<engine::CanvasGroup>()->alpha(), 1);

    // The views are noted before the tap. Comparing them afterwards shows that the same objects
    // moved into the hand and were not built anew.
    std::vector<CardUI*> staged = Staged();
    testsupport::TapAt(testsupport::ScreenCenterOf(*bar->selectBtnTrans));
    EXPECT_EQ(battle().GetState(), BattleState::Select);
    EXPECT_FALSE(bar->refreshCard->activeSelf());
    EXPECT_EQ(HandViews(), staged);  // in the same order
    testsupport::RunFrames(40);      // the card phase lays them out
    // The staging row's formula again, now in screen positions: with three cards the gap is 243
    // and the centres are 297, 540 and 783.
    for (size_t i = 0; i < staged.size(); ++i)
        EXPECT_NEAR(CentreOf(*staged[i]).x, 540 + 0.05f * 1080 + 0.9f * 1080 / 4 * (i + 1) - 540, 0.5f);
}

TEST_F(CardBarTest, TheHandRowPlacesItsVisibleCardsEvenlyAndLeavesADraggedOneOut) {
    const float w = 1080;
    Hand({"card_copy_common"});
    ASSERT_EQ(HandViews().size(), 1u);
    EXPECT_NEAR(HandViews()[0]->transform().localPosition().x, 0, 0.5f);
    EXPECT_NEAR(CentreOf(*HandViews()[0]).y, UIBattleSelect::kHandHeight / 2, 0.5f);

    Hand({"card_copy_common", "card_rank_up_common"});
    std::vector<CardUI*> two = HandViews();
    // The same even split as in the staging row: for two cards the first slot is 0.05 + 0.9 / 3 -
    // 0.5 = -0.15 of the width.
    EXPECT_NEAR(two[0]->transform().localPosition().x, -0.15f * w, 0.5f);
    EXPECT_NEAR(two[1]->transform().localPosition().x, 0.15f * w, 0.5f);

    // The flag alone moves nothing; the row is laid out again by RefreshList, which counts only
    // the cards not being dragged. The one left over is placed like a single card, in the middle.
    two[0]->SetDragging(true);
    bar->RefreshList(0.3f);
    testsupport::RunFrames(30);
    EXPECT_NEAR(two[1]->transform().localPosition().x, 0, 0.5f);

    // An empty hand leaves both the row and the follower layer empty.
    engine::Instantiate(CardUI::kTemplateAddress, bar->move.get());
    // A card view was put into the follower layer by hand, so that there is something to clear
    // when the hand becomes empty.
    Hand({});
    EXPECT_TRUE(bar->selectControl->children().empty());
    EXPECT_EQ(FollowerCount(), 0);
}

// Init builds the hand from the list and brings the hand row in: shown, faded up from nothing over half a
// second.
TEST_F(CardBarTest, InitBuildsTheHandAndFadesTheRowInOverHalfASecond) {
    // Hidden beforehand, so that the row being active afterwards is Init's doing.
    bar->selectControl->gameObject().SetActive(false);
    bar->Init(Cards(3));
    ASSERT_TRUE(bar->selectControl->gameObject().activeSelf());
    engine::CanvasGroup& group = *bar->selectControlGroup;
    EXPECT_FLOAT_EQ(group.alpha(), 0);
    testsupport::RunFrames(15);
    // The bounds are wide because only a fade under way is asked for, not the exact shape of its
    // curve.
    EXPECT_GT(group.alpha(), 0.2f) << "part way at a quarter second";
    EXPECT_LT(group.alpha(), 0.95f);
    testsupport::RunFrames(20);
    EXPECT_FLOAT_EQ(group.alpha(), 1);
    EXPECT_EQ(HandViews().size(), 3u);
}

TEST_F(CardBarTest, PlayingTheLastCardSendsTheBattleToTheDoorsExceptInTheSandbox) {
    Own("footman", {0, -2, 0});
    // The sandbox round comes first: it leaves the battle in Select with the row shown, while the
    // other round ends at the doors with the row hidden.
    for (bool sandbox : {true, false}) {
        SCOPED_TRACE(sandbox);
        // A static flag that outlives the hand and the view; the loop ends with it set to false.
        BattleContext::isSandBox = sandbox;
        Hand({"card_copy_common"});
        CardPhase();
        CardUI* view = HandViews().at(0);
        PawnUnit* pawn = field().MyUnits.front().get();
        // The same pawn twice is played once: one copy.
        const int before = OwnCount();
        view->Use(pawn->transform().position(), {pawn, pawn});
        testsupport::RunFrames(3);
        // Compared with the count before the play, since the first round's copy is still on the
        // field: 1 becomes 2, then 2 becomes 3.
        EXPECT_EQ(OwnCount(), before + 1);
        EXPECT_TRUE(battle().cardList->empty());
        EXPECT_EQ(bar->selectControl->gameObject().activeSelf(), sandbox);
        EXPECT_EQ(battle().GetState(), sandbox ? BattleState::Select : BattleState::SelectDoor);
    }
}

TEST_F(CardBarTest, ACardsBuffListKeepsItsOrderAndDuplicatesAndSkipsNamesTheTableLacks) {
    CardData card;
    // Split at "&" this gives four parts: a known name, an empty one, an unknown one and the known
    // one again. The middle two are dropped, which leaves two.
    card.buffList = "buff_battle_cry&&no_such_buff&buff_battle_cry";
    auto buffs = card.GetBuffArgs();
    ASSERT_EQ(buffs.size(), 2u);
    EXPECT_EQ(buffs[0]->buffName, "buff_battle_cry");
    // Both entries are the same object, as a repeated name is looked up again and not copied.
    EXPECT_EQ(buffs[1], buffs[0]);
    card.buffList.clear();
    EXPECT_TRUE(card.GetBuffArgs().empty());
}

}  // namespace
