// The drag of a card from the hand onto the field: the boundary both ways, releases with and without pawns
// under the indicator, stale and second fingers, and cards that go away while they are dragged.
#include "battle_ui/input/battle_input_control.h"

#include <gtest/gtest.h>

#include <random>

#include "battle/context/battle_context.h"
#include "battle/movers/unit_move_velocity.h"
#include "battle/units/outline_effect.h"
#include "core/data/game_data.h"
#include "engine/tween/tween.h"
#include "tests/battle_ui/battle_ui_fixture.h"
#include "tests/support/log_recorder.h"

namespace {

using battleuitest::BattleUITest;

class DragTest : public BattleUITest {
protected:
    void SetUp() override {
        BattleUITest::SetUp();
        Hand({"card_copy_common", "card_rank_up_common"});
        CardPhase();
        ASSERT_TRUE(testsupport::RunUntil([&] { return input->skillIndicatorTemplate != nullptr; }, 30,
                                          "the indicator template"));
        testsupport::RunFrames(40);  // the card phase's layout of the hand ends
    }
    /// A finger point over the field far from every pawn.
    engine::Vec2 EmptyGround() const { return {900, 1500}; }
};

TEST_F(DragTest, TheBoundaryTurnsTheFollowerIntoTheIndicatorAndBackAndOnlyAnUpwardCrossingRelaysTheHand) {
    EXPECT_FLOAT_EQ(input->cardUIBoundaryY, UIBattleSelect::kHandHeight);  // the marker's top edge
    std::vector<CardUI*> views = HandViews();
    ASSERT_EQ(views.size(), 2u);
    CardUI* dragged = views[0];
    CardUI* other = views[1];
    engine::Vec2 from = CentreOf(*dragged);
    const float boundary = input->cardUIBoundaryY;

    Down(from);
    EXPECT_EQ(input->currentDragState, DragState::UICard);
    EXPECT_EQ(FollowerCount(), 1);
    EXPECT_FALSE(dragged->gameObject().activeSelf());  // hidden in the hand while dragged
    EXPECT_FLOAT_EQ(input->dragFollower->transform().localScale().x, BattleInputControl::kFollowerScale);

    Move({from.x, boundary});  // exactly on the boundary: nothing changes
    EXPECT_EQ(input->currentDragState, DragState::UICard);
    EXPECT_FALSE(engine::Tween::IsTweening(&other->transform()));

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Move({from.x, boundary + 200});
        EXPECT_EQ(input->currentDragState, DragState::WorldSkill);
        EXPECT_EQ(FollowerCount(), 0);
        ASSERT_NE(Indicator(), nullptr);
        EXPECT_TRUE(engine::Tween::IsTweening(&other->transform()));  // the hand closes the gap
        // The indicator sits 1.5 world units above the finger.
        engine::Vec3 fingerWorld = engine::Camera::main()->ScreenToWorldPoint({from.x, boundary + 200, 0});
        EXPECT_NEAR(input->GetCenter().y, fingerWorld.y + 1.5f, 1e-3f);
        testsupport::RunFrames(30);  // the re-layout ends
        EXPECT_NEAR(CentreOf(*other).x, 540, 0.5f);

        Move({from.x, boundary - 60});
        EXPECT_EQ(input->currentDragState, DragState::BackToUI);
        EXPECT_EQ(Indicator(), nullptr);
        EXPECT_EQ(FollowerCount(), 1);                                 // a new follower at every downward crossing
        EXPECT_FALSE(engine::Tween::IsTweening(&other->transform()));  // and no re-layout
    }

    Up({from.x, boundary - 60});  // released over the hand: the card comes back
    testsupport::RunFrames(30);
    EXPECT_EQ(input->currentDragState, DragState::None);
    EXPECT_TRUE(dragged->gameObject().activeSelf());
    EXPECT_EQ(FollowerCount(), 0);
    EXPECT_EQ(battle().cardList->size(), 2u);
    EXPECT_EQ(HandViews().size(), 2u);
}

