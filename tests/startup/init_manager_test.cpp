/*
 * Runs the start-up sequence and checks its order, its timing and how it ends when it is cut short
 * or a stage fails. Tests that follow the progress load the scene, attach their recorders while no
 * frame has run yet, and then step frames, so the first report is not missed. Refresh events carry
 * the progress up to 1.0, a close event marks success and a failed event names the stage. The
 * headless tests check the same course from the printed lines and the exit code.
 */
#include "startup/init_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <sstream>
#include <algorithm>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "battle/coins/battle_scene_system.h"
#include "battle/field/battle_field_system.h"
#include "battle/grid/grid_system.h"
#include "battle/items/battle_item_system.h"
#include "battle/rooms/battle_room_system.h"
#include "battle/run/battle_system.h"
#include "battle/units/skill_control.h"
#include "battle/weather/weather_manager.h"
#include "battle_ui/input/battle_input_control.h"
#include "competition/leaderboard/leaderboard_system.h"
#include "competition/match/match_system.h"
#include "competition/profile/profile_system.h"
#include "competition/rank/rank_system.h"
#include "core/acting/acting_system.h"
#include "core/assets/game_assets_manager.h"
#include "core/haptics/vibrations_initialization.h"
#include "core/pools/pool_manager.h"
#include "engine/core/log.h"
#include "lobby/awards/award_system.h"
#include "lobby/cards/card_system.h"
#include "lobby/cards/open_card_system.h"
#include "lobby/chests/chest_system.h"
#include "lobby/end/end_system.h"
#include "lobby/features/feature_system.h"
#include "lobby/home/lobby_system.h"
#include "lobby/input/input_control.h"
#include "lobby/levels/level_system.h"
#include "lobby/shop/shop_system.h"
#include "lobby/talents/talent_system.h"
#include "lobby/towers/tower_system.h"
#include "lobby/upgrades/upgrade_system.h"
#include "meta/audio/audio_control.h"
#include "meta/items/item_system.h"
#include "meta/popups/message_manager.h"
#include "meta/popups/popup_manager.h"
#include "meta/rate/rate_manager.h"
#include "meta/rewards/reward_system.h"
#include "meta/settings/setting_manager.h"
#include "meta/time/time_manager.h"
#include "meta/tips/tip_manager.h"
#include "services/ads/ads_manager.h"
#include "services/cloud/config_manager.h"
#include "services/cloud/token_manager.h"
#include "services/sdk/hub/brisk_quill_behaviour.h"
#include "services/sdk/metrics/performance_metrics_manager.h"
#include "startup/startup_report.h"
#include "tests/startup/game_scene_fixture.h"
#include "tests/support/log_recorder.h"
#include "ui/shell/header_events.h"
#include "ui/shell/ui_landing.h"
#include "ui/shell/ui_main.h"

