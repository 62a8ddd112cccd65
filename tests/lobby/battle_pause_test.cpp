// The battle screen's pause and speed buttons in the started game, tapped as a player taps them: the pause
// popup stops the battle, Resume brings back the stored speed, Leave goes home from any moment of a run
// without results, rewards or a frozen lobby, and the speed button steps x1, x1.5, x2 within the battle's
// rules.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "battle/context/battle_context.h"
#include "battle/context/battle_ui_events.h"
#include "battle/field/battle_field_system.h"
#include "battle/map/map_control.h"
#include "battle/run/battle_system.h"
#include "battle_ui/main/ui_battle_pause.h"
#include "core/events/event_manager.h"
#include "core/flow/startup_save.h"
#include "core/data/item_data.h"
#include "core/save/user_data_storage.h"
#include "engine/core/world.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "lobby/end/ui_end.h"
#include "meta/items/item_system.h"
#include "tests/lobby/lobby_fixture.h"
#include "tests/support/log_recorder.h"
#include "tests/support/ui_driver.h"

namespace {

template <class T>
T* Find() {
    return engine::World::Get().FindObjectOfType<T>(/*includeInactive=*/true);
}
bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
bool Shown(const engine::Component* c) { return c && Shown(&c->gameObject()); }

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class BattlePauseTest : public lobbytest::LobbyTest {
protected:
    BattleSystem& battle() { return *BattleSystem::Instance(); }
    UIBattlePause& pause() { return *Find<UIBattlePause>(); }

    /// Play from the lobby, and the frames until the party walks into the first room (the loading cover
    /// gone).
    void PlayUntilWalkingIn() {
        ASSERT_TRUE(testsupport::Tap("UI/GroupMode/UIModeHome/GroupActive/UIModeHome_Lobby/BtnPlay"));
        ASSERT_TRUE(testsupport::RunUntil(
            [this] { return BattleSystem::Instance() && battle().GetState() == BattleState::Ready; }, 1200,
            "the walk-in"));
        testsupport::RunFrames(20);
        ASSERT_NE(Find<UIBattlePause>(), nullptr);
    }
    void Tap(const engine::GameObject* button) {
        ASSERT_TRUE(Shown(button));
        testsupport::TapAt(testsupport::ScreenCenterOf(*button), 2);
    }
    void TapChild(const char* name) {
        engine::Transform* child = pause().popup ? pause().popup->transform().Find("Window") : nullptr;
        child = child ? child->Find(name) : nullptr;
        Tap(child ? &child->gameObject() : nullptr);
    }
    std::string SpeedLabel() {
        engine::Text* text = pause().btnSpeed ? pause().btnSpeed->GetComponentInChildren<engine::Text>() : nullptr;
        return text ? text->text() : std::string();
    }
};

// A quit from the pause during a run, also while a step of the run waits (a lost fight's last second
// before the results): home at time scale 1 and not paused, the battlefield empty, no results and
// no reward, the save as it was, and the next Play a new run from its first room.
enum class Moment { WalkingIn, LosingTheFight };

class LeaveTest : public BattlePauseTest, public ::testing::WithParamInterface<Moment> {};

TEST_P(LeaveTest, LeavingFromThePauseGoesHomeCleanlyAndTheNextPlayStartsANewRun) {
    StartWith();
    StartupSave::SetGameSpeed(static_cast<int>(SpeedType::x3));
    std::string saveBefore = FileText(UserDataStorage::SaveFilePath());
    int coins = ItemSystem::Instance()->GetItemNum(ItemNames::COIN);
    int battles = GameData::userData->userProgress->battle;

    PlayUntilWalkingIn();
    if (GetParam() == Moment::LosingTheFight) battle().OnDefeat();
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 2);

    Tap(pause().btnPause.get());
    EXPECT_TRUE(pause().IsPopupOpen());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(Game::Instance()->isGamePaused);
    testsupport::LogRecorder log;
    TapChild("BtnLeave");