TEST_F(DragTest, AReleaseOnTheFieldPlaysTheCardOnThePawnsUnderItOrSendsItBack) {
    PawnUnit* a = Own("footman", {0, -2, 0});
    PawnUnit* b = Own("footman", {0.3f, -2, 0});
    testsupport::RunFrames(3);
    const int before = OwnCount();

    // The rank-up card needs pawns: over empty ground it goes back to the hand, nothing is played.
    std::vector<CardUI*> views = HandViews();
    CardUI* rankUp = views[1];
    engine::Vec2 from = CentreOf(*rankUp);
    Down(from);
    MoveAndRest(EmptyGround());
    EXPECT_FALSE(Indicator()->IsValidPlacement());
    Up(EmptyGround());
    testsupport::RunFrames(30);
    EXPECT_EQ(battle().cardList->size(), 2u);
    EXPECT_TRUE(rankUp->gameObject().activeSelf());
    EXPECT_EQ(Indicator(), nullptr);
    EXPECT_NEAR(CentreOf(*rankUp).x, 540 + 0.15f * 1080, 0.5f);  // back at its own slot

    // Over the two pawns it is played on both.
    Down(CentreOf(*rankUp));
    MoveAndRest(FingerFor({0.15f, -2, 0}));
    ASSERT_NE(Indicator(), nullptr);
    EXPECT_EQ(Indicator()->LivePawns().size(), 2u);
    EXPECT_TRUE(a->outlineEffect->isHighlight);  // a card with `sign` keeps them highlighted
    // Moved off them while the drag goes on, they go dark; back over them, they light again.
    MoveAndRest(EmptyGround());
    EXPECT_FALSE(a->outlineEffect->isHighlight);
    for (auto& ref : a->outlineEffect->outlineObjects) EXPECT_FALSE(ref->activeSelf());
    MoveAndRest(FingerFor({0.15f, -2, 0}));
    EXPECT_TRUE(a->outlineEffect->isHighlight);
    ASSERT_FALSE(a->outlineEffect->outlineObjects.empty());
    for (auto& ref : a->outlineEffect->outlineObjects) EXPECT_TRUE(ref->activeSelf());
    Up(FingerFor({0.15f, -2, 0}));
    testsupport::RunFrames(5);
    EXPECT_EQ(battle().cardList->size(), 1u);
    EXPECT_EQ(OwnCount(), before);
    int stageTwo = 0;
    for (auto& ref : field().MyUnits)
        if (PawnUnit* p = ref.get(); p && p->data && p->data->stage == 2) ++stageTwo;
    EXPECT_EQ(stageTwo, 2);
    for (auto& ref : field().MyUnits)
        if (PawnUnit* p = ref.get(); p && p->outlineEffect) { EXPECT_FALSE(p->outlineEffect->isHighlight); }
    (void)b;

    // The copy card needs nobody: on empty ground it is played with nobody to copy.
    DragFirstCardTo(EmptyGround());
    EXPECT_TRUE(battle().cardList->empty());
    EXPECT_EQ(OwnCount(), before);
}

