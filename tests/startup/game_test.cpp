/*
 * Drives the game's state changes, speed and pauses, and checks the time scale, the header and
 * footer events and the final state. GameTest and the suites built on it go through the whole
 * start-up first, so their bodies begin at Home with the loading page closed. The first-game suite
 * starts from the scene fixture instead, because its save has to be written before the scene
 * loads. The stored speed and the engine's time scale are shared state: a test sets the speed it
 * needs, calls the game, then reads the scale.
 */
#include "core/flow/game.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/context/battle_context.h"
#include "battle/run/battle_system.h"
#include "core/flow/startup_save.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "tests/startup/game_scene_fixture.h"
#include "tests/support/log_recorder.h"
#include "tutorial/tut_system.h"
#include "ui/shell/footer_events.h"
#include "ui/shell/header_events.h"
#include "ui/shell/mode_events.h"

namespace {

using gametest::GameSceneTest;

// The base SetUp must come first, because it resets the engine and writes the save of a player
// past the tutorial; with a first-game save the start-up would end in the tutorial battle and not
// at Home. A failed assertion here keeps the test body from running, so the bodies can use game
// without a null check.
class GameTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        RunStartUp();
        ASSERT_TRUE(InState(GameStates::Home));
        game = Game::Instance();
    }
    // Borrowed from the running scene, not owned; it is set only once the start-up has finished.
    Game* game = nullptr;
};

// storedSpeed is an index, not a factor: in battle 0, 1 and 2 stand for 1, 1.5 and 2 times normal
// time.
struct SpeedCase {
    GameStates state;
    int storedSpeed;
    float timeScale;
};

class GameSpeedTest : public GameTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(GameSpeedTest, AppliedSpeedFollowsStateAndStoredSpeed) {
    const SpeedCase& c = GetParam();
    StartupSave::SetGameSpeed(c.storedSpeed);
    game->OnChangeState(c.state);
    // Needed as a step of its own, since changing the state leaves the time scale alone.
    game->OnApplyGameSpeed();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.timeScale);
}

// Home and Pause run at normal time even with a stored 2, so the stored speed counts in battle
// only. The values 7 and -1 lie outside the index range and fall back to 1.
INSTANTIATE_TEST_SUITE_P(Table, GameSpeedTest,
                         ::testing::Values(SpeedCase{GameStates::Home, 2, 1.0f}, SpeedCase{GameStates::Pause, 2, 1.0f},
                                           SpeedCase{GameStates::Battle, 0, 1.0f},
                                           SpeedCase{GameStates::Battle, 1, 1.5f},
                                           SpeedCase{GameStates::Battle, 2, 2.0f},
                                           SpeedCase{GameStates::Battle, 7, 1.0f},
                                           SpeedCase{GameStates::Battle, -1, 1.0f}),
                         [](const auto& info) {
                             // GoogleTest allows no minus sign in a test name, so -1 is spelled
                             // out and its row is called BattleStoredMinus1.
                             return std::string(ToString(info.param.state)) + "Stored" +
                                    (info.param.storedSpeed < 0 ? "Minus" + std::to_string(-info.param.storedSpeed)
                                                                : std::to_string(info.param.storedSpeed));
                         });

// The valid speeds go round, 0 to 1 to 2 and back to 0. An unknown value such as 7 is left as
// stored, and the battle then runs at 1.
struct SpeedChangeCase {
    int stored;
    int storedAfter;
    float battleScale;
};

class GameSpeedChangeTest : public GameTest, public ::testing::WithParamInterface<SpeedChangeCase> {};

TEST_P(GameSpeedChangeTest, ChangeCyclesTheStoredSpeedAndLeavesOthers) {
    const SpeedChangeCase& c = GetParam();
    game->OnChangeState(GameStates::Battle);
    StartupSave::SetGameSpeed(c.stored);
    // Stores the next speed and applies it at once: unlike the test above, no separate apply call
    // follows.
    game->OnChangeGameSpeed();
    EXPECT_EQ(StartupSave::GameSpeed(), c.storedAfter);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.battleScale);
}

INSTANTIATE_TEST_SUITE_P(Table, GameSpeedChangeTest,
                         ::testing::Values(SpeedChangeCase{0, 1, 1.5f}, SpeedChangeCase{1, 2, 2.0f},
                                           SpeedChangeCase{2, 0, 1.0f}, SpeedChangeCase{7, 7, 1.0f}),
                         [](const auto& info) { return "Stored" + std::to_string(info.param.stored); });

TEST_F(GameTest, EnteringOrLeavingAStateDoesNotApplyTheSpeed) {
    StartupSave::SetGameSpeed(2);
    // 0.5 is a scale that no stored speed produces, so applying any speed on the way would show.
    engine::Time::SetTimeScale(0.5f);
    game->OnChangeState(GameStates::Battle);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    game->OnChangeState(GameStates::Home);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
}

TEST_F(GameTest, AdvertisementPauseNeverOverridesThePlayersPause) {
    // A stored 1 gives 1.5 in battle, so a resume that merely went back to normal time would fail.
    StartupSave::SetGameSpeed(1);
    game->OnChangeState(GameStates::Battle);

    game->PauseGame();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    // The advertisement's resume must not undo the player's pause: time stays at 0 until
    // ResumeGame is called.
    game->ResumeGameAD();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(game->isGamePaused);
    game->ResumeGame();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.5f);
    EXPECT_FALSE(game->isGamePaused);

    // The advertisement's pause stops time but leaves isGamePaused false, so that flag stands for
    // the player's pause alone. With it unset, the resume below may restore 1.5.
    game->PauseGameAD();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(game->isGamePaused);
    game->ResumeGameAD();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.5f);
}

