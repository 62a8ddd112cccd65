// Settings: the four switches stored and applied at once, kept over a restart; the language change that
// restarts into the new language and keeps the save; deleting the account into a new game; the support
// mail and the cloud actions, which say there is no cloud save.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "battle/run/battle_system.h"
#include "core/locale/languages.h"
#include "core/locale/localization.h"
#include "core/save/user_data_storage.h"
#include "core/settings/setting_keys.h"
#include "engine/audio/audio_mixer.h"
#include "engine/platform/open_url.h"
#include "engine/platform/prefs.h"
#include "engine/platform/vibration.h"
#include "meta/audio/audio_control.h"
#include "meta/items/item_system.h"
#include "meta/settings/setting_manager.h"
#include "meta/settings/ui_setting.h"
#include "tests/meta/meta_fixture.h"
#include "tests/startup/game_scene_fixture.h"
#include "tests/support/log_recorder.h"
#include "tests/support/ui_driver.h"
#include "ui/common/common_utility.h"
#include "ui/shell/ui_main.h"

namespace {

// An open page hangs under GroupActive, so finding this path also serves as the sign that the page
// has opened.
constexpr const char* kPage = "UI/GroupActive/UISetting";
constexpr const char* kWindow = "UI/GroupActive/UISetting/Window";

// Starts from 1000, a level no test expects, so a lookup that writes nothing cannot pass for a
// real one.
float Level(const char* parameter) {
    float db = 1000;
    AudioControl::Instance()->audioMixer->GetFloat(parameter, db);
    return db;
}

// Runs the whole game scene from its start-up, because these tests restart the game and then look
// at what the new scene has loaded.
class SettingsFlowTest : public gametest::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        RunStartUp();
    }
    // The page does not open within the call, so this waits up to 60 frames for it and then gives
    // it one more frame before a test reads or taps it.
    void OpenPage() {
        SettingManager::Instance()->Open();
        ASSERT_TRUE(testsupport::RunUntil([] { return testsupport::FindPath(kPage) != nullptr; }, 60, "settings open"));
        testsupport::RunFrames(1);
    }
    // The path is relative to the window. A missing object counts as not shown, and so does one
    // that is active itself under an inactive parent.
    static bool Shown(const std::string& relative) {
        engine::GameObject* go = testsupport::FindPath(std::string(kWindow) + "/" + relative);
        return go && go->activeInHierarchy();
    }
    /// Taps a button of the front dialog.
    static void Answer(const char* dialog, const char* button) {
        // Dialogs also appear some frames after the tap that asks for them, so the button is
        // tapped only once the dialog is found.
        ASSERT_TRUE(testsupport::RunUntil(
            [&] { return testsupport::FindPath(std::string("UI/LayerMessage/") + dialog) != nullptr; }, 30, dialog));
        ASSERT_TRUE(testsupport::Tap(std::string("UI/LayerMessage/") + dialog + "/Window/" + button));
    }
    /// Runs until a restart asked for meanwhile has brought the game back to Home, or for a new game into the
    /// tutorial battle.
    void RunUntilRestarted(engine::Ref<Game> old, bool newGame = false) {
        // The reference turns false when the old Game is destroyed. Without this wait the check
        // for Home could pass at once on the scene that is about to go. Callers must take the
        // reference before they trigger the restart.
        ASSERT_TRUE(testsupport::RunUntil([&] { return !old; }, 120, "old scene gone"));
        if (newGame) {
            // The battle system may not exist yet while the scene loads, so the instance is tested
            // before its state is read.
            ASSERT_TRUE(testsupport::RunUntil(
                [] { return BattleSystem::Instance() && BattleSystem::Instance()->GetState() != BattleState::None; },
                600, "the tutorial battle after the restart"));
            return;
        }
        ASSERT_TRUE(testsupport::RunUntil([] { return InState(GameStates::Home); }, 600, "Home after the restart"));
    }
};