TEST_F(DragTest, APawnPressedAgainstAnyWallIsWithinReachOfTheSmallestCardThatNeedsPawns) {
    // The room's walls, and pawns walked into them until they rest there.
    BattleContext::UpdateBattleData(BattleDataUpdateType::RoomType,
                                    BattleRoomData(BattleRoomType::Monster, DoorType::Top));
    BuildRoom(BattleRoomType::Monster);
    std::string smallest;
    float radius = 1e9f;
    for (const auto& [name, row] : GameData::AllCard())
        if (row->sign && row->effectRadius < radius) radius = row->effectRadius, smallest = name;
    ASSERT_FALSE(smallest.empty());
    SCOPED_TRACE(smallest);
    const std::pair<engine::Vec3, engine::Vec3> walls[] = {
        {{0, -4.8f, 0}, {0, -1, 0}},   {{-2.6f, -4.8f, 0}, {-1, -1, 0}}, {{2.6f, -4.8f, 0}, {1, -1, 0}},
        {{-2.6f, 0, 0}, {-1, 0, 0}},   {{2.6f, 2, 0}, {1, 0, 0}},        {{0, 4.8f, 0}, {0, 1, 0}},
        {{2.6f, 4.8f, 0}, {1, 1, 0}},
    };
    for (const auto& [from, toward] : walls) {
        PawnUnit* pawn = Own("footman", from);
        ASSERT_NE(pawn, nullptr);
        pawn->moveVelocity->SetVelocity(toward);
        pawn->moveVelocity->moveSpeed = 2;
        testsupport::RunFrames(60);
        pawn->moveVelocity->moveSpeed = 0;
        testsupport::RunFrames(5);
        engine::Vec3 at = pawn->transform().position();
        Hand({smallest});
        // The lowest the finger may go is just above the hand.
        engine::Vec2 finger = FingerFor(at);
        finger.y = std::max(finger.y, input->cardUIBoundaryY + 2);
        Down(CentreOf(*HandViews().front()));
        MoveAndRest(finger);
        ASSERT_NE(Indicator(), nullptr);
        std::vector<PawnUnit*> reached = Indicator()->LivePawns();
        EXPECT_NE(std::find(reached.begin(), reached.end(), pawn), reached.end())
            << "the pawn at (" << at.x << ", " << at.y << ") is out of reach";
        // Back over the hand: the card stays for the next pawn.
        Move({finger.x, 100});
        Up({finger.x, 100});
        testsupport::RunFrames(3);
        field().OnClear();
        testsupport::RunFrames(1);
    }
}

TEST_F(DragTest, AFingerThatEndedWithoutAnUpIsFoundAtTheNextPressWhichStartsCleanly) {
    testsupport::LogRecorder log;
    std::vector<CardUI*> views = HandViews();
    Down(CentreOf(*views[0]));
    Move({CentreOf(*views[0]).x, 900});
    ASSERT_EQ(input->currentDragState, DragState::WorldSkill);
    engine::Input::InjectFingerCancel(0);  // focus lost while held: no up event
    testsupport::RunFrames(2);

    // The same finger slot goes down again on the other card: the old drag is abandoned first.
    Down(CentreOf(*views[1]));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "stale"));
    EXPECT_TRUE(views[0]->gameObject().activeSelf());
    EXPECT_FALSE(views[1]->gameObject().activeSelf());
    EXPECT_EQ(input->currentDragState, DragState::UICard);
    EXPECT_EQ(input->cardData, views[1]->cardData->cardData);
    EXPECT_EQ(Indicator(), nullptr);
    EXPECT_EQ(FollowerCount(), 1);

    // ... and plays its own card.
    MoveAndRest(EmptyGround());
    Up(EmptyGround());
    testsupport::RunFrames(30);
    ASSERT_EQ(battle().cardList->size(), 2u);  // the rank-up card went back (nobody under it)
    EXPECT_EQ(HandViews().size(), 2u);
    EXPECT_EQ(input->currentDragState, DragState::None);
}

TEST_F(DragTest, ASecondFingerIsIgnoredFromItsPressToItsLift) {
    std::vector<CardUI*> views = HandViews();
    Down(CentreOf(*views[0]), 0);
    Down(CentreOf(*views[1]), 1);
    EXPECT_TRUE(views[1]->gameObject().activeSelf());
    EXPECT_EQ(input->activeFinger, &engine::Fingers::Get(0));
    Move({200, 1200}, 1);
    EXPECT_EQ(input->currentDragState, DragState::UICard);
    Up({200, 1200}, 1);
    EXPECT_EQ(input->currentDragState, DragState::UICard);  // the first finger's drag goes on
    EXPECT_TRUE(input->isFollowing);

    MoveAndRest(EmptyGround(), 0);
    EXPECT_EQ(input->currentDragState, DragState::WorldSkill);
    Up(EmptyGround(), 0);
    testsupport::RunFrames(3);
    EXPECT_EQ(battle().cardList->size(), 1u);  // the copy card was played
    EXPECT_EQ(FollowerCount(), 0);
}

