// The tournament page in the game after its start-up: the first stage's search and drop, the falls and
// markers of later stages, the run-once continuation, grids of the wrong size, the close, the developer
// key S in debug mode through every stage and past the final, and the tutorial duel page.
#include <gtest/gtest.h>

#include <algorithm>

#include "competition/match/fixed_bracket_rule.h"
#include "competition/match/match_system.h"
#include "competition/match/match_view_duel.h"
#include "competition/match/match_view_find.h"
#include "competition/match/match_view_grid.h"
#include "competition/match/match_view_player_slot.h"
#include "competition/match/match_view_slot.h"
#include "engine/ui/image.h"
#include "competition/match/ui_match.h"
#include "competition/match/ui_tut_dule.h"
#include "core/flow/game.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/time/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "tests/startup/game_scene_fixture.h"
#include "tests/support/log_recorder.h"
#include "ui/shell/ui_main.h"

namespace {

// The lookup includes inactive objects, so a page that has been closed and parked is still found.
// A result that is not null therefore says nothing about the page being open; Shown answers that.
template <class T>
T* Find() {
    return engine::World::Get().FindObjectOfType<T>(/*includeInactive=*/true);
}

// StartGame must run first in a test, as it loads the scene and fills match. The slot helpers go
// through Page() without a null check, so they also need a tournament page that already exists in
// the scene.
class MatchPagesTest : public gametest::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // A fixed seed, set before a test draws its tournament, lets the same field and results
        // come up from run to run.
        engine::Random::InitState(21);
    }
    // ASSERT_ macros return from the function they stand in, which is why this helper is void and
    // match is fetched only once start-up has been seen to end.
    void StartGame(bool debug = false) {
        LoadScene();
        if (debug) Game::Instance()->isDebugMode = true;  // before the input controller's Init reads it
        // The recorder goes in after the scene is loaded and before the first frames are run. An
        // event raised before that would not be counted, and the wait below would use up its 600
        // frames.
        auto& closed = Record<LoadingProgressArgs>(LoadingEvents::EVENT_LOADING_CLOSE_UI);
        engine::Ref<gametest::Recorder<LoadingProgressArgs>> ref = &closed;
        ASSERT_TRUE(testsupport::RunUntil([&] { return ref && ref->count > 0; }, 600, "start-up done"));
        testsupport::RunFrames(30);
        match = MatchSystem::Instance();
        ASSERT_NE(match, nullptr);
    }
    // Null counts as not shown. The test is on the whole hierarchy, so a page under an inactive
    // parent counts as closed even if its own flag is still on.
    static bool Shown(engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
    UIMatch* Page() const { return Find<UIMatch>(); }
    bool PageOpen() const { return Shown(Page()); }
    /// Opens the page on stage `stage` of a fixed-rule tournament of 32 (no search before stage 2).
    UIMatch* ShowStage(int stage) {
        match->Initialize(MatchConfig{}, std::make_shared<FixedBracketRule>());
        // Stages are decided here without the page, which then opens once on the result. Stage 3
        // takes two advances, so the page starts with 16 entrants out from the first and 8 from
        // the second; stage 1 takes none.
        for (int s = 1; s < stage; ++s) match->AdvanceRound();
        match->OnOpenUI();
        EXPECT_TRUE(testsupport::RunUntil([&] { return PageOpen(); }, 120, "tournament page open"));
        return Page();
    }
    // Takes a plain function pointer, so the static predicates below fit but a lambda with
    // captures does not. An index without a slot is skipped, so a total of 32 also proves that the
    // whole grid exists.
    int Slots(bool (*marked)(MatchViewGrid&)) const {
        int n = 0;
        for (int i = 0; i < 32; ++i)
            if (MatchViewGrid* slot = Page()->GridSlot(i); slot && marked(*slot)) ++n;
        return n;
    }
    static bool IsOut(MatchViewGrid& s) { return s.obj_out->activeSelf(); }
    static bool IsAdvancing(MatchViewGrid& s) { return s.obj_advance->activeSelf(); }
    static bool AvatarShown(MatchViewGrid& s) { return s.playerSlot->gameObject().activeSelf(); }
    // Height and scale must both be back at the slot's rest values. The tolerances are there
    // because an animated float need not land on the exact number.
    static bool AvatarAtRest(MatchViewGrid& s) {
        return std::abs(s.playerSlot->img_avatar->transform().localPosition().y - s.restPosition().y) < 0.01f &&
               std::abs(s.playerSlot->img_avatar->transform().localScale().x - s.restScale().x) < 1e-3f;
    }
    /// Runs frames until the page has played its stage and closed; the most falling cards seen at once.
    int PlayStageToItsClose(int maxFrames = 60 * 14) {
        int falling = 0;
        EXPECT_TRUE(testsupport::RunUntil(
            [&] {
                if (Page()) falling = std::max(falling, Page()->FallingCards());
                return !PageOpen();
            },
            maxFrames, "the stage played and the page closed"));
        return falling;
    }

    MatchSystem* match = nullptr;
};