TEST_F(SettingsFlowTest, SwitchesStoreAndApplyAtOnceAndSurviveARestart) {
    SettingManager* settings = SettingManager::Instance();
    // A switch is stored as a number: 1 is on and -1 is off.
    EXPECT_EQ(std::vector<int>({settings->isSoundOn, settings->isMusicOn, settings->isNotiOn, settings->isHapticOn}),
              std::vector<int>({1, 1, 1, 1}))
        << "a first start has every switch on";
    // Sound effects play at 0 when switched on, while the ambient channel has its own level of
    // -14. Switched off, both go to -80.
    EXPECT_FLOAT_EQ(Level(AudioControl::kSfxParameter), 0);
    EXPECT_FLOAT_EQ(Level(AudioControl::kAmbientParameter), -14);
    OpenPage();
    for (const char* row : {"Sound", "Music", "Notification", "Haptic"})
        EXPECT_FALSE(Shown(std::string("MainPage/") + row + "/Switch/Off")) << row;

    // The recorder has to exist before the taps, since both log lines are looked for after the
    // second one.
    testsupport::LogRecorder log;
    ASSERT_TRUE(testsupport::Tap(std::string(kWindow) + "/MainPage/Sound/Switch"));
    // The default of 0 is neither on nor off, so a key that was never written cannot pass for a
    // stored switch.
    EXPECT_EQ(engine::Prefs::GetInt(SettingKeys::SOUND, 0), -1);
    EXPECT_FLOAT_EQ(Level(AudioControl::kSfxParameter), -80);
    EXPECT_TRUE(Shown("MainPage/Sound/Switch/Off"));
    ASSERT_TRUE(testsupport::Tap(std::string(kWindow) + "/MainPage/Sound/Switch"));
    EXPECT_EQ(engine::Prefs::GetInt(SettingKeys::SOUND, 0), 1);
    EXPECT_FLOAT_EQ(Level(AudioControl::kSfxParameter), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "sound setting: -1"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "sound setting: 1"));

    ASSERT_TRUE(testsupport::Tap(std::string(kWindow) + "/MainPage/Music/Switch"));
    ASSERT_TRUE(testsupport::Tap(std::string(kWindow) + "/MainPage/Haptic/Switch"));
    // The one music switch mutes two mixer channels, music and ambient.
    EXPECT_FLOAT_EQ(Level(AudioControl::kMusicParameter), -80);
    EXPECT_FLOAT_EQ(Level(AudioControl::kAmbientParameter), -80);
    // Earlier taps may have vibrated, so the record is emptied to make the check speak of this one
    // call.
    engine::Vibration::ClearRecorded();
    CommonUtility::Haptic(HapticTypes::LightImpact);
    EXPECT_TRUE(engine::Vibration::recorded().empty()) << "haptics off at once";

    engine::Ref<Game> old = Game::Instance();
    Game::Instance()->Restart();
    RunUntilRestarted(old);
    // The restart replaces the scene, so the manager is fetched again instead of using the pointer
    // taken before it.
    settings = SettingManager::Instance();
    EXPECT_EQ(std::vector<int>({settings->isSoundOn, settings->isMusicOn, settings->isNotiOn, settings->isHapticOn}),
              std::vector<int>({1, -1, 1, -1}));
    // The stored switch has to reach the mixer during start-up, as nothing on the settings page is
    // touched after the restart.
    EXPECT_FLOAT_EQ(Level(AudioControl::kMusicParameter), -80) << "muted from the start";
    EXPECT_FLOAT_EQ(Level(AudioControl::kSfxParameter), 0);
}

TEST_F(SettingsFlowTest, ALanguageChangeAsksStoresRestartsAndKeepsTheSave) {
    ASSERT_EQ(Localization::language(), "en");
    // These coins exist only in memory. They are found again at the end only if the language
    // change saves before it restarts.
    ItemSystem::Instance()->GainItem(ItemNames::COIN, 77);  // not saved yet
    OpenPage();
    ASSERT_TRUE(testsupport::Tap(std::string(kWindow) + "/SecondaryPage/BtnLanguage"));
    EXPECT_TRUE(Shown("ViewLanguage"));
    ASSERT_TRUE(testsupport::Tap(std::string(kWindow) + "/ViewLanguage/BtnDE"));
    // Cancelling leaves the language view open, so the same button can be tapped again below.
    Answer("MsgConfirm", "BtnCancel");
    testsupport::RunFrames(2);
    EXPECT_EQ(engine::Prefs::GetString(SettingKeys::LANGUAGE), "en") << "cancelling changes nothing";

    ASSERT_TRUE(testsupport::Tap(std::string(kWindow) + "/ViewLanguage/BtnDE"));
    // Taken before the confirm, because the confirm is what starts the restart.
    engine::Ref<Game> old = Game::Instance();
    Answer("MsgConfirm", "BtnConfirm");
    // Read directly after the tap with no extra frames run, so the new language must be stored by
    // the confirm itself.
    EXPECT_EQ(engine::Prefs::GetString(SettingKeys::LANGUAGE), "de") << "stored before the restart";
    RunUntilRestarted(old);
    EXPECT_EQ(Localization::language(), "de");
    EXPECT_EQ(Languages::GetLanguageCode(), "de");
    EXPECT_EQ(ItemSystem::Instance()->GetItemNum(ItemNames::COIN), 77);
}

