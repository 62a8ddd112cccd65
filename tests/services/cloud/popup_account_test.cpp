// The save-conflict popup: its labels, and what each of its two choices does to the save in memory and on
// disk; a cloud copy that is no save, or that cannot be written, is refused and the device's save stays.
#include "services/cloud/popup_account.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/save/user_data_storage.h"
#include "engine/ui/text.h"
#include "services/register.h"
#include "tests/meta/meta_fixture.h"
#include "tests/support/log_recorder.h"
#include "tests/support/ui_driver.h"
#include "ui/shell/ui_main.h"

namespace {

// Starts each test from a device save at chapter 2 that is both in memory and on disk, so 2 means
// untouched and another chapter means an adopted copy. A copy travels in two steps:
// ReceiveCloudCopy parses the text and parks it in cloudUserData, then OnConfirmSyncCloudData,
// reached by a tap or called directly, makes it the current save and writes it. The checks look at
// both ends, GameData::userData for memory and SavedChapter for the file, while Dialogs tells
// whether the player was shown a message.
class PopupAccountTest : public metatest::MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        services::RegisterTemplates();
        GameData::userData->userProgress->chapter = 2;
        ASSERT_TRUE(GameData::OnSave());
    }
    // The arguments only describe the two saves; the copy itself is handed over separately through
    // ReceiveCloudCopy, so tests that adopt one pass the same chapter to both. Returns null when
    // no active popup of that name is in the layer after three frames, so callers assert on the
    // result first.
    PopupAccount* Open(int cloudChapter = 0) {
        PopupAccountArgs args;
        args.target = PopupAccount::kPopupName;
        args.localID = "1001";
        args.cloudID = "1002";
        args.localChapter = 2;
        args.cloudChapter = cloudChapter;
        args.localLevel = 14;
        args.cloudLevel = 3;
        args.localSaveTime = "2026-12-30 18:00";
        args.cloudSaveTime = "2026-12-29 09:30";
        popups->OnPopup(args);
        testsupport::RunFrames(3);
        for (engine::GameObject* go : LayerChildren(UIMain::kLayerPopup))
            if (go->name() == PopupAccount::kPopupName && go->activeSelf()) return go->GetComponent<PopupAccount>();
        return nullptr;
    }
    /// A cloud copy: the device's save with another chapter.
    std::string CloudText(int chapter) {
        // Copying the save copies its section pointers, so the progress section is replaced by a
        // fresh object before its chapter changes. Without that, asking for chapter 7 would also
        // turn the device's save in memory into chapter 7.
        UserSaveData copy = *GameData::userData;
        copy.userProgress = std::make_shared<UserProgress>(*GameData::userData->userProgress);
        copy.userProgress->chapter = chapter;
        return UserDataStorage::ToJsonText(copy);
    }
    // Reads the file again instead of trusting memory. A result of -1 covers a file that can't be
    // read, text that doesn't parse and a save without a progress section, none of which can be
    // confused with the chapters used here.
    static int SavedChapter() {
        auto text = UserDataStorage::ReadUserData();
        if (!text) return -1;
        auto parsed = UserDataStorage::FromJsonText(*text);
        return parsed.data && parsed.data->userProgress ? parsed.data->userProgress->chapter : -1;
    }
    // Goes through a screen position, so the button has to be reachable by input, not merely
    // present. A failed assertion leaves only this helper; the calling test carries on.
    void Tap(PopupAccount& popup, const char* path) {
        engine::Transform* button = popup.transform().Find(path);
        ASSERT_NE(button, nullptr) << path;
        testsupport::TapAt(testsupport::ScreenCenterOf(button->gameObject()));
    }
    int Dialogs() const { return static_cast<int>(LayerChildren(UIMain::kLayerMessage).size()); }
};

TEST_F(PopupAccountTest, ShowsBothSidesWithTheirCaptions) {
    PopupAccount* popup = Open(/*cloudChapter=*/0);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->textLocalID->text(), "ID: 1001");
    EXPECT_EQ(popup->textCloudID->text(), "ID: 1002");
    EXPECT_EQ(popup->textLocalChapter->text(), "Chapter 2");
    EXPECT_EQ(popup->textCloudChapter->text(), "Chapter 0");
    EXPECT_EQ(popup->textLocalSaveTime->text(), "2026-12-30 18:00");
    EXPECT_EQ(popup->textCloudSaveTime->text(), "2026-12-29 09:30");
}

TEST_F(PopupAccountTest, KeepingTheDevicesSaveChangesNothing) {
    ASSERT_TRUE(settings->ReceiveCloudCopy(CloudText(7)));
    // Kept to compare identity later: an equal chapter alone would not show that the same save
    // object is still in use.
    auto local = GameData::userData;
    PopupAccount* popup = Open(7);
    ASSERT_NE(popup, nullptr);
    Tap(*popup, "Window/Local/BtnUseLocal");
    EXPECT_TRUE(popup->isClosing());
    EXPECT_EQ(GameData::userData, local);
    EXPECT_EQ(GameData::userData->userProgress->chapter, 2);
    EXPECT_EQ(SavedChapter(), 2);
    EXPECT_EQ(Dialogs(), 0);
}

