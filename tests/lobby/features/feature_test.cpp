// The feature buttons: each feature's action in the started game (Team and None do nothing and warn), the
// lobby's three buttons by mouse, a tap with two fingers on the screen, and the dormant unlock framework.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/events/event_manager.h"
#include "core/locale/localization.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "lobby/features/feature_events.h"
#include "lobby/features/feature_handler.h"
#include "lobby/features/feature_lock.h"
#include "lobby/features/feature_system.h"
#include "lobby/features/ui_feature.h"
#include "lobby/towers/tower_texts.h"
#include "meta/settings/ui_setting.h"
#include "meta/tips/tip_events.h"
#include "tests/lobby/lobby_fixture.h"
#include "tests/support/log_recorder.h"
#include "tests/support/ui_driver.h"
#include "ui/shell/ui_main.h"
#include "ui/shell/ui_mode.h"

namespace {

// Checks the feature buttons from both ends: first by calling the handler directly, then through
// the lobby's real buttons with the mouse and a second finger. What a feature did is read from the
// shown home page, the recorded tips, the settings window and the log. The announcement page and
// the lock list are driven by hand, with an event sent to a page made in the test and with a list
// filled by the test.
constexpr const char* kLobbyPage = "UI/GroupMode/UIModeHome/GroupActive/UIModeHome_Lobby/";

class FeatureTest : public lobbytest::LobbyTest {
protected:
    /// The home page shown now ("Lobby", "Card", ...).
    static std::string ShownHomePage() {
        auto* home = engine::World::Get().FindObjectOfType<UIModeHome>();
        if (!home || !home->selectedPage) return "";
        std::string name = home->selectedPage->gameObject().name();
        std::string prefix = UIModeHome::HomePageName("");
        // A test for the beginning of the name: "UIModeHome_Lobby" gives "Lobby", while a name
        // without the prefix comes back whole.
        return name.rfind(prefix, 0) == 0 ? name.substr(prefix.size()) : name;
    }
    static bool SettingsShown() {
        auto* settings = engine::World::Get().FindObjectOfType<UISetting>();
        return settings && settings->gameObject().activeInHierarchy();
    }
};

TEST_F(FeatureTest, EachFeatureRunsItsServicesOpenAndTeamAndNoneOnlyWarn) {
    StartWith();
    auto& tips = Record<TipArgs>(TipEvents::EVENT_TIP_ON_UI);
    // The order matters, as all cases run in one game. Lobby comes before the features that open
    // no home page, so these expect "Lobby"; Setting is last because nothing closes its window
    // again.
    struct Case {
        FeatureType feature;
        const char* page;  // the home page shown afterwards
        bool tip, settings, warns;
    } cases[] = {
        {FeatureType::Card, "Card", false, false, false},
        {FeatureType::Talent, "Talent", false, false, false},
        {FeatureType::Leaderboard, "Leaderboard", false, false, false},
        {FeatureType::Upgrade, "Upgrade", false, false, false},
        {FeatureType::Lobby, "Lobby", false, false, false},
        {FeatureType::Shop, "Lobby", false, false, false},  // the shop service's Open does nothing
        {FeatureType::Tower, "Lobby", true, false, false},  // a tip that the towers are not open
        {FeatureType::Team, "Lobby", false, false, true},
        {FeatureType::None, "Lobby", false, false, true},
        {FeatureType::Setting, "Lobby", false, true, false},
    };
    for (const Case& c : cases) {
        // A new recorder for each case, so a warning from Team doesn't count for the next feature.
        testsupport::LogRecorder log;
        // The tip recorder lives through the whole loop and its count only grows, so a case is
        // judged by the difference.
        const int tipsBefore = tips.count;
        FeatureHandler::Run(c.feature);
        testsupport::RunFrames(40);
        EXPECT_EQ(ShownHomePage(), c.page) << EnumName(c.feature);
        EXPECT_EQ(tips.count > tipsBefore, c.tip) << EnumName(c.feature);
        EXPECT_EQ(SettingsShown(), c.settings) << EnumName(c.feature);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "has no action"), c.warns) << EnumName(c.feature);
    }
}

