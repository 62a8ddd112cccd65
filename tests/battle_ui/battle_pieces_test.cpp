// The battle screen's pieces that nothing opens yet, on a screen canvas: the execute gauge, the countdown,
// the clash of two avatars and the formation page.
#include <gtest/gtest.h>

#include "battle_ui/countdown/ui_battle_execute.h"
#include "battle_ui/countdown/ui_battle_ready.h"
#include "battle_ui/formation/ui_battle_grid.h"
#include "battle_ui/gauge/ui_execute.h"
#include "battle_ui/register.h"
#include "core/events/event_manager.h"
#include "core/locale/localization.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scene.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/text.h"
#include "tests/support/harness.h"
#include "tests/support/log_recorder.h"
#include "ui/shell/ui_main.h"
#include "ui/widgets/sliced_bar.h"

namespace {

// Shared ground for the tests below: each one makes its piece from its template under a live
// screen canvas, calls it or sends it an event, then steps time by frames and reads the piece's
// public fields.
class PiecesTest : public testsupport::EngineTest {
protected:
    // The order matters: templates are registered before Make looks one up by address, and the
    // event bus and the English texts are in place before a gauge is initialised or sent an event.
    // The last frame lets the new canvas settle before a piece is put on it.
    void SetUp() override {
        EngineTest::SetUp();
        battle_ui::RegisterTemplates();
        engine::GameObject::Create("Bus").AddComponent<EventManager>();
        engine::RunSync(Localization::Load("en"));
        auto& ui = testsupport::MakeScreenCanvas();
        canvas = &ui.transform();
        testsupport::RunFrames(1);
    }
    template <class T>
    T& Make(const std::string& address) {
        // The piece is parented to the canvas at creation, and the forced canvas update below lays
        // it out at once, so a test can read positions and anchors without running a frame first.
        engine::GameObject* go = engine::Instantiate(address, canvas);
        EXPECT_NE(go, nullptr);
        engine::Canvas::ForceUpdateCanvases();
        return *go->GetComponent<T>();
    }
    // Turns seconds into whole frames at 60 per second. Adding 0.5 before the cut rounds to the
    // nearest frame: 0.55 s gives 33 frames, and 0.17 s gives 10.2, so 10. Checks close to a time
    // limit therefore depend on this rounding.
    static void Seconds(float s) { testsupport::RunFrames(static_cast<int>(s * 60 + 0.5f)); }
    engine::Transform* canvas = nullptr;
};

// ---- the execute gauge

TEST_F(PiecesTest, TheGaugeShowsItsLevelFillAndTopMarkAndPulsesOncePerHalfSecond) {
    UIExecute& gauge = Make<UIExecute>(UIExecute::kTemplateAddress);
    gauge.Init();
    EXPECT_EQ(gauge.picture(), UIExecute::PictureOf(1));
    EXPECT_EQ(gauge.levelText->text(), Localization::Get(UIExecute::kLevelPrefixKey) + "1");
    EXPECT_FLOAT_EQ(gauge.slicedBar->rectBar->anchorMax.x, 0);
    EXPECT_FALSE(gauge.max->activeSelf());
    EXPECT_FALSE(gauge.vfx->activeSelf());
    EXPECT_TRUE(gauge.timeTransform->activeSelf());

    // The arguments live on the stack for the length of the call, and the checks after it run no
    // frame, so the gauge has to take the values over while the event is being triggered.
    auto refresh = [](int level, float exp) {
        BattleLevelArgs args;
        args.level = level;
        args.exp = exp;
        EventManager::TriggerEvent(BattleUIEvents::EVENT_BATTLE_EXECUTE_REFRESH_UI, &args);
    };
    // The same level: text, fill and pulse, no effect.
    refresh(1, 0.3f);
    EXPECT_FLOAT_EQ(gauge.slicedBar->rectBar->anchorMax.x, 0.3f);
    EXPECT_EQ(gauge.effects(), 0);
    EXPECT_EQ(gauge.pulses(), 1);
    // A new level within the pulse: picture, effect, text and fill, but no second pulse.
    Seconds(0.3f);
    // Only 0.3 s of the 0.55 s pulse have passed, so this refresh lands inside it. The level-up
    // effect still plays, as it doesn't depend on the pulse being free.
    refresh(2, 0.6f);
    EXPECT_EQ(gauge.picture(), UIExecute::PictureOf(2));
    EXPECT_EQ(gauge.picture(), "pack_medium");
    EXPECT_EQ(gauge.effects(), 1);
    EXPECT_TRUE(gauge.vfx->activeSelf());
    EXPECT_EQ(gauge.levelText->text(), Localization::Get(UIExecute::kLevelPrefixKey) + "2");
    EXPECT_FLOAT_EQ(gauge.slicedBar->rectBar->anchorMax.x, 0.6f);
    EXPECT_EQ(gauge.pulses(), 1);
    // 0.6 s since the pulse began. The scale has to be back at exactly 1, and the next refresh may
    // pulse again.
    Seconds(0.3f);  // the pulse (0.55 s) is over
    EXPECT_FLOAT_EQ(gauge.main->localScale().x, 1);
    refresh(3, 1);
    EXPECT_EQ(gauge.pulses(), 2);
    EXPECT_TRUE(gauge.max->activeSelf());
    // Falling back keeps the top mark; an unknown level changes no picture and plays no effect.
    refresh(1, 0.1f);
    EXPECT_TRUE(gauge.max->activeSelf());
    EXPECT_EQ(gauge.picture(), UIExecute::PictureOf(1));
    // Taken after the fall back to level 1, so the comparison below covers the unknown level
    // alone. Level 7 is stored as it is, while the picture stays the one of level 1.
    int effects = gauge.effects();
    refresh(7, 0.2f);
    EXPECT_EQ(gauge.level, 7);
    EXPECT_EQ(gauge.effects(), effects);
    EXPECT_EQ(gauge.picture(), UIExecute::PictureOf(1));
    // A fresh Init is what clears the top mark; a lower level alone did not.
    gauge.Init();
    EXPECT_FALSE(gauge.max->activeSelf());
}

TEST_F(PiecesTest, AClosedGaugeSlidesUpAfterASecondThenWaitsInPlaceForTheNextInit) {
    UIExecute& gauge = Make<UIExecute>(UIExecute::kTemplateAddress);
    gauge.Init();
    // Noted before Close, as the slide moves this same transform and has to put it back in the
    // end.
    engine::Vec3 start = gauge.main->position();
    gauge.Close();
    EXPECT_FALSE(gauge.timeTransform->activeSelf());
    Seconds(0.9f);
    EXPECT_FLOAT_EQ(gauge.main->position().y, start.y);
    // 1.4 s after Close: the slide is well under way but the object is still active. It goes
    // inactive by 1.7 s, with its height restored, so that a later Init shows it where it started.
    Seconds(0.5f);
    EXPECT_GT(gauge.main->position().y, start.y + 100);
    EXPECT_TRUE(gauge.gameObject().activeSelf());
    Seconds(0.3f);
    EXPECT_FALSE(gauge.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(gauge.main->position().y, start.y);
}

// ---- the countdown

TEST_F(PiecesTest, TheCountdownShowsThreeTwoOneGoInFourSecondsThenRunsItsActionAndHides) {
    UIBattleReady& ready = Make<UIBattleReady>(UIBattleReady::kTemplateAddress);
    EXPECT_FALSE(ready.gameObject().activeSelf());
    int done = 0;
    // The countdown starts inactive and ShowTower activates it itself. The first digit is already
    // on before a frame has run.
    ready.ShowTower([&] { ++done; });
    EXPECT_TRUE(ready.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(ready.canvasGroup->alpha(), 1);
    EXPECT_TRUE(ready.text3->activeSelf());
    EXPECT_FALSE(ready.text2->activeSelf());
    Seconds(0.55f);  // 3 is in and held
    EXPECT_NEAR(ready.text3->transform().localScale().x, 1, 1e-3f);
    EXPECT_NEAR(ready.text3->GetComponent<engine::CanvasGroup>()->alpha(), 1, 1e-3f);
    Seconds(0.55f);  // 1.1 s: 2 is coming in
    EXPECT_TRUE(ready.text2->activeSelf());
    EXPECT_FALSE(ready.text1->activeSelf());
    Seconds(2.0f);  // 3.1 s: go
    EXPECT_TRUE(ready.go->activeSelf());
    EXPECT_FALSE(ready.ready->activeSelf()) << "the ready card is never shown";
    // The two checks at 3.9 s and 4.1 s enclose the four-second end: the action must not run
    // early, and must have run exactly once.
    Seconds(0.8f);  // 3.9 s
    EXPECT_EQ(done, 0);
    Seconds(0.2f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(ready.gameObject().activeSelf());
    // Without an action it still hides at the end.
    ready.ShowTower({});
    Seconds(4.1f);
    EXPECT_FALSE(ready.gameObject().activeSelf());
    EXPECT_EQ(done, 1);
}

// ---- the clash

TEST_F(PiecesTest, TheWinnersLungeEndsAtTheScreensMiddleAndTheLoserIsKnockedOffMirroredForEachSide) {
    UIBattleExecute& clash = Make<UIBattleExecute>(UIBattleExecute::kTemplateAddress);
    EXPECT_FALSE(clash.gameObject().activeSelf()) << "hidden once made";
    const engine::Vec3 playerPos{200, 900, 0}, enemyPos{880, 900, 0};
    // Both outcomes run on the same object, so the second pass also shows that the first one left
    // nothing behind that upsets a new start.
    for (bool playerWins : {true, false}) {
        SCOPED_TRACE(playerWins);
        int done = 0;
        engine::Sequence seq = clash.ExecuteBattleAnimation(
            playerWins, [&] { ++done; }, playerPos, enemyPos);
        EXPECT_TRUE(seq.IsActive());
        EXPECT_TRUE(clash.gameObject().activeSelf());
        EXPECT_FLOAT_EQ(clash.halfWidth(), 84) << "at a canvas scale of 1";
        EXPECT_EQ(clash.centre(), (engine::Vec2{540, 960}));
        engine::Transform& winner = playerWins ? *clash.player_avatar : *clash.enemy_avatar;
        engine::Transform& loser = playerWins ? *clash.enemy_avatar : *clash.player_avatar;
        // The lunge ends at 0.3 + 0.1 + 0.15 + 0.15 = 0.7 s, so at 0.8 s the winner is at the
        // middle and still enlarged.
        Seconds(0.8f);  // approach 0.3, hold 0.1, wind-up 0.15, lunge 0.15: the loser is being shaken
        EXPECT_NEAR(winner.position().x, 540, 1e-3f);
        EXPECT_NEAR(winner.localScale().x, 1.4f, 1e-3f);
        Seconds(0.45f);  // 1.25 s: knocked off, in the last hold
        // The loser flies away from the winner's side. With the player winning, the enemy ends at
        // 540 + 84 + 200 = 824; with the enemy winning, the player ends at 540 - 284 = 256. The
        // sign of the turn flips too.
        float side = playerWins ? 1.0f : -1.0f;
        EXPECT_NEAR(loser.position().x, 540 + side * (84 + 200), 1e-3f);
        EXPECT_NEAR(loser.position().y, 940, 1e-3f);
        EXPECT_NEAR(loser.rotation(), playerWins ? -180 : 180, 1e-3f);
        EXPECT_EQ(done, 0);
        // 1.6 s in all, just past 1.35 + 0.2 = 1.55 s. By then the callback has run once, the
        // object is hidden and both avatars are back at the positions passed in.
        Seconds(0.35f);  // the clash (1.35 s) and the way back (0.2 s)
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(clash.gameObject().activeSelf());
        EXPECT_NEAR(clash.player_avatar->position().x, playerPos.x, 1e-3f);
        EXPECT_NEAR(clash.enemy_avatar->position().x, enemyPos.x, 1e-3f);
        EXPECT_NEAR(winner.localScale().x, 1, 1e-3f);
    }
}

// ---- the formation page

class BattleGridPageTest : public PiecesTest {
protected:
    // The base set-up has to come first, since Make needs the registered templates and the canvas.
    void SetUp() override {
        PiecesTest::SetUp();
        grid = &Make<UIBattleGrid>(UIMain::PageAddress(UIBattleGrid::kPageName));
    }
    // The level is fixed at 1. Unit and stage are what vary, and together they form the icon's
    // name, as in "bowman_2".
    static std::shared_ptr<BattlePawnData> Pawn(const std::string& unit, int stage) {
        auto pawn = std::make_shared<BattlePawnData>();
        pawn->unitName = unit;
        pawn->stage = stage;
        pawn->lv = 1;
        return pawn;
    }
    // Counts children that carry a card component, so other objects under the same parent don't
    // distort the number.
    int CardCount() const {
        int n = 0;
        for (engine::Transform* c : grid->cardTransform->children())
            if (c->gameObject().GetComponent<UIBattleCard>()) ++n;
        return n;
    }
    UIBattleGrid* grid = nullptr;
};

TEST_F(BattleGridPageTest, AnArmyBecomesCardsOnItsCellsAndASecondInitReplacesThem) {
    EXPECT_EQ(grid->gridTransform->childCount(), 9);
    // The first index is the column and the second the row. Entries left null are empty cells and
    // get no card, as the check of (1, 1) shows.
    BattleArmyGrid army(3, std::vector<std::shared_ptr<BattlePawnData>>(3));
    army[0][0] = Pawn("footman", 1);
    army[2][1] = Pawn("bowman", 2);
    army[1][2] = Pawn("acolyte", 3);
    grid->Init(army);
    EXPECT_EQ(CardCount(), 3);
    ASSERT_TRUE(grid->battleCard[2][1]);
    UIBattleCard& bowman = *grid->battleCard[2][1];
    EXPECT_EQ(bowman.data, army[2][1]);
    EXPECT_EQ(UIBattleCard::IconName(*bowman.data), "bowman_2");
    // Cell i + 3 j: (2, 1) is the sixth cell, the right one of the middle row.
    engine::Vec3 cell = grid->GetGridPos(2, 1);
    EXPECT_EQ(cell, grid->gridTransform->GetChild(5)->position());
    EXPECT_NEAR(bowman.transform().position().x, cell.x, 1e-3f);
    EXPECT_NEAR(bowman.transform().position().y, cell.y, 1e-3f);
    // Columns grow to the right, while rows grow downwards, so a higher second index means a
    // smaller y.
    EXPECT_GT(cell.x, grid->GetGridPos(1, 1).x);
    EXPECT_GT(grid->GetGridPos(2, 0).y, cell.y);
    EXPECT_FALSE(grid->battleCard[1][1]);

    BattleArmyGrid one(1, std::vector<std::shared_ptr<BattlePawnData>>(1, Pawn("footman", 2)));
    grid->Init(one);
    // The cards are counted a frame after the second Init, once the replaced ones have left the
    // parent.
    testsupport::RunFrames(1);
    EXPECT_EQ(CardCount(), 1);
    EXPECT_EQ(grid->battleCard.size(), 1u);

    // An army wider than the page: what has no cell is left out.
    testsupport::LogRecorder log;
    // Four by four with every cell filled. Columns and rows each have to be limited to three:
    // testing i + 3 j < 9 alone would let 11 entries through, and (3, 0) would land on index 3,
    // the cell of (0, 1).
    BattleArmyGrid wide(4, std::vector<std::shared_ptr<BattlePawnData>>(4, Pawn("footman", 1)));
    grid->Init(wide);
    testsupport::RunFrames(1);
    EXPECT_EQ(CardCount(), 9);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "nine cells"));
}

TEST_F(BattleGridPageTest, TheCardsCountDownOneAfterAnotherATenthOfASecondApart) {
    BattleArmyGrid army(3, std::vector<std::shared_ptr<BattlePawnData>>(3));
    army[0][1] = Pawn("footman", 1);
    army[1][0] = Pawn("bowman", 1);
    army[2][2] = Pawn("acolyte", 1);
    grid->Init(army);
    // The count starts from the text shown, so each card is given a known number after Init has
    // made it.
    for (auto* c : {&grid->battleCard[0][1], &grid->battleCard[1][0], &grid->battleCard[2][2]})
        (*c)->cardText->SetText("5");
    grid->battleCard[2][2]->num = 0;  // skips its count-down
    // The copy shares its pawns with the first army. Replacing one entry gives a distinct pointer,
    // which shows whether a card took the new army's pawn.
    auto later = std::make_shared<BattleArmyGrid>(army);
    (*later)[1][0] = Pawn("bowman", 2);
    engine::Task<> reduce = grid->Reduce(later);
    // The turn goes column by column: (0, 1) comes before (1, 0), although its cell index 3 is
    // higher than 1.
    Seconds(0.15f);  // the first card (0, 1) is counting, the second waits its turn
    EXPECT_NE(grid->battleCard[0][1]->cardText->text(), "5");
    EXPECT_FLOAT_EQ(grid->battleCard[0][1]->cardText->transform().localScale().x, 1.5f);
    EXPECT_EQ(grid->battleCard[1][0]->cardText->text(), "5");
    EXPECT_FALSE(reduce.IsCompleted());
    Seconds(0.17f);  // three waits of 100 ms
    EXPECT_TRUE(reduce.IsCompleted());
    EXPECT_EQ(grid->battleCard[1][0]->data, (*later)[1][0]) << "each card takes the army's pawn";
    Seconds(0.6f);
    EXPECT_EQ(grid->battleCard[0][1]->cardText->text(), "0");
    EXPECT_EQ(grid->battleCard[1][0]->cardText->text(), "0");
    EXPECT_FLOAT_EQ(grid->battleCard[1][0]->cardText->transform().localScale().x, 1);
    // The card whose num is 0 keeps its text, although it was part of the same round.
    EXPECT_EQ(grid->battleCard[2][2]->cardText->text(), "5");

    // A text that is no whole number is not counted; without an army the cards keep no pawn.
    testsupport::LogRecorder log;
    grid->battleCard[0][1]->cardText->SetText("x");
    // A null army is accepted: the cards stay but lose their pawns, and a text that can't be read
    // as a number is left alone with a warning.
    grid->DoReduce(nullptr);
    Seconds(1);
    EXPECT_EQ(grid->battleCard[0][1]->cardText->text(), "x");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "not a whole number"));
    EXPECT_FALSE(grid->battleCard[1][0]->data);
}

TEST_F(BattleGridPageTest, ClosingBringsTheOverlayInAndInitHidesItAgain) {
    EXPECT_FALSE(grid->closeTransform->gameObject().activeSelf());
    grid->Close();
    auto* group = grid->closeTransform->gameObject().GetComponent<engine::CanvasGroup>();
    EXPECT_TRUE(grid->closeTransform->gameObject().activeSelf());
    // Read before a frame has run: Close sets the enlarged, transparent start values at once, and
    // the tween then brings both to 1 within 0.25 s.
    EXPECT_FLOAT_EQ(grid->closeTransform->localScale().x, 1.2f);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(grid->closeTransform->localScale().x, 1);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    // An empty army is enough to reset the page, so the overlay goes away even when there are no
    // cards to build.
    grid->Init({});
    EXPECT_FALSE(grid->closeTransform->gameObject().activeSelf());
}

}  // namespace
