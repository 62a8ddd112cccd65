// What the start-up sets up of the meta services: their layers and overlay in the UI root, the saver, the
// clock that stamps saves, the sound; and the dialog that tells the player the save could not be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/acting/ui_acting.h"
#include "core/locale/localization.h"
#include "core/save/game_saver.h"
#include "core/save/user_data_storage.h"
#include "engine/audio/audio_mixer.h"
#include "engine/platform/encrypted_store.h"
#include "engine/ui/text.h"
#include "meta/audio/audio_control.h"
#include "meta/popups/message_manager.h"
#include "meta/popups/ui_message.h"
#include "meta/popups/ui_popup.h"
#include "meta/settings/setting_manager.h"
#include "meta/time/time_manager.h"
#include "meta/tips/ui_tip.h"
#include "services/cloud/cloud_config.h"
#include "services/cloud/token_manager.h"
#include "tests/startup/game_scene_fixture.h"
#include "ui/shell/ui_main.h"

namespace {

// The save file has to be in place before start-up reads it, so each test calls RunStartUp itself
// instead of leaving it to a shared SetUp.
class MetaStartupTest : public gametest::GameSceneTest {
protected:
    // Gives an empty string when the dialog is not in the scene, so a notice that never opened
    // shows up as a failed text check instead of a null dereference.
    static std::string DialogText() {
        engine::GameObject* text = testsupport::FindPath("UI/LayerMessage/MsgGeneric/Window/Content/Text");
        return text ? text->GetComponent<engine::Text>()->text() : std::string();
    }
};

TEST_F(MetaStartupTest, AnUnreadableSaveIsToldAtStartUp) {
    std::filesystem::create_directories(UserDataStorage::userdataPath());
    // The folder is made first because ofstream does not create directories. The stream is a
    // temporary that closes at the end of this statement, so the text is on disk before RunStartUp
    // begins.
    std::ofstream(UserDataStorage::SaveFilePath()) << "{ not a save";
    RunStartUp();
    // An ASSERT rather than an EXPECT, since the recovery record is dereferenced below.
    ASSERT_TRUE(GameData::LastSaveRecovery());
    std::string text = DialogText();
    // With a start position of 0, rfind can match only at the very beginning, so this is a "starts
    // with" test: 0 when the dialog opens with the notice, npos otherwise.
    EXPECT_EQ(text.rfind(Localization::Get(MessageManager::TEXT_SAVE_RECOVERED), 0), 0u) << text;
    EXPECT_NE(text.find(GameData::LastSaveRecovery()->keptAs), std::string::npos) << "where the old file is";
}

TEST_F(MetaStartupTest, ASaveReadInPartNamesWhatStartedAfresh) {
    std::filesystem::create_directories(UserDataStorage::userdataPath());
    // Well-formed JSON in which two of the three sections hold quoted text as values: level is "4"
    // and item_coin is "x". Those sections are expected to start afresh, while userStats with its
    // battleCount of 3 comes through.
    std::ofstream(UserDataStorage::SaveFilePath())
        << R"({"userProgress":{"isFirstGame":false,"level":"4"},"userItem":{"userItemDict":{"item_coin":"x"}},)"
        << R"("userStats":{"battleCount":3}})";
    RunStartUp();
    ASSERT_TRUE(GameData::LastSaveRecovery());
    std::string text = DialogText();
    EXPECT_NE(text.find("could not be read and started afresh: level and chapter, coins and items."),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(GameData::LastSaveRecovery()->keptAs), std::string::npos) << "where the copy is";
    EXPECT_EQ(GameData::userData->userStats->battleCount, 3) << "the rest is kept";
}

TEST_F(MetaStartupTest, DeletingTheAccountErasesTheDeviceIdAndTheTokenWithTheSave) {
    RunStartUp();
    // The device id and the token are both written first, so that the store file exists and its
    // absence after the deletion means something.
    ASSERT_TRUE(TokenManager::SetDeviceId("device-42"));
    ASSERT_TRUE(TokenManager::Store().SetString(CloudConfig::Get().tokenKey, "token-42"));
    const std::string store = engine::EncryptedStore::DefaultPath();
    ASSERT_TRUE(std::filesystem::exists(store));
    ASSERT_TRUE(GameData::OnSave());
    SettingManager::DeleteAccountNow();
    EXPECT_FALSE(std::filesystem::exists(store));
    EXPECT_EQ(TokenManager::GetDeviceId(), "") << "nothing is left in memory either";
    EXPECT_EQ(TokenManager::GetStoredToken(), "");
    EXPECT_FALSE(std::filesystem::exists(UserDataStorage::SaveFilePath()));
    testsupport::RunFrames(120);  // the restart
    // Without the store's keeper its file is erased all the same.
    engine::EncryptedStore other;
    // Fills a store again through a separate object, so the second deletion has data to erase that
    // TokenManager did not write.
    ASSERT_TRUE(other.Open("pw", "salt"));
    ASSERT_TRUE(other.SetString("k", "secret"));
    // Destroyed at once rather than at the end of a frame, so DeleteAccountNow already runs
    // without a TokenManager instance.
    engine::Object::DestroyImmediate(TokenManager::Instance());
    SettingManager::DeleteAccountNow();
    EXPECT_FALSE(std::filesystem::exists(store));
}

TEST_F(MetaStartupTest, TheServicesAreWiredIntoTheScene) {
    RunStartUp();
    UIMain* ui = UIMain::Instance();
    EXPECT_NE(ui->Layer(UIMain::kLayerTip)->gameObject().GetComponent<UITip>(), nullptr);
    EXPECT_NE(ui->Layer(UIMain::kLayerMessage)->gameObject().GetComponent<UIMessage>(), nullptr);
    EXPECT_NE(ui->Layer(UIMain::kLayerPopup)->gameObject().GetComponent<UIPopup>(), nullptr);
    UIActing* acting = ui->Layer(UIMain::kLayerStatic)->GetComponentInChildren<UIActing>(true);
    ASSERT_NE(acting, nullptr);
    EXPECT_FALSE(acting->objMask->activeSelf());
    EXPECT_NE(GameSaver::Instance(), nullptr);
    ASSERT_NE(AudioControl::Instance(), nullptr);
    EXPECT_TRUE(AudioControl::Instance()->isSound);

    // The save is stamped with the game clock, which ticks on.
    TimeManager* time = TimeManager::Instance();
    int before = time->secPassed;
    // At a sixtieth of a second per frame, 61 frames make about 1.017 s: just past one tick of the
    // clock and far from a second one.
    testsupport::RunFrames(61);
    EXPECT_EQ(time->secPassed, before + 1);
    ASSERT_TRUE(GameSaver::Instance()->OnSave());
    // No frame runs between the save and this line, so secPassed is still the value that was
    // stamped. With a loginTimespan of 1000 and 5 seconds passed, saveTime is 1005.
    EXPECT_EQ(GameData::userData->userAccount->saveTime, time->loginTimespan + time->secPassed);
}

TEST_F(MetaStartupTest, AReadableSaveShowsNoDialog) {
    WriteSaveWithFirstGame(false);
    RunStartUp();
    // Looks for the dialog's own root rather than its text, so a dialog with an empty text would
    // fail here too.
    EXPECT_EQ(testsupport::FindPath("UI/LayerMessage/MsgGeneric"), nullptr);
}

}  // namespace