TEST_F(PopupAccountTest, TakingTheCloudsSaveWritesItAndRestarts) {
    ASSERT_TRUE(settings->ReceiveCloudCopy(CloudText(7)));
    PopupAccount* popup = Open(7);
    ASSERT_NE(popup, nullptr);
    // The recorder has to exist before the tap, because the restart line is logged while the tap
    // is handled.
    testsupport::LogRecorder log;
    Tap(*popup, "Window/Cloud/BtnUseCloud");
    EXPECT_TRUE(popup->isClosing());
    EXPECT_EQ(GameData::userData->userProgress->chapter, 7);
    EXPECT_EQ(SavedChapter(), 7) << "the adopted copy reached the disk";
    EXPECT_EQ(settings->cloudUserData, nullptr) << "the copy is used once";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "restarting to load it"));
    EXPECT_EQ(Dialogs(), 0);
    // A second tap, or a second adoption, finds nothing to adopt.
    settings->OnConfirmSyncCloudData();
    EXPECT_EQ(GameData::userData->userProgress->chapter, 7);
}

TEST_F(PopupAccountTest, ACopyMissingSectionsGetsThemLikeALoadedSave) {
    // Only the progress section is in the text, so the item and account sections checked below
    // must be filled in during adoption; otherwise code that follows those pointers would meet
    // null.
    ASSERT_TRUE(settings->ReceiveCloudCopy(R"({"userProgress": {"chapter": 5}})"));
    settings->OnConfirmSyncCloudData();
    ASSERT_NE(GameData::userData->userItem, nullptr);
    ASSERT_NE(GameData::userData->userAccount, nullptr);
    EXPECT_EQ(GameData::userData->userProgress->chapter, 5);
    EXPECT_EQ(SavedChapter(), 5);
}

struct DamagedCase {
    const char* name;
    const char* text;
};

class PopupAccountDamaged : public PopupAccountTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(PopupAccountDamaged, IsRefusedWithAMessageAndTheDevicesSaveStays) {
    auto local = GameData::userData;
    settings->cloudUserData = std::make_shared<UserSaveData>();  // an older copy is dropped too
    EXPECT_FALSE(settings->ReceiveCloudCopy(GetParam().text));
    EXPECT_EQ(settings->cloudUserData, nullptr);
    // Confirming after a refusal must find nothing to adopt. The single dialog expected below also
    // shows that this call adds no second message.
    settings->OnConfirmSyncCloudData();
    testsupport::RunFrames(3);
    EXPECT_EQ(GameData::userData, local);
    EXPECT_EQ(SavedChapter(), 2);
    ASSERT_EQ(Dialogs(), 1);
    EXPECT_EQ(LayerChildren(UIMain::kLayerMessage)[0]->name(), MessageManager::kGenericDialog);
}

// The cases fail at different depths: cut-off JSON, valid JSON with a string where the chapter
// number belongs, valid JSON whose root is an array, and no text at all. The last argument turns
// each case's name into the test's suffix, which must therefore be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Copies, PopupAccountDamaged,
                         ::testing::Values(DamagedCase{"NotJson", "{\"userProgress\": {"},
                                           DamagedCase{"WrongTypes", R"({"userProgress": {"chapter": "seven"}})"},
                                           DamagedCase{"NotAnObject", "[1, 2, 3]"}, DamagedCase{"Empty", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupAccountTest, ACopyThatCannotBeWrittenLeavesTheDevicesSaveInMemoryToo) {
    ASSERT_TRUE(settings->ReceiveCloudCopy(CloudText(7)));
    auto local = GameData::userData;
    // The save folder becomes a file: nothing can be written there.
    const std::string folder = UserDataStorage::userdataPath();
    // Renamed rather than deleted, so the original save can be put back and read at the end.
    std::filesystem::rename(folder, folder + ".kept");
    // The temporary stream closes at the end of this statement, leaving a plain file where the
    // folder is expected.
    std::ofstream(folder) << "in the way";
    settings->OnConfirmSyncCloudData();
    testsupport::RunFrames(3);
    EXPECT_EQ(GameData::userData, local);
    EXPECT_EQ(GameData::userData->userProgress->chapter, 2);
    EXPECT_EQ(Dialogs(), 1);
    // The placeholder has to go before the folder can take its path back; only then can
    // SavedChapter read the device's save again.
    std::filesystem::remove(folder);
    std::filesystem::rename(folder + ".kept", folder);
    EXPECT_EQ(SavedChapter(), 2);
}

}  // namespace