TEST_F(FeatureTest, TheLobbysButtonsByMouseAndNothingWithASecondFingerDown) {
    StartWith();
    std::vector<std::string> tips;
    Record<TipArgs>(TipEvents::EVENT_TIP_ON_UI, [&](TipArgs* a) { tips.push_back(a ? a->textTip : ""); });
    ASSERT_TRUE(testsupport::Tap(std::string(kLobbyPage) + "BtnFeatureTower", 4));
    EXPECT_EQ(tips, std::vector<std::string>{Localization::Get(TowerTexts::TIP_COMING)});

    // A second finger rests on the level's panel while the first taps the upgrade button.
    engine::GameObject* upgrade = testsupport::FindPath(std::string(kLobbyPage) + "BtnFeatureUpgrade");
    ASSERT_NE(upgrade, nullptr);
    engine::Input::InjectFingerDown(1, {540, 1640});
    // The resting finger has to be taken in by the input before the tap comes, or the tap would be
    // the only touch.
    testsupport::RunFrames(2);
    testsupport::LogRecorder log;
    testsupport::TapAt(testsupport::ScreenCenterOf(*upgrade), 30);
    EXPECT_EQ(ShownHomePage(), "Lobby");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "2 fingers"));
    engine::Input::InjectFingerUp(1, {540, 1640});
    testsupport::RunFrames(2);
    // The same tap at the same place now works, which shows that the second finger alone had
    // stopped it.
    testsupport::TapAt(testsupport::ScreenCenterOf(*upgrade), 30);
    EXPECT_EQ(ShownHomePage(), "Upgrade");

    // The settings button is on the lobby page, so the test has to leave the upgrade page first.
    testsupport::Tap(std::string("UI/LayerBars/UIFooter/GroupTab/Tab_Lobby"), 30);
    ASSERT_EQ(ShownHomePage(), "Lobby");
    ASSERT_TRUE(testsupport::Tap(std::string(kLobbyPage) + "BtnFeatureSetting", 30));
    EXPECT_TRUE(SettingsShown());
}

TEST_F(FeatureTest, TheAnnouncementFadesInAfterTwoRealSecondsAndClosesAfterItsLastFeature) {
    StartWith();
    engine::GameObject* go = engine::Instantiate(UIMain::PageAddress(UIFeature::kPageName));
    ASSERT_NE(go, nullptr);
    UIFeature* page = go->GetComponent<UIFeature>();
    // Gives the new page a frame to start before the event is sent to it.
    testsupport::RunFrames(1);
    int closed = 0;
    FeatureArgs args;
    args.featureList = {FeatureType::Upgrade};
    args.callbackClose = [&] { ++closed; };
    // Game time stands still from here, so a fade that counted it would never begin.
    engine::Time::SetTimeScale(0);  // real time, whatever the game's speed
    EventManager::TriggerEvent(FeatureEvents::EVENT_FEATURE_UNLOCK_OPEN_UI, &args);
    EXPECT_EQ(page->mask->alpha(), 0);
    EXPECT_FALSE(page->btnContinue->IsInteractable());
    // 100 frames are about 1.67 s, still inside the wait; the 30 after them make about 2.17 s,
    // past it.
    testsupport::RunFrames(100);
    EXPECT_EQ(page->mask->alpha(), 0);
    testsupport::RunFrames(30);
    EXPECT_EQ(page->mask->alpha(), 1);
    // Put back because the time scale belongs to the whole engine, not to this page.
    engine::Time::SetTimeScale(1);
    page->CheckNext();
    EXPECT_EQ(closed, 1) << "a one-feature announcement closes at once";
    page->CheckNext();
    EXPECT_EQ(closed, 1) << "the callback was the payload's, run once";
}

TEST(FeatureLockTest, EveryFeatureIsOpenAndUnlockingTakesOnlyTheFirstOccurrence) {
    // There is no fixture here, so the test clears what earlier ones may have left in the static
    // list.
    engine::ResetEngine();
    EXPECT_TRUE(FeatureLock::CheckIsAllFeatureUnlock());
    EXPECT_FALSE(FeatureLock::CheckIsUnlock(FeatureType::Upgrade));
    // The list is returned by reference and assigned in place. Tower is in it twice, to show how
    // many entries one unlock takes.
    FeatureLock::listLockTypeArgs() = {FeatureType::Tower, FeatureType::Upgrade, FeatureType::Tower};
    FeatureSystem system;
    EXPECT_TRUE(system.GetLockFeatureList().empty()) << "nothing is taken from the locked list";
    // Only the first Tower goes, which leaves Upgrade and the second Tower in their order. Shop is
    // not in the list and changes nothing.
    system.OnUnlockFeature({FeatureType::Tower, FeatureType::Shop});
    EXPECT_EQ(FeatureLock::listLockTypeArgs(), (std::vector<FeatureType>{FeatureType::Upgrade, FeatureType::Tower}));
    engine::ResetEngine();
    EXPECT_TRUE(FeatureLock::CheckIsAllFeatureUnlock()) << "the engine's reset empties it";
}

}  // namespace