TEST_F(MatchPagesTest, TheFirstStageSearchesThenDropsEveryAvatarAndCallsTheDuelJustAfterTheLastDrop) {
    StartGame();
    // Negative means the duel has not been heard yet, and the wait further down relies on that.
    double duelAt = -1;
    int atRestForTheDuel = -1;
    // Heard before the page hears it (and starts the duelling slots' pulse).
    Record<MatchRefreshArgs>(MatchEvents::EVENT_MATCH_ON_DUEL, [&](MatchRefreshArgs*) {
        duelAt = engine::Time::unscaledTimeAsDouble();
        atRestForTheDuel = Slots(&AvatarAtRest);
    });
    match->OnMatch();
    ASSERT_TRUE(testsupport::RunUntil([&] { return PageOpen(); }, 120, "page open"));
    UIMatch* page = Page();
    ASSERT_TRUE(testsupport::RunUntil([&] { return Shown(page->matchViewFind.get()); }, 10, "search shown"));
    // The grid is kept transparent while the search is in front of it; the same group is checked
    // for full opacity once the search is gone.
    EXPECT_FLOAT_EQ(page->mainCanvasGroup->alpha(), 0);
    EXPECT_NE(page->matchViewFind->text_count->text(), "");

    const double searchStart = engine::Time::unscaledTimeAsDouble();
    ASSERT_TRUE(testsupport::RunUntil([&] { return !Shown(page->matchViewFind.get()); }, 60 * 4, "search done"));
    const double dropStart = engine::Time::unscaledTimeAsDouble();
    // Only an upper bound: 3.15 seconds or less passes. The wait before it allows 240 frames,
    // about four seconds at sixty frames a second, so a search that is slightly late fails here
    // with its measured time instead of as a timeout.
    EXPECT_LE(dropStart - searchStart, 2 + 1.1 + 0.05);
    EXPECT_FLOAT_EQ(page->mainCanvasGroup->alpha(), 1);
    testsupport::RunFrames(2);
    EXPECT_EQ(Slots(&AvatarShown), 32);
    // Two frames into the drop the avatars are visible but none has landed. One that had skipped
    // its drop and appeared in place would be counted here.
    EXPECT_EQ(Slots(&AvatarAtRest), 0) << "all 32 drop together";
    ASSERT_TRUE(testsupport::RunUntil([&] { return duelAt >= 0; }, 120, "duel"));
    EXPECT_EQ(atRestForTheDuel, 32);
    EXPECT_EQ(page->txt_title->text(), "32 players left");
    // The drop (0.3 s, after one frame) and then 100 ms.
    EXPECT_NEAR(duelAt - dropStart, 0.3 + 0.1, 0.06);
    EXPECT_EQ(Slots(&IsOut), 0);
    EXPECT_EQ(page->continuationRuns(), 1);

    // The duel view plays and the tournament closes the page, which is parked at scale 1 and full opacity.
    PlayStageToItsClose();
    EXPECT_EQ(page->transform().parent(), UIMain::Instance()->groupInactive.get());
    EXPECT_FLOAT_EQ(page->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(page->pageCanvasGroup->alpha(), 1);
}

TEST_F(MatchPagesTest, TheSecondStageDropsItsSixteenLosersAndMarksTheOtherSixteenAsAdvancing) {
    StartGame();
    int refreshes = 0;
    // Must be recorded before ShowStage, which opens the page and may already bring the refresh.
    Record<MatchRefreshArgs>(MatchEvents::EVENT_MATCH_REFRESH_UI, [&](MatchRefreshArgs*) { ++refreshes; });
    UIMatch* page = ShowStage(2);
    ASSERT_TRUE(testsupport::RunUntil([&] { return refreshes > 0; }, 30, "refresh"));
    testsupport::RunFrames(1);
    EXPECT_FALSE(Shown(page->matchViewFind.get())) << "no search after the first stage";
    const int userIndex = match->BuildRefreshArgs().player.index;
    MatchViewGrid* user = page->GridSlot(userIndex);
    EXPECT_FALSE(user->obj_battle->activeSelf()) << "the user's slot enters without delay";
    const int falling = PlayStageToItsClose();
    // A peak of 16 shows that the losers' cards overlap in the air, not merely that sixteen fell
    // one after another.
    EXPECT_EQ(falling, 16);
    EXPECT_EQ(Slots(&IsOut), 16);
    // Together with the sixteen marked out this covers the 32 slots, so none is left without a
    // marker at the close.
    EXPECT_EQ(Slots(&IsAdvancing), 16);
    EXPECT_TRUE(user->obj_advance->activeSelf());
    EXPECT_EQ(page->txt_title->text(), "16 players left");
    EXPECT_EQ(page->FallingCards(), 0) << "every falling card is destroyed at the bottom";
}

TEST_F(MatchPagesTest, TheThirdStageShowsTheFirstLosersOutFromTheStartAndDropsOnlyTheEightNewOnes) {
    StartGame();
    UIMatch* page = ShowStage(3);
    testsupport::RunFrames(2);
    const MatchRefreshArgs args = match->BuildRefreshArgs();
    ASSERT_EQ(args.listLastOut.size(), 16u);
    // These slots are checked two frames after the page opens, before a new card could have
    // finished its fall: marker on, avatar hidden, no battle sign.
    for (int index : args.listLastOut) {
        MatchViewGrid* slot = page->GridSlot(index);
        EXPECT_TRUE(slot->obj_out->activeSelf()) << index;
        EXPECT_FALSE(slot->playerSlot->gameObject().activeSelf()) << index;
        EXPECT_FALSE(slot->obj_battle->activeSelf()) << index;
    }
    // If the sixteen earlier losers were dropped again, the peak could reach 24 instead of 8. The
    // out markers do add up, 16 + 8 = 24, which leaves the 8 players of the title.
    EXPECT_EQ(PlayStageToItsClose(), 8);
    EXPECT_EQ(Slots(&IsOut), 24);
    EXPECT_EQ(page->txt_title->text(), "8 players left");
}

TEST_F(MatchPagesTest, TheContinuationRunsOnceHoweverOftenSlotsReportAndGridsOfAnotherSizeStillGoOn) {
    StartGame();
    UIMatch* page = ShowStage(2);
    PlayStageToItsClose();
    // Opened through the page manager and not through match, because the refreshes that follow are
    // handed to the page by the test with callbacks of its own.
    UIMain::Instance()->OpenUI(MatchSystem::kPageName, UIPageType::Overlay).Forget();
    testsupport::RunFrames(2);

    // One counter runs through the four scenes below, each waiting for the next number. A scene
    // that called back twice would end a later wait too early, hence the exact checks after 60
    // idle frames.
    int calls = 0;
    MatchRefreshArgs args = match->BuildRefreshArgs();
    args.callback = [&] { ++calls; };
    page->OnRefresh(args);
    ASSERT_TRUE(testsupport::RunUntil([&] { return calls > 0; }, 60 * 4, "continuation"));
    for (int i = 0; i < 32; ++i) page->OnSlotLoaded(i);  // every slot reports once more
    testsupport::RunFrames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(page->continuationRuns(), 1);

    // Eight entrants on a grid of 32: the rest of the grid is hidden and the scene goes on.
    MatchRefreshArgs small = args;
    // Only the grid list shrinks. The other lists are copied whole and can still name entrants
    // past the eighth, which the page has to cope with. The callback is replaced as well, since
    // the copy brought the first scene's along.
    small.listGrid.resize(8);
    small.callback = [&] { ++calls; };
    page->OnRefresh(small);
    ASSERT_TRUE(testsupport::RunUntil([&] { return calls > 1; }, 60 * 4, "continuation of 8"));
    // Children 7 and 8 are the two sides of the limit: the last slot in use and the first one
    // hidden.
    EXPECT_TRUE(page->tran_gridContainer->GetChild(7)->gameObject().activeSelf());
    EXPECT_FALSE(page->tran_gridContainer->GetChild(8)->gameObject().activeSelf());

    // Forty entrants: the eight without a slot are left out, with a warning, and the scene goes on.
    testsupport::LogRecorder log;
    MatchRefreshArgs large = args;
    for (int i = 32; i < 40; ++i) {
        // The extras are copies of the first entry with indices 32 to 39, one past the last slot
        // and on, which makes 40 entrants for 32 slots.
        MatchGridSlotData extra = args.listGrid[0];
        extra.index = i;
        large.listGrid.push_back(extra);
    }
    large.callback = [&] { ++calls; };
    page->OnRefresh(large);
    ASSERT_TRUE(testsupport::RunUntil([&] { return calls > 2; }, 60 * 4, "continuation of 40"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "32 grid slots for 40 entrants"));
    // The last slot was hidden by the refresh of eight, so this also shows that a larger field
    // brings hidden slots back.
    EXPECT_TRUE(page->tran_gridContainer->GetChild(31)->gameObject().activeSelf());
    testsupport::RunFrames(60);
    EXPECT_EQ(calls, 3);

    // A duel against an entrant the grid has no slot for: the card grows where it rests, the duel plays.
    MatchRefreshArgs duel;
    duel.player = args.player;
    duel.opponent = args.player;
    duel.opponent.index = 39;
    duel.callback = [&] { ++calls; };
    EventManager::TriggerEvent(MatchEvents::EVENT_MATCH_ON_DUEL, &duel);
    ASSERT_TRUE(testsupport::RunUntil([&] { return calls > 3; }, 60 * 6, "duel of an entrant without a slot"));
    // The callback given here only counts. The tournament's own would raise the close event, so
    // without it the page stays open with the duel on it.
    EXPECT_TRUE(Shown(page->duel.get()));
}

TEST_F(MatchPagesTest, ANewStageWhileOneIsPlayingTakesOverAndOnlyItsOwnSceneCallsBack) {
    StartGame();
    int duels = 0;
    Record<MatchRefreshArgs>(MatchEvents::EVENT_MATCH_ON_DUEL, [&](MatchRefreshArgs*) { ++duels; });
    match->OnMatch();
    ASSERT_TRUE(testsupport::RunUntil([&] { return PageOpen(); }, 120, "page open"));
    testsupport::RunFrames(30);  // the search is counting
    // Moves to stage 2 while the page is still searching for stage 1. Had the abandoned scene
    // still reached its continuation, the duel count below would be 2.
    match->ProceedToNextRound();
    const int falling = PlayStageToItsClose();
    EXPECT_EQ(duels, 1) << "the first stage's search never called back";
    EXPECT_EQ(falling, 16);
}

TEST_F(MatchPagesTest, TheDeveloperKeyPlaysEveryStageThenEndsTheTournamentAndStartsAnother) {
    StartGame(/*debug=*/true);
    // Created after start-up, so the check for zero errors at the end covers the tournament alone.
    testsupport::LogRecorder log;
    int duels = 0, refreshes = 0;
    Record<MatchRefreshArgs>(MatchEvents::EVENT_MATCH_ON_DUEL, [&](MatchRefreshArgs*) { ++duels; });
    Record<MatchRefreshArgs>(MatchEvents::EVENT_MATCH_REFRESH_UI, [&](MatchRefreshArgs*) { ++refreshes; });
    // The first press starts a tournament on round 1 and the next five advance it, so the round
    // equals the press number. Round 6 follows the final of 32 entrants, which is why six presses
    // bring six refreshes but five duels.
    for (int press = 1; press <= 6; ++press) {
        engine::Input::InjectKeyPress(engine::Key::S);
        ASSERT_TRUE(testsupport::RunUntil([&] { return PageOpen(); }, 120, "page open")) << press;
        PlayStageToItsClose();
        EXPECT_EQ(match->CurrentRound(), press);
        EXPECT_EQ(refreshes, press);
    }
    // Five duels; the sixth stage shows the champion and closes without one.
    EXPECT_EQ(duels, 5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "the user has no duel to show"));
    engine::Input::InjectKeyPress(engine::Key::S);  // past the final: the tournament ends
    testsupport::RunFrames(5);
    EXPECT_FALSE(match->IsRunning());
    EXPECT_FALSE(PageOpen());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "it ends, the next press starts a new one"));
    engine::Input::InjectKeyPress(engine::Key::S);  // and a new one begins
    ASSERT_TRUE(testsupport::RunUntil([&] { return PageOpen(); }, 120, "new tournament"));
    EXPECT_EQ(match->CurrentRound(), 1);
    EXPECT_TRUE(InState(GameStates::Home)) << "the tournament leaves the game state alone";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(MatchPagesTest, TheTutorialDuelOpensItsPagePlaysTheDuelAndClosesIt) {
    StartGame();
    match->Initialize(MatchConfig{}, std::make_shared<FixedBracketRule>());
    const int round = match->CurrentRound();
    int events = 0;
    MatchRefreshArgs seen;
    Record<MatchRefreshArgs>(MatchEvents::EVENT_MATCH_TUT_DUEL_UI, [&](MatchRefreshArgs* a) {
        ++events;
        // The arguments are copied inside the handler, so the checks below do not depend on the
        // sender's object still being there.
        seen = *a;
    });
    match->TutOnMatech();
    ASSERT_TRUE(testsupport::RunUntil([&] { return events > 0; }, 120, "tutorial duel"));
    UITutDule* page = Find<UITutDule>();
    ASSERT_TRUE(Shown(page));
    EXPECT_EQ(seen.player.nickname, GameData::userData->userProfile->userName.value());
    // In a tournament duel the user's card carries this flag; in the tutorial it does not, so code
    // that looks for the user by isPlayer will not find one here.
    EXPECT_FALSE(seen.player.isPlayer);
    EXPECT_EQ(seen.opponent.nickname, MatchSystem::kTutOpponentName);
    EXPECT_EQ(page->opponent->textNickName->text(), MatchSystem::kTutOpponentName);
    ASSERT_TRUE(testsupport::RunUntil([&] { return !Shown(page); }, 60 * 5, "tutorial duel closed"));
    EXPECT_EQ(page->transform().parent(), UIMain::Instance()->groupInactive.get());
    EXPECT_FLOAT_EQ(page->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(page->canvasGroup->alpha(), 1);
    // The round and the field of 32 drawn before the tutorial are still in place, so the duel has
    // neither advanced nor replaced the running tournament.
    EXPECT_EQ(match->CurrentRound(), round);
    EXPECT_EQ(match->Players().size(), 32u);
}

}  // namespace