    EXPECT_TRUE(InState(GameStates::Home));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1) << "the lobby runs at its own pace";
    EXPECT_FALSE(Game::Instance()->isGamePaused);
    EXPECT_FALSE(pause().IsPopupOpen());
    testsupport::RunFrames(180);  // longer than any wait the run had under way
    EXPECT_FALSE(battle().isRunning());
    EXPECT_EQ(battle().GetState(), BattleState::None);
    EXPECT_TRUE(BattleFieldSystem::Instance()->MyUnits.empty());
    EXPECT_TRUE(BattleFieldSystem::Instance()->EnemyUnits.empty());
    EXPECT_EQ(MapControl::Instance()->map.get(), nullptr) << "the room is cleared";
    EXPECT_FALSE(Shown(Find<UIEnd>())) << "no results";
    EXPECT_TRUE(InState(GameStates::Home));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(ItemSystem::Instance()->GetItemNum(ItemNames::COIN), coins) << "no reward";
    EXPECT_EQ(GameData::userData->userProgress->battle, battles);
    EXPECT_EQ(FileText(UserDataStorage::SaveFilePath()), saveBefore) << "the save is untouched";

    ASSERT_TRUE(testsupport::Tap("UI/GroupMode/UIModeHome/GroupActive/UIModeHome_Lobby/BtnPlay"));
    ASSERT_TRUE(testsupport::RunUntil(
        [&] { return battle().isRunning() && battle().GetState() == BattleState::Ready; }, 1200, "a new run"));
    EXPECT_EQ(BattleContext::battleRoom, 1);
    EXPECT_TRUE(testsupport::RunUntil([] { return !BattleFieldSystem::Instance()->MyUnits.empty(); }, 300,
                                      "the party walks in"));
    EXPECT_FALSE(Shown(Find<UIEnd>()));
}

INSTANTIATE_TEST_SUITE_P(Moments, LeaveTest,
                         ::testing::Values(Moment::WalkingIn, Moment::LosingTheFight));

// The speed button steps the stored speed and its label, the pause stops time and Resume brings the stored
// speed back; a stored value outside the three stays and runs at x1; outside the Battle state (the
// tutorial's battle) the speed never leaves 1 and the buttons are not there.
TEST_F(BattlePauseTest, TheSpeedButtonStepsTheSpeedAndResumeBringsItBack) {
    StartWith();
    StartupSave::SetGameSpeed(static_cast<int>(SpeedType::x1));
    PlayUntilWalkingIn();
    EXPECT_EQ(SpeedLabel(), "x1");
    struct Step {
        int stored;
        float scale;
        const char* label;
    };
    for (Step step : {Step{1, 1.5f, "x1.5"}, Step{2, 2, "x2"}, Step{0, 1, "x1"}, Step{1, 1.5f, "x1.5"}}) {
        Tap(pause().btnSpeed.get());
        EXPECT_EQ(StartupSave::GameSpeed(), step.stored);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), step.scale) << step.label;
        EXPECT_EQ(SpeedLabel(), step.label);

        Tap(pause().btnPause.get());
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
        float time = static_cast<float>(engine::Time::time());
        testsupport::RunFrames(20);
        EXPECT_FLOAT_EQ(static_cast<float>(engine::Time::time()), time) << "the battle stands still";
        TapChild("BtnResume");
        EXPECT_FALSE(pause().IsPopupOpen());
        EXPECT_FALSE(Game::Instance()->isGamePaused);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), step.scale) << "resumed at " << step.label;
    }

    StartupSave::SetGameSpeed(7);
    pause().RefreshSpeed();
    EXPECT_EQ(SpeedLabel(), "x1");
    Tap(pause().btnSpeed.get());
    EXPECT_EQ(StartupSave::GameSpeed(), 7);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);

    // The state the tutorial's battle runs in.
    StartupSave::SetGameSpeed(static_cast<int>(SpeedType::x2));
    Game::Instance()->OnChangeState(GameStates::Pause);
    pause().OnBtnSpeed();
    EXPECT_EQ(StartupSave::GameSpeed(), static_cast<int>(SpeedType::x3));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EventManager::TriggerEvent(BattleUIEvents::EVENT_BATTLE_START_INIT_UI, BattleUIArgs());
    EXPECT_FALSE(Shown(pause().btnPause.get()));
    EXPECT_FALSE(Shown(pause().btnSpeed.get()));
}

// A run that ends as it should, played at x2, leaves the lobby at scale 1 too; the next run goes at x2
// again, as its button says.
TEST_F(BattlePauseTest, GoingHomeAfterARunPlayedFastRunsTheLobbyAtScaleOne) {
    StartWith();
    StartupSave::SetGameSpeed(static_cast<int>(SpeedType::x3));
    PlayUntilWalkingIn();
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 2);
    // The battle's end, closed as the results' Claim closes it.
    battle().QuitRun();
    EventManager::TriggerEvent(BattleUIEvents::EVENT_BATTLE_GOHOME_UI, BattleUIArgs());
    EXPECT_TRUE(InState(GameStates::Home));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    testsupport::RunFrames(60);
    PlayUntilWalkingIn();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2);
    EXPECT_EQ(SpeedLabel(), "x2");
}

}  // namespace
