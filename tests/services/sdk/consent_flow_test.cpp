// Analytics consent in the running game: off on a first start, nothing recorded until the player turns
// the settings switch on; turning it off deletes the queue; deleting the account is heard by the game's
// analytics and by the SDK, which withdraws, and the new game starts without consent.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings/setting_keys.h"
#include "engine/platform/prefs.h"
#include "meta/settings/setting_manager.h"
#include "services/analytics/analytics_control.h"
#include "services/sdk/hub/brisk_quill.h"
#include "services/sdk/hub/brisk_quill_behaviour.h"
#include "services/sdk/outside/analytics_outbox.h"
#include "services/sdk/outside/recording_sink.h"
#include "tests/startup/game_scene_fixture.h"
#include "tests/support/ui_driver.h"
#include "ui/shell/ui_main.h"

namespace {

constexpr const char* kPage = "UI/GroupActive/UISetting";
constexpr const char* kSwitch = "UI/GroupActive/UISetting/Window/MainPage/Analytics/Switch";

// Runs the game's real start-up before each test, so the SDK host is the one the game creates and
// not one made by the test.
class ConsentFlowTest : public gametest::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        RunStartUp();
    }
    // An ASSERT in a helper leaves the helper alone, not the test. If the page never opens, the
    // test goes on and fails again at its next check.
    void OpenSettings() {
        SettingManager::Instance()->Open();
        ASSERT_TRUE(testsupport::RunUntil([] { return testsupport::FindPath(kPage) != nullptr; }, 60, "settings"));
        testsupport::RunFrames(1);
    }
    // A switch that can't be found counts as not shown as well. The test therefore expects true
    // first, which proves the path, before a false means anything.
    static bool OffShown() {
        engine::GameObject* off = testsupport::FindPath(std::string(kSwitch) + "/Off");
        return off && off->activeInHierarchy();
    }
};

// Plays one game in each state, before agreeing, while agreed and after turning it off, and taps
// the real switch in between.
TEST_F(ConsentFlowTest, NothingIsRecordedUntilThePlayerTurnsAnalyticsOnAndTurningItOffDeletesTheQueue) {
    ASSERT_NE(BriskQuillBehaviour::Instance(), nullptr) << "the SDK host is part of the start-up";
    EXPECT_FALSE(BriskQuillBehaviour::Instance()->consent());
    BriskQuill::OnGameStarted(1);
    EXPECT_TRUE(RecordingSink::Instance().records().empty());
    EXPECT_FALSE(AnalyticsOutbox::QueueExists());

    OpenSettings();
    EXPECT_TRUE(OffShown()) << "the switch shows off until the player agrees";
    ASSERT_TRUE(testsupport::Tap(kSwitch));
    EXPECT_FALSE(OffShown());
    // The default of 0 is neither of the stored answers, so a switch that changed its look without
    // saving would fail here and at the -1 below.
    EXPECT_EQ(engine::Prefs::GetInt(SettingKeys::ANALYTICS_CONSENT, 0), 1);
    EXPECT_TRUE(BriskQuillBehaviour::Instance()->consent());
    BriskQuill::OnGameStarted(2);
    // Exactly one: the game started before the player agreed was dropped, not held back and sent
    // afterwards.
    EXPECT_EQ(RecordingSink::Instance().Named("PellarAnalytics", "game_start").size(), 1u);
    EXPECT_TRUE(AnalyticsOutbox::QueueExists());

    ASSERT_TRUE(testsupport::Tap(kSwitch));
    EXPECT_TRUE(OffShown());
    EXPECT_EQ(engine::Prefs::GetInt(SettingKeys::ANALYTICS_CONSENT, 0), -1);
    EXPECT_FALSE(AnalyticsOutbox::QueueExists());
    BriskQuill::OnGameStarted(3);
    EXPECT_TRUE(RecordingSink::Instance().records().empty());
}

TEST_F(ConsentFlowTest, DeletingTheAccountReachesTheGamesAnalyticsAndWithdrawsConsent) {
    std::vector<std::pair<std::string, std::string>> sets;
    // Keeps the name and the text of each set the game's analytics sends, so the comparison below
    // also proves that the deletion sends just one.
    AnalyticsControl::SetObserver([&](const std::string& name, const AnalyticsDict& set) {
        sets.emplace_back(name, AnalyticsValue(set).DefaultText());
    });
    // The account chain that creates the game's analytics is not part of the default start-up.
    ASSERT_EQ(AnalyticsControl::Instance(), nullptr);
    // A number that is easy to recognize, which must come back as user_id in the set.
    GameData::userData->userAccount->userID = 4711;
    // Turns consent on through the settings code without opening the page. The deletion needs a
    // consent and a queue to take away, or the checks after it would pass for nothing.
    SettingManager::Instance()->OnAnalytics();
    ASSERT_TRUE(BriskQuillBehaviour::Instance()->consent());
    BriskQuill::OnGameStarted(1);
    ASSERT_TRUE(AnalyticsOutbox::QueueExists());

    // As the account chain would have made it.
    engine::Ref<Game> old = Game::Instance();
    testsupport::FindPath("Services")->AddComponent<AnalyticsControl>();
    SettingManager::DeleteAccountNow();
    EXPECT_THAT(sets,
                ::testing::ElementsAre(std::pair<std::string, std::string>("ACCOUNT DELETE", R"({"user_id":4711})")));
    EXPECT_FALSE(AnalyticsOutbox::QueueExists()) << "withdrawn at once, before the restart";
    // Waiting for the old scene to go has to come first. Otherwise the next wait could be
    // satisfied by the old host, and the consent check would look at the wrong one.
    ASSERT_TRUE(testsupport::RunUntil([&] { return !old; }, 120, "old scene gone"));
    ASSERT_TRUE(testsupport::RunUntil([] { return BriskQuillBehaviour::Instance() != nullptr; }, 600, "new host"));
    EXPECT_FALSE(BriskQuillBehaviour::Instance()->consent()) << "a new game starts without consent";
    EXPECT_FALSE(AnalyticsOutbox::QueueExists());
}

// The same deletion with no analytics component to tell, as after the default start-up. Reaching
// the end of the old scene is the whole check.
TEST_F(ConsentFlowTest, DeletingTheAccountWithoutTheGamesAnalyticsDoesNotCrash) {
    ASSERT_EQ(AnalyticsControl::Instance(), nullptr);
    engine::Ref<Game> old = Game::Instance();
    SettingManager::DeleteAccountNow();
    ASSERT_TRUE(testsupport::RunUntil([&] { return !old; }, 120, "old scene gone"));
}

}  // namespace