TEST_F(SettingsFlowTest, DeletingTheAccountAsksFirstThenStartsANewGame) {
    ItemSystem::Instance()->GainItem(ItemNames::COIN, 500);
    // Puts a save on disk, so that the check after cancelling has something to find and the
    // deletion something to remove.
    ASSERT_TRUE(GameData::OnSave());
    // Switches the sound off so that the stored value differs from the default: -1 must survive
    // the cancel and be gone after the confirm.
    SettingManager::Instance()->OnSound();
    OpenPage();
    ASSERT_TRUE(testsupport::Tap(std::string(kWindow) + "/SecondaryPage/BtnProgress"));
    ASSERT_TRUE(testsupport::Tap(std::string(kWindow) + "/ViewProgress/BtnDelete"));
    Answer("MsgWarning", "BtnCancel");
    testsupport::RunFrames(2);
    EXPECT_TRUE(UserDataStorage::ReadUserData().has_value());
    EXPECT_EQ(engine::Prefs::GetInt(SettingKeys::SOUND, 0), -1) << "dismissed: everything kept";

    ASSERT_TRUE(testsupport::Tap(std::string(kWindow) + "/ViewProgress/BtnDelete"));
    engine::Ref<Game> old = Game::Instance();
    Answer("MsgWarning", "BtnConfirm");
    RunUntilRestarted(old, /*newGame=*/true);
    EXPECT_EQ(ItemSystem::Instance()->GetItemNum(ItemNames::COIN), 0) << "a new game";
    SettingManager* settings = SettingManager::Instance();
    EXPECT_EQ(std::vector<int>({settings->isSoundOn, settings->isMusicOn, settings->isNotiOn, settings->isHapticOn}),
              std::vector<int>({1, 1, 1, 1}));
    // The switches above read 1 although no key is stored, so they are the defaults and not
    // leftovers of the old account.
    EXPECT_FALSE(engine::Prefs::HasKey(SettingKeys::SOUND));
    EXPECT_EQ(engine::Prefs::GetString(SettingKeys::LANGUAGE),
              Languages::CheckContainLanguage(Languages::DeviceLanguageCode()))
        << "derived from the device anew";
}

// Nothing here restarts the game, so the lighter meta fixture is enough and no start-up runs.
class SettingActionsTest : public metatest::MetaTest {};

TEST_F(SettingActionsTest, TheSupportMailCarriesThePlayersIdEscaped) {
    // The escape works on bytes: é is two bytes in UTF-8 and becomes %C3%A9. The tilde is an
    // unreserved character and stays as it is.
    EXPECT_EQ(SettingManager::EscapeURL("a b&c=d/é~"), "a%20b%26c%3Dd%2F%C3%A9~");
    GameData::userData->userAccount->userID = 4711;
    std::string record = dir->path() + "/opened.txt";
    // The script stands in for the program that opens links and writes its argument to a file. It
    // writes to a temporary name and then renames it, so the loop below never finds a half-written
    // record.
    std::string script = dir->WriteFile("opener.sh", "#!/bin/sh\nprintf '%s' \"$1\" > '" + record + ".tmp'\nmv '" +
                                                         record + ".tmp' '" + record + "'\n");
    ::chmod(script.c_str(), 0700);
    engine::UrlOpener::SetProgram(script);
    settings->OnSupport();
    // The script runs as a process of its own, so the wait is in real time and not in frames: at
    // most 500 times 10 ms, or 5 s.
    for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(record);
    std::string url((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(url.rfind(std::string("mailto:") + SettingManager::kSupportAddress + "?subject=", 0), 0u) << url;
    // Prefix and player id are escaped together as one subject, so the expected text is built with
    // the same function.
    EXPECT_NE(url.find(SettingManager::EscapeURL(std::string(SettingManager::kSupportSubjectPrefix) + "4711")),
              std::string::npos)
        << url;
    EXPECT_EQ(engine::UrlOpener::Check(SettingManager::kPolicyAddress), "");
}

TEST_F(SettingActionsTest, CloudActionsSayThereIsNoCloudSaveAndLeaveNoLoadingDialog) {
    int succeeded = 0;
    settings->OnUploadData([&] { ++succeeded; });
    testsupport::RunFrames(3);
    // A single dialog left after three frames means that the loading dialog has gone and only the
    // message remains.
    std::vector<engine::GameObject*> dialogs = LayerChildren(UIMain::kLayerMessage);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->name(), MessageManager::kGenericDialog);
    EXPECT_EQ(succeeded, 0);

    // Holds the same shared pointer, so the comparison below checks that the save object was not
    // replaced, not merely that it looks alike.
    auto local = GameData::userData;
    settings->OnConfirmSyncCloudData();  // no cloud copy: the save stays
    EXPECT_EQ(GameData::userData, local);
}

}  // namespace