TEST_F(DragTest, ACardWhoseViewGoesAwayDuringTheDragEndsItWithoutALeftover) {
    // The battle empties the hand while a card is over the field: the rebuilt hand abandons the drag.
    std::vector<CardUI*> views = HandViews();
    Down(CentreOf(*views[0]));
    MoveAndRest(EmptyGround());
    ASSERT_NE(Indicator(), nullptr);
    battle().CloseCard();
    testsupport::RunFrames(10);
    EXPECT_EQ(input->currentDragState, DragState::None);
    EXPECT_EQ(Indicator(), nullptr);
    Move({500, 1000});
    Up({500, 1000});
    EXPECT_TRUE(HandViews().empty());
    EXPECT_EQ(FollowerCount(), 0);

    // The card phase ends during a drag: the drag ends with it and the card shows in the hand again.
    Hand({"card_copy_common"});
    CardPhase();
    testsupport::RunFrames(3);
    CardUI* view = HandViews().at(0);
    Down(CentreOf(*view));
    Move({CentreOf(*view).x, 200});
    ASSERT_EQ(FollowerCount(), 1);
    battle().OnSelectDoor();
    testsupport::RunFrames(1);
    EXPECT_FALSE(input->handlersHooked());
    EXPECT_EQ(FollowerCount(), 0);
    EXPECT_TRUE(view->gameObject().activeSelf());
    Up({CentreOf(*view).x, 200});
    EXPECT_EQ(battle().cardList->size(), 1u);
}

