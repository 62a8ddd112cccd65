// The start-up tells the player when the save could not be read (the game then began a new one).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/locale/localization.h"
#include "engine/ui/text.h"
#include "tests/startup/game_scene_fixture.h"
#include "ui/popups/message_manager.h"

namespace {

class SaveNoticeTest : public gametest::GameSceneTest {
protected:
    // An absent dialog reads as empty text, which the checks on the notice then report as a
    // failure.
    static std::string DialogText() {
        engine::GameObject* text = testsupport::FindPath("UI/LayerMessage/MsgGeneric/Window/Content/Text");
        return text ? text->GetComponent<engine::Text>()->text() : std::string();
    }
};

TEST_F(SaveNoticeTest, AnUnreadableSaveIsToldAtStartUp) {
    std::filesystem::create_directories(UserDataStorage::userdataPath());
    // Broken JSON, written and closed within this one statement, so start-up finds the whole text
    // on disk.
    std::ofstream(UserDataStorage::SaveFilePath()) << "{ not a save";
    RunStartUp();
    ASSERT_TRUE(GameData::LastSaveRecovery());
    std::string text = DialogText();
    // Position 0 is the only place this rfind may match, so the notice must open the dialog's
    // text; the name of the kept file may follow anywhere.
    EXPECT_EQ(text.rfind(Localization::Get(MessageManager::TEXT_SAVE_RECOVERED), 0), 0u) << text;
    EXPECT_NE(text.find(GameData::LastSaveRecovery()->keptAs), std::string::npos) << "where the old file is";
}

TEST_F(SaveNoticeTest, AReadableSaveShowsNoDialog) {
    // Must precede RunStartUp, which reads the save.
    WriteSaveWithFirstGame(false);
    RunStartUp();
    EXPECT_EQ(testsupport::FindPath("UI/LayerMessage/MsgGeneric"), nullptr);
}

}  // namespace