TEST_F(GameTest, ChangingToTheCurrentStateRunsNoHandler) {
    // These recorders are created after the start-up, so its own header and footer events are not
    // in the counts.
    auto& shown = Record<HeaderHubArgs>(HeaderEvents::EVENT_HEADER_SHOW_UI);
    auto& hidden = Record<HeaderHubArgs>(HeaderEvents::EVENT_HEADER_HIDE_UI);
    auto& footer = Record<FooterArgs>(FooterEvents::EVENT_SHOW_FOOTER_UI);
    game->OnChangeState(GameStates::Home);
    EXPECT_EQ(shown.count, 0);
    EXPECT_EQ(hidden.count, 0);
    EXPECT_EQ(footer.count, 0);

    game->OnChangeState(GameStates::Battle);
    EXPECT_EQ(hidden.count, 1);  // Home's exit handler
    game->OnChangeState(GameStates::Home);
    EXPECT_EQ(shown.count, 1);
    EXPECT_EQ(footer.count, 2);  // the lobby's open shows it too
}

TEST_F(GameTest, BackgroundAndForegroundGoThroughTheSwitches) {
    // Created after the start-up for the same reason: only the lines of the two switches below may
    // be found.
    testsupport::LogRecorder log;
    engine::Application::NotifyPause(true);
    engine::Application::NotifyPause(false);
    engine::Application::ResetFlags();
    std::vector<std::string> lines;
    // Game's own lines (the time service logs the game time it notes on the way).
    for (const auto& e : log.entries())
        if (e.message.rfind("the game ", 0) == 0) lines.push_back(e.message);
    EXPECT_THAT(lines, ::testing::ElementsAre(::testing::HasSubstr("background"), ::testing::HasSubstr("foreground")));
}

// A row gives the save's flag and whether the tutorial service exists, followed by the expected
// outcome. firstGameAfter shows that the flag is cleared only when the tutorial really starts;
// without the service it stays true for a later start. barsHidden also stands for the tutorial
// battle being under way.
struct FirstGameCase {
    const char* name;
    bool tutorialStarted;
    bool firstGame;
    GameStates state;
    bool firstGameAfter;
    bool barsHidden;
};

class FirstGameTest : public GameSceneTest, public ::testing::WithParamInterface<FirstGameCase> {};

TEST_P(FirstGameTest, StartGoesHomeOrIntoTheTutorialBattle) {
    const FirstGameCase& c = GetParam();
    // Replaces the save that SetUp wrote, and must do so before the scene loads and the start-up
    // reads it.
    WriteSaveWithFirstGame(c.firstGame);
    testsupport::LogRecorder log;
    LoadScene();
    // Without the tutorial service: it is gone before it could start.
    if (!c.tutorialStarted) engine::Object::DestroyImmediate(TutSystem::Instance());
    // Only the last event of each bar is kept, because the final state counts, not the number of
    // times a bar was shown or hidden on the way.
    std::string headerLast, footerLast, subPage;
    Record<HeaderHubArgs>(HeaderEvents::EVENT_HEADER_SHOW_UI, [&](HeaderHubArgs*) { headerLast = "show"; });
    Record<HeaderHubArgs>(HeaderEvents::EVENT_HEADER_HIDE_UI, [&](HeaderHubArgs*) { headerLast = "hide"; });
    Record<FooterArgs>(FooterEvents::EVENT_SHOW_FOOTER_UI, [&](FooterArgs*) { footerLast = "show"; });
    Record<FooterArgs>(FooterEvents::EVENT_HIDE_FOOTER_UI, [&](FooterArgs*) { footerLast = "hide"; });
    Record<ModeSubPageArgs>(ModeEvents::EVENT_MODE_ON_SUBPAGE_UI,
                            [&](ModeSubPageArgs* a) { subPage = a->modeName + "/" + a->targetPage; });
    int closed = 0;
    Record<LoadingProgressArgs>(LoadingEvents::EVENT_LOADING_CLOSE_UI, [&](LoadingProgressArgs*) { ++closed; });
    ASSERT_TRUE(testsupport::RunUntil([&] { return closed > 0; }, 600, "start-up done"));

    EXPECT_TRUE(InState(c.state));
    EXPECT_EQ(StartupSave::IsFirstGame(), c.firstGameAfter);
    const char* bars = c.barsHidden ? "hide" : "show";
    EXPECT_EQ(headerLast, bars);
    EXPECT_EQ(footerLast, bars);
    // The tutorial battle is under way (its first room loaded) exactly when the bars were hidden for it.
    BattleSystem* battle = BattleSystem::Instance();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->GetState() != BattleState::None, c.barsHidden);
    if (c.barsHidden) {
        EXPECT_EQ(BattleContext::BattleRoomMax, 8);
    }
    // The sub-page event is expected only for the tutorial battle; in the other rows the text must
    // stay as it was.
    EXPECT_EQ(subPage, c.barsHidden ? std::string("Battle/") + game::kBattleFirstSubPage : "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, FirstGameTest,
    ::testing::Values(FirstGameCase{"FirstGameWithTutorial", true, true, GameStates::Pause, false, true},
                      FirstGameCase{"FirstGameWithoutTutorial", false, true, GameStates::Home, true, false},
                      FirstGameCase{"LaterGameWithTutorial", true, false, GameStates::Home, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