// The drag input switched off in the middle of a drag, in each of its states: the follower or the indicator
// goes, the card shows in the hand again and nothing is played; the lift that follows does nothing.
TEST_F(DragTest, SwitchedOffMidDragTheCardIsBackInTheHandWithNothingLeftOver) {
    PawnUnit* pawn = Own("footman", {0, -2, 0});
    testsupport::RunFrames(3);
    const float boundary = input->cardUIBoundaryY;
    struct Case {
        DragState state;
        std::vector<float> heightsAboveBoundary;  // where the finger goes after the press
    } cases[] = {
        {DragState::UICard, {-40}},
        {DragState::WorldSkill, {200}},
        {DragState::BackToUI, {200, -60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        CardUI* view = HandViews().at(1);  // the rank-up card: it lights the pawns under it
        engine::Vec2 from = CentreOf(*view);
        Down(from);
        for (float dy : c.heightsAboveBoundary) {
            if (dy > 0)
                MoveAndRest(FingerFor({0, -2, 0}));
            else
                Move({from.x, boundary + dy});
        }
        ASSERT_EQ(input->currentDragState, c.state);
        ASSERT_FALSE(view->gameObject().activeSelf());
        if (c.state == DragState::WorldSkill) ASSERT_TRUE(pawn->outlineEffect->isHighlight);

        input->OnDisableControl();
        testsupport::RunFrames(2);
        EXPECT_EQ(input->currentDragState, DragState::None);
        EXPECT_EQ(FollowerCount(), 0);
        EXPECT_EQ(input->skillIndicator.get(), nullptr);
        EXPECT_TRUE(view->gameObject().activeSelf());
        EXPECT_FALSE(pawn->outlineEffect->isHighlight);
        Up(FingerFor({0, -2, 0}));
        testsupport::RunFrames(30);
        EXPECT_EQ(battle().cardList->size(), 2u) << "nothing played";
        EXPECT_EQ(HandViews().size(), 2u);
        EXPECT_EQ(pawn->data->stage, 1);
        input->OnEnableControl();
        testsupport::RunFrames(3);
    }
}

// Without the indicator's template the card over the field has nothing to show: released there it goes back
// to the hand instead of staying hidden, and is not played.
TEST_F(DragTest, WithoutTheIndicatorTemplateAReleaseOverTheFieldPutsTheCardBack) {
    input->skillIndicatorTemplate = nullptr;
    CardUI* view = HandViews().at(0);
    Down(CentreOf(*view));
    MoveAndRest(EmptyGround());
    ASSERT_EQ(input->currentDragState, DragState::WorldSkill);
    EXPECT_EQ(input->skillIndicator.get(), nullptr);
    EXPECT_EQ(FollowerCount(), 0);
    Up(EmptyGround());
    testsupport::RunFrames(30);
    EXPECT_EQ(input->currentDragState, DragState::None);
    EXPECT_TRUE(view->gameObject().activeSelf());
    EXPECT_EQ(battle().cardList->size(), 2u);
    EXPECT_EQ(HandViews().size(), 2u);
    EXPECT_NEAR(CentreOf(*view).x, 540 - 0.15f * 1080, 0.5f) << "back at its own slot";
}

TEST_F(DragTest, WithoutAMarkerTheBoundaryIsAFifthOfTheScreenAndWithoutTheFingerFacilityNothingStarts) {
    engine::Object::Destroy(main->inputTag->gameObject());
    testsupport::RunFrames(1);
    input->OnEnableControl();
    testsupport::RunFrames(3);
    EXPECT_FLOAT_EQ(input->cardUIBoundaryY, 0.2f * 1920);

    input->OnDisableControl();
    engine::Fingers::Disable();
    input->OnEnableControl();
    testsupport::RunFrames(3);
    EXPECT_FALSE(input->handlersHooked());
    EXPECT_TRUE(input->inputAction->enabled());
}


TEST_F(DragTest, TwoRebuildsOfTheHandCloseTogetherBuildItOnce) {
    bar->Refresh(battle().cardList);
    testsupport::RunFrames(2);
    bar->Refresh(battle().cardList);
    testsupport::RunFrames(30);
    EXPECT_EQ(HandViews().size(), battle().cardList->size());
}

// Presses, drags and releases anywhere, of any length, some while the hand is rebuilt: at rest afterwards
// nothing is left on the field or in the follower layer and every card of the hand has its view.
TEST_F(DragTest, RandomDragsLeaveTheHandWholeAndNothingBehind) {
    for (int seed = 0; seed < 25; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(static_cast<unsigned>(seed));
        auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        if (OwnCount() < 3) for (int i = 0; i < 3; ++i) Own("footman", {uni(-1, 1), uni(-3, 0), 0});
        Hand({"card_add_pawn_common", "card_copy_common", "card_add_pawn_common", "card_rank_up_common"}, 0, "bowman");
        CardPhase();
        testsupport::RunFrames(40);
        for (int drag = 0; drag < 6 && !HandViews().empty(); ++drag) {
            SCOPED_TRACE(drag);
            std::vector<CardUI*> views = HandViews();
            engine::Vec2 from = pick(4) ? CentreOf(*views[static_cast<size_t>(pick(static_cast<int>(views.size())))])
                                        : engine::Vec2{uni(0, 1080), uni(0, 1920)};
            Down(from);
            testsupport::RunFrames(pick(20));
            engine::Vec2 to{uni(100, 1000), uni(100, 1800)};
            int steps = pick(20);
            for (int i = 1; i <= steps; ++i) {
                Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
                testsupport::RunFrames(pick(3));
                if (pick(40) == 0) bar->Refresh(battle().cardList);
            }
            testsupport::RunFrames(pick(30));
            Up(steps ? to : from);
            testsupport::RunFrames(pick(3) == 0 ? 1 : 60);
            if (battle().GetState() != BattleState::Select) break;
            testsupport::RunFrames(60);
            EXPECT_EQ(Indicator(), nullptr);
            EXPECT_EQ(FollowerCount(), 0);
            EXPECT_EQ(HandViews().size(), battle().cardList->size());
            EXPECT_EQ(input->currentDragState, DragState::None);
            if (::testing::Test::HasFailure()) return;
        }
    }
}

}  // namespace