namespace {

using gametest::GameSceneTest;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;
using ::testing::HasSubstr;

/// Type names of the object's components after its transform, in the order they were added.
template <class... Ts>
std::vector<bool> ComponentsMatch(engine::GameObject* object) {
    // Gives one flag for each expected type. An empty result means that the object is missing or
    // carries a different number of components.
    std::vector<bool> out;
    if (!object) return out;
    std::vector<engine::Component*> comps = object->GetAllComponents();
    comps.erase(comps.begin());  // the transform
    // The numbers must agree before the pairing below, which would otherwise read past the end of
    // the list. The check also makes an extra component at the end a mismatch.
    if (comps.size() != sizeof...(Ts)) return out;
    // The comma fold runs from left to right, so i++ pairs the first type with the first component
    // and so on. dynamic_cast also accepts a class derived from the expected one.
    size_t i = 0;
    (out.push_back(dynamic_cast<Ts*>(comps[i++]) != nullptr), ...);
    return out;
}

// Compares the flags with a list of as many true values as there are types. The empty list for a
// missing object or a wrong count differs from that, so those cases fail here as well.
template <class... Ts>
void ExpectComponents(const char* path) {
    std::vector<bool> got = ComponentsMatch<Ts...>(testsupport::FindPath(path));
    EXPECT_EQ(got, std::vector<bool>(sizeof...(Ts), true)) << path << " does not carry the components in order";
}

class InitManagerTest : public GameSceneTest {};

TEST_F(InitManagerTest, ProgressInOrderAndTheCloseEvent03SecondsAfterHome) {
    // The scene comes first because a recorder subscribes as soon as it is created and needs the
    // event bus. Start runs only with the first frame, so the report of 0.1 is still to come.
    LoadScene();
    std::vector<float> progress;
    double timeOfOne = -1, timeOfClose = -1;
    bool homeAtClose = false;
    Record<LoadingProgressArgs>(LoadingEvents::EVENT_LOADING_REFRESH_UI, [&](LoadingProgressArgs* a) {
        progress.push_back(a->currentProgress);
        if (a->currentProgress == 1.0f) timeOfOne = engine::Time::timeAsDouble();
    });
    int closed = 0;
    Record<LoadingProgressArgs>(LoadingEvents::EVENT_LOADING_CLOSE_UI, [&](LoadingProgressArgs* a) {
        ++closed;
        timeOfClose = engine::Time::timeAsDouble();
        // The state is taken at the moment of the event; read after the loop, it could not show
        // that Home came before the close.
        homeAtClose = InState(GameStates::Home);
        EXPECT_EQ(a->currentProgress, 0.0f);
    });
    ASSERT_TRUE(testsupport::RunUntil([&] { return closed > 0; }, 600, "loading closed"));
    // The extra frames give a second close event or a late progress report the chance to appear.
    testsupport::RunFrames(30);

    // There is no 0.9: the progress goes from 0.8 straight to 1.0.
    EXPECT_THAT(progress, ElementsAre(0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 1.0f));
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(homeAtClose);
    // Events fall on frames, so the wait can miss 0.3 seconds by up to one frame; the small extra
    // allows for rounding.
    EXPECT_NEAR(timeOfClose - timeOfOne, 0.3, testsupport::kFrameDt + 1e-6);
    EXPECT_EQ(UILanding::Instance(), nullptr) << "the loading page removes itself when loading ends";
    EXPECT_FALSE(InitManager::Instance()->failed());

    std::vector<std::string> stages;
    for (const auto& t : InitManager::Instance()->stageTimings()) stages.push_back(t.stage);
    // The preset is started, not awaited: it waits for its templates and ends while the others go on.
    EXPECT_THAT(stages, ::testing::UnorderedElementsAre("preset", "page manager", "basic set-up", "game systems", "done"));
    // The first check takes all five stages in any order. With the preset removed, the second
    // check fixes the order of the four that are awaited one after the other.
    stages.erase(std::remove(stages.begin(), stages.end(), "preset"), stages.end());
    EXPECT_THAT(stages, ElementsAre("page manager", "basic set-up", "game systems", "done"));
}

TEST_F(InitManagerTest, ServicesAndSystemsAreCreatedInTheirStrictOrder) {
    // The lists below are exact and in order, so a component added to or moved on one of these
    // objects needs the same change here.
    RunStartUp();
    // The SDK host adds its companions (the vibration reset, the performance sampler) to its object.
    ExpectComponents<GameAssetsManager, TimeManager, MessageManager, PopupManager, TipManager, ConfigManager,
                     AdsManager, PoolManager, RateManager, SettingManager, TokenManager, BriskQuillBehaviour,
                     VibrationsInitialization, PerformanceMetricsSampler>("Services");
    ExpectComponents<ActingSystem, ItemSystem, RewardSystem, ChestSystem, MatchSystem, LevelSystem, ProfileSystem,
                     OpenCardSystem, RankSystem, AwardSystem, ShopSystem, TalentSystem, LobbySystem, CardSystem,
                     LeaderboardSystem, UpgradeSystem, TowerSystem, FeatureSystem>("Systems");
    // The battle run adds its companions (rooms, items, skills, coins) to its object as it starts.
    ExpectComponents<BattleSystem, BattleRoomSystem, BattleItemSystem, SkillControl, BattleSceneSystem,
                     BattleFieldSystem, GridSystem, EndSystem, WeatherManager>("Battle");
    ExpectComponents<InputControl, BattleInputControl>("InputControl");
    EXPECT_NE(testsupport::FindPath("InputControl/BattleInput"), nullptr);
    EXPECT_NE(testsupport::FindPath("Battle/UnitGroup"), nullptr);
    EXPECT_NE(testsupport::FindPath("RoomMap"), nullptr);
    EXPECT_NE(testsupport::FindPath("AudioControl"), nullptr);
    EXPECT_NE(testsupport::FindPath("VFXControl"), nullptr);
    EXPECT_NE(testsupport::FindPath("DynamicControl"), nullptr);
    EXPECT_NE(testsupport::FindPath("CSVLoader"), nullptr);
}

// systemsCreated tells whether the "Systems" object must exist once the manager is gone, which
// shows how far the start-up had come.
struct CancelCase {
    const char* name;
    // Arms a handler that destroys InitManager at some point of the start-up.
    std::function<void(GameSceneTest&, engine::GameObject*)> arm;
    bool systemsCreated;
};

class InitManagerCancelTest : public InitManagerTest, public ::testing::WithParamInterface<CancelCase> {
public:
    // Record is protected in the fixture, and the rows' handlers are lambdas outside the class, so
    // they need this public way in.
    template <class T>
    gametest::Recorder<T>& RecordFor(const std::string& key, std::function<void(T*)> fn) {
        return Record<T>(key, std::move(fn));
    }
};

TEST_P(InitManagerCancelTest, DestroyingInitManagerMidStageSkipsTheDoneStage) {
    const CancelCase& c = GetParam();
    LoadScene();
    // Kept as a pointer from the beginning, because the handlers need the object itself to destroy
    // it.
    engine::GameObject* initObject = &InitManager::Instance()->gameObject();
    std::vector<float> progress;
    Record<LoadingProgressArgs>(LoadingEvents::EVENT_LOADING_REFRESH_UI,
                                [&](LoadingProgressArgs* a) { progress.push_back(a->currentProgress); });
    int closed = 0;
    Record<LoadingProgressArgs>(LoadingEvents::EVENT_LOADING_CLOSE_UI, [&](LoadingProgressArgs*) { ++closed; });
    c.arm(*this, initObject);

    // A fixed number of frames, since there is no event to wait for: a cancelled start-up never
    // closes the loading page.
    testsupport::RunFrames(120);
    EXPECT_EQ(InitManager::Instance(), nullptr);
    EXPECT_THAT(progress, ::testing::Not(::testing::Contains(1.0f)));
    EXPECT_EQ(closed, 0);
    // The start-up begins in Pause and goes Home only at its end, so a cancelled one must still be
    // in Pause.
    EXPECT_TRUE(InState(GameStates::Pause));
    EXPECT_EQ(testsupport::FindPath("Systems") != nullptr, c.systemsCreated);
}

INSTANTIATE_TEST_SUITE_P(
    Table, InitManagerCancelTest,
    ::testing::Values(
        // Destroyed at the end of the frame that reported 0.3: the game-system stage's first wait is cancelled.
        CancelCase{"DuringTheFirstWait",
                   [](GameSceneTest& t, engine::GameObject* init) {
                       // The downcast is valid because the test above passes its own fixture,
                       // which is an InitManagerCancelTest.
                       static_cast<InitManagerCancelTest&>(t).RecordFor<LoadingProgressArgs>(
                           LoadingEvents::EVENT_LOADING_REFRESH_UI, [init](LoadingProgressArgs* a) {
                               if (a->currentProgress == 0.3f) engine::Object::Destroy(init);
                           });
                   },
                   false},
        // Destroyed at once by a handler of the header's init event, when every system is up.
        CancelCase{"WhenTheSystemsAreUp",
                   [](GameSceneTest& t, engine::GameObject* init) {
                       // The object is gone before this handler returns, whereas the other row
                       // lets the frame finish first. Here the systems already exist and stay, so
                       // "Systems" is found afterwards.
                       static_cast<InitManagerCancelTest&>(t).RecordFor<HeaderInitArgs>(
                           HeaderEvents::EVENT_HEADER_INIT_UI,
                           [init](HeaderInitArgs*) { engine::Object::DestroyImmediate(init); });
                   },
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InitManagerTest, AFailingStageIsLoggedAndShownOnTheLoadingPage) {
    LoadScene();
    testsupport::LogRecorder log;
    std::vector<float> progress;
    // The handler notes the value before it destroys anything, so 0.5 is still in the list as the
    // last report.
    Record<LoadingProgressArgs>(LoadingEvents::EVENT_LOADING_REFRESH_UI, [&](LoadingProgressArgs* a) {
        progress.push_back(a->currentProgress);
        // Something tears the systems object away while the game systems come up.
        if (a->currentProgress == 0.5f) engine::Object::DestroyImmediate(testsupport::FindPath("Systems"));
    });
    std::string announced;
    Record<LoadingFailedArgs>(LoadingEvents::EVENT_LOADING_FAILED_UI,
                              [&](LoadingFailedArgs* a) { announced = a->stage; });
    // A failed start-up sends no close event either, so the test runs a fixed number of frames.
    testsupport::RunFrames(120);

    EXPECT_THAT(progress, ElementsAre(0.1f, 0.2f, 0.3f, 0.4f, 0.5f));
    EXPECT_EQ(announced, "game systems");
    // Unlike in the cancelled runs the manager lives on after a failure, and its message can still
    // be read.
    ASSERT_NE(InitManager::Instance(), nullptr);
    EXPECT_TRUE(InitManager::Instance()->failed());
    EXPECT_THAT(InitManager::Instance()->failureMessage(), HasSubstr("systems object was destroyed"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "start-up failed in game systems"));
    ASSERT_NE(UILanding::Instance(), nullptr) << "the loading page stays to tell the player";
    EXPECT_THAT(UILanding::Instance()->errorMessage, HasSubstr("game systems"));
    EXPECT_TRUE(InState(GameStates::Pause));
}

TEST_F(InitManagerTest, PresetFailureEndsOnlyThePreset) {
    // The template has to go before the start-up that asks for it.
    engine::Templates::Unregister(AudioControl::kTemplateAddress);
    RunStartUp();
    EXPECT_TRUE(InState(GameStates::Home));
    // The preset ends at the missing template: what it made before that stays, while InputControl
    // and VFXControl are never created. The other stages go on, the game reaches Home, and the
    // manager does not count as failed.
    EXPECT_NE(testsupport::FindPath("DynamicControl"), nullptr);
    EXPECT_EQ(testsupport::FindPath("InputControl"), nullptr);
    EXPECT_EQ(testsupport::FindPath("VFXControl"), nullptr);
    EXPECT_FALSE(InitManager::Instance()->failed());
}

TEST_F(InitManagerTest, DormantServerChainEndsInTheTimeoutDialogWithoutABackend) {
    // The account endpoint is a port where nobody listens.
    dir_->WriteFile("config/cloud.json", R"({"endpoints":{"F_ACCOUNT":"http://127.0.0.1:1/F_ACCOUNT"}})");
    RunStartUp();
    // Recorded from here on, after the start-up, so the list holds only the dialogs of the server
    // chain.
    std::vector<std::string> dialogs;
    Record<MessageArgs>(MessageEvents::EVENT_MESSAGE_UI, [&](MessageArgs* a) { dialogs.push_back(a->target); });
    InitManager::Instance()->OnSetupServer();
    // The refused connection comes back from the HTTP worker in real time.
    for (int i = 0; i < 2000 && dialogs.size() < 2; ++i) {
        // Frames advance the engine's time only, so the short sleep gives the worker real time to
        // answer. The loop stops at the second dialog, and its 2000 rounds of at least 2
        // milliseconds allow the answer about four seconds.
        testsupport::RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_THAT(dialogs, ElementsAre(MessageManager::kLoadingDialog, MessageManager::kTimeoutDialog));
    EXPECT_TRUE(InState(GameStates::Home));
}

/// Runs the headless start-up into a memory stream and returns its lines.
std::vector<std::string> RunHeadless(int frames, int& exitCode) {
    // open_memstream fills these two in, and they can be relied on only after the stream has been
    // flushed or closed. The memory then belongs to the caller.
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    exitCode = game::RunHeadlessStartup(frames, out);
    std::fclose(out);
    std::vector<std::string> lines;
    // Copies the output into a string, so the buffer can be freed before the lines are read.
    std::istringstream in(std::string(buffer, size));
    free(buffer);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(InitManagerTest, HeadlessRunPrintsProgressStatesAndStageTimes) {
    // Starts at -1 so that the check for 0 proves the run has set it.
    int exitCode = -1;
    std::vector<std::string> lines = RunHeadless(600, exitCode);
    EXPECT_EQ(exitCode, 0);
    std::vector<std::string> progress, states;
    int stageLines = 0;
    for (const auto& l : lines) {
        // rfind with position 0 looks at the beginning of the line only, which makes it a test for
        // the prefix.
        if (l.rfind("progress ", 0) == 0) progress.push_back(l);
        if (l.rfind("state ", 0) == 0) states.push_back(l);
        if (l.rfind("stage ", 0) == 0) ++stageLines;
    }
    EXPECT_THAT(progress,
                ElementsAre("progress 0.10", "progress 0.20", "progress 0.30", "progress 0.40", "progress 0.50",
                            "progress 0.60", "progress 0.70", "progress 0.80", "progress 1.00"));
    // Only two states are printed on a normal start: the Pause it begins in and the Home it ends
    // in.
    EXPECT_THAT(states, ElementsAre("state Pause", "state Home"));
    EXPECT_EQ(stageLines, 5);
    EXPECT_THAT(lines, ::testing::Contains(HasSubstr("loading closed")));
}

TEST_F(InitManagerTest, HeadlessRunIsBoundedByItsFrames) {
    int exitCode = -1;
    std::vector<std::string> lines = RunHeadless(5, exitCode);
    EXPECT_EQ(exitCode, 0);
    // Exactly the five allowed frames have run. Using them up is no failure: the exit code stays 0
    // and a line tells that the start-up was still going.
    EXPECT_EQ(engine::Time::frameCount(), 5);
    EXPECT_THAT(lines, ::testing::Contains("start-up still running after 5 frames"));
}

TEST_F(InitManagerTest, HeadlessRunExitsNonZeroWhenAStageFails) {
    // A scene whose UI root lacks a group: the page manager cannot start.
    engine::SceneManager::Register(game::kGameSceneName, [] {
        // Builds the complete scene and then takes one group out, so everything else is as in a
        // normal start and the failure comes from that group alone.
        game::BuildGameScene();
        engine::Object::DestroyImmediate(testsupport::FindPath("UI/GroupOverlay"));
    });
    // Starts at 0 here, so the expected 1 can come only from the run.
    int exitCode = 0;
    std::vector<std::string> lines = RunHeadless(600, exitCode);
    EXPECT_EQ(exitCode, 1);
    EXPECT_THAT(lines, ::testing::Contains(HasSubstr("start-up failed in page manager")));
}

}  // namespace
