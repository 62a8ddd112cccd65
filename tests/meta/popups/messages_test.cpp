// Dialogs and popups: every dialog kind made by the message layer, the loading dialogs closing together,
// confirm and cancel, the update text, missing templates, and popups by name closing once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/application.h"
#include "engine/platform/open_url.h"
#include "engine/ui/text.h"
#include "meta/popups/msg_dialogs.h"
#include "meta/rate/popup_rate.h"
#include "tests/meta/meta_fixture.h"
#include "tests/startup/game_scene_fixture.h"
#include "tests/support/log_recorder.h"
#include "tests/support/ui_driver.h"
#include "ui/shell/ui_main.h"

namespace {

using ::testing::ElementsAre;

// The tests ask MessageManager or PopupManager for a window, run a few frames so that it can be
// made, then read the layer's children from the scene. Buttons are either tapped by their path or
// reached by calling the component directly. What counts as shown is what LayerChildren returns,
// so a window is gone as soon as its destruction is requested, before the object itself
// disappears.
class MessagesTest : public metatest::MetaTest {
protected:
    std::vector<engine::GameObject*> Dialogs() const { return LayerChildren(UIMain::kLayerMessage); }
    // The names keep the order of the layer's children, which lets a test check the request order
    // as well as the kinds.
    std::vector<std::string> DialogKinds() const {
        std::vector<std::string> kinds;
        for (engine::GameObject* d : Dialogs()) kinds.push_back(d->name());
        return kinds;
    }
    // The dialog must have a Window child. Among its direct children the last one named Content
    // supplies the text, and without such a child the result is an empty string.
    std::string ContentOf(engine::GameObject* dialog) const {
        engine::GameObject* text = nullptr;
        for (engine::Transform* t : dialog->transform().Find("Window")->children())
            if (t->gameObject().name() == "Content") text = &t->Find("Text")->gameObject();
        return text ? text->GetComponent<engine::Text>()->text() : std::string();
    }
};

TEST_F(MessagesTest, EveryKindOpensItsOwnDialogInRequestOrder) {
    messages->OnLoading();
    messages->OnGenericMessage(MessageManager::TEXT_IAP_FAILED);
    messages->OnUpdate(MessageLocKeys::MSG_LOC_UPDATE_INVALID_APP, "1.0", "");
    messages->OnWarning(SettingManager::MSG_WARNING_DELETE_ACCOUNT, {});
    messages->OnConfrim(SettingManager::MSG_CONFIRM_CHANGE_LANGUAGE, {});
    messages->OnTimeout({});
    // The calls above only make requests; the dialogs are read after these frames.
    testsupport::RunFrames(2);
    EXPECT_THAT(DialogKinds(),
                ElementsAre("MsgLoading", "MsgGeneric", "MsgUpdate", "MsgWarning", "MsgConfirm", "MsgTimeout"));
    // Index 0 is the loading dialog, so the indexes from 1 on follow the order of the calls above.
    EXPECT_EQ(ContentOf(Dialogs()[1]), Localization::Get(MessageManager::TEXT_IAP_FAILED));
    EXPECT_EQ(ContentOf(Dialogs()[2]), Localization::Get(MessageLocKeys::MSG_LOC_UPDATE_INVALID_APP));
    EXPECT_EQ(ContentOf(Dialogs()[3]), Localization::Get(SettingManager::MSG_WARNING_DELETE_ACCOUNT));
}

TEST_F(MessagesTest, OneCloseLoadingClosesEveryLoadingDialogAlsoOneStillBeingMade) {
    messages->OnLoading();
    messages->OnLoading();
    // A dialog of another kind stands beside the loading ones, to show that CloseLoading leaves it
    // alone.
    messages->OnGenericMessage("");
    testsupport::RunFrames(2);
    ASSERT_EQ(Dialogs().size(), 3u);
    messages->CloseLoading();
    testsupport::RunFrames(1);
    EXPECT_THAT(DialogKinds(), ElementsAre("MsgGeneric"));

    // An answer quicker than the dialog: the loading dialog never stays behind.
    messages->OnLoading();
    messages->CloseLoading();
    // Several frames run so that a dialog finished late would have time to appear.
    testsupport::RunFrames(3);
    EXPECT_THAT(DialogKinds(), ElementsAre("MsgGeneric"));
}

TEST_F(MessagesTest, ConfirmRunsItsActionOnceCancelAndEmptyActionsOnlyClose) {
    int confirmed = 0;
    messages->OnConfrim(SettingManager::MSG_CONFIRM_CHANGE_LANGUAGE, [&] { ++confirmed; });
    messages->OnConfrim(SettingManager::MSG_CONFIRM_CHANGE_LANGUAGE, [&] { ++confirmed; });
    messages->OnConfrim(SettingManager::MSG_CONFIRM_CHANGE_LANGUAGE, {});
    testsupport::RunFrames(2);
    // This copy is taken before any dialog closes, so its indexes keep their meaning while the
    // layer shrinks: 0 and 1 carry the counting action, 2 has none.
    std::vector<engine::GameObject*> dialogs = Dialogs();
    ASSERT_EQ(dialogs.size(), 3u);
    // The last one is in front: confirm it by tapping, the way the player does.
    ASSERT_TRUE(testsupport::Tap("UI/LayerMessage/MsgConfirm/Window/BtnConfirm"));
    EXPECT_EQ(confirmed, 0) << "the front dialog had no action";
    // No frame has run since the tap, so confirming must request the destruction at once.
    EXPECT_EQ(Dialogs().size(), 2u);
    // Cancelling the second dialog drops its action, so the counter is still 0 afterwards and
    // reaches 1 only through the first.
    dialogs[1]->GetComponent<MsgText>()->OnCancel();
    testsupport::RunFrames(1);
    EXPECT_EQ(confirmed, 0);
    dialogs[0]->GetComponent<MsgBase>()->OnConfirm();
    testsupport::RunFrames(1);
    EXPECT_EQ(confirmed, 1);
    EXPECT_TRUE(Dialogs().empty());
}

TEST_F(MessagesTest, TheUpdateTextTakesBothVersionsOnlyWithATarget) {
    EXPECT_EQ(MsgUpdate::FormatVersions("{0} -> {1}", "1.0", "2.0"), "1.0 -> 2.0");
    // With "a" and "b", both {1} become "b"; {x} and the unclosed brace are copied as they are,
    // and "a" is not used because {0} does not occur.
    EXPECT_EQ(MsgUpdate::FormatVersions("{1}{1} {x} {", "a", "b"), "bb {x} {") << "stray braces stay";
    messages->OnUpdate(MessageLocKeys::MSG_LOC_UPDATE_VERSION_FORCED, "0.1.0", "0.2.0");
    // An empty target version leaves the text unformatted, placeholders included.
    messages->OnUpdate(MessageLocKeys::MSG_LOC_UPDATE_VERSION_FORCED, "0.1.0", "");
    testsupport::RunFrames(2);
    std::string raw = Localization::Get(MessageLocKeys::MSG_LOC_UPDATE_VERSION_FORCED);
    EXPECT_EQ(ContentOf(Dialogs()[0]), MsgUpdate::FormatVersions(raw, "0.1.0", "0.2.0"));
    // Needed beside the comparison above, which would also hold if the text had no placeholder for
    // the target version.
    EXPECT_NE(ContentOf(Dialogs()[0]).find("0.2.0"), std::string::npos);
    EXPECT_EQ(ContentOf(Dialogs()[1]), raw);
}

TEST_F(MessagesTest, ContentTextsAndMissingTemplates) {
    // An empty key gives the default text, while an unknown key gives an empty string.
    EXPECT_EQ(MessageManager::GetContentText(""), Localization::Get(MessageManager::TEXT_DEFAULT));
    EXPECT_EQ(MessageManager::GetContentText("msg/no_such_key"), "");
    testsupport::LogRecorder log;
    MessageArgs args;
    args.target = "MsgNothing";
    // A target without a template opens no dialog, and the error names the target.
    messages->OnShowMessage(args);
    testsupport::RunFrames(2);
    EXPECT_TRUE(Dialogs().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "MsgNothing"));
}

TEST_F(MessagesTest, TheRatingPopupWalksItsViewsAndClosesOnceOnRealTime) {
    popups->OnPopupRate();
    testsupport::RunFrames(2);
    std::vector<engine::GameObject*> shown = LayerChildren(UIMain::kLayerPopup);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->name(), PopupManager::kRatePopup);
    auto* rateView = shown[0]->GetComponent<PopupRate>();
    // Reads the active flags in the order main, rate, feedback, so each comparison also proves
    // that the other two views are hidden.
    auto views = [&] {
        return std::vector<bool>{rateView->objMain->activeSelf(), rateView->objRate->activeSelf(),
                                 rateView->objFeedback->activeSelf()};
    };
    EXPECT_EQ(views(), (std::vector<bool>{true, false, false}));
    ASSERT_TRUE(testsupport::Tap("UI/LayerPopup/Rate/Window/Main/BtnThumbDown"));
    EXPECT_EQ(views(), (std::vector<bool>{false, false, true}));
    // Called directly because the main view with its buttons is hidden by now. The rate view
    // replaces the feedback view even so.
    rateView->OnThumbUp();
    EXPECT_EQ(views(), (std::vector<bool>{false, true, false}));

    engine::Time::SetTimeScale(0);  // closed while paused: still gone a second later
    popups->CloseAll();
    // Closing twice must not start a second removal; the later checks expect the popup to vanish
    // without an error.
    popups->CloseAll();
    EXPECT_FALSE(shown[0]->activeSelf());
    testsupport::RunFrames(30);
    EXPECT_EQ(LayerChildren(UIMain::kLayerPopup).size(), 1u) << "hidden for its last second";
    // Recording starts here to cover the frames in which the popup is removed: it is still there
    // after 30 frames and gone after 65 in all.
    testsupport::LogRecorder log;
    testsupport::RunFrames(35);
    EXPECT_TRUE(LayerChildren(UIMain::kLayerPopup).empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    popups->OnPopupRate();
    testsupport::RunFrames(2);
    LayerChildren(UIMain::kLayerPopup)[0]->GetComponent<PopupRate>()->OnRate();
    // OnRate hides the popup at once, without waiting for a frame, and does so although the time
    // scale is still 0.
    EXPECT_FALSE(LayerChildren(UIMain::kLayerPopup)[0]->activeSelf());
}

TEST_F(MessagesTest, APurchaseFailureClosesTheLoadingDialogsAndSaysSo) {
    messages->OnLoading();
    // The loading dialog has to exist before the failure arrives, or its closing would not be
    // tested.
    testsupport::RunFrames(2);
    messages->OnIAPFailed();
    testsupport::RunFrames(2);
    EXPECT_THAT(DialogKinds(), ElementsAre(MessageManager::kGenericDialog));
    EXPECT_EQ(ContentOf(Dialogs()[0]), Localization::Get(MessageManager::TEXT_IAP_FAILED));
}

// Continue runs the caller's action and closes; Reconnect restarts the game and leaves the dialog (the restart
// takes it away). Without a game to restart, Reconnect says so and changes nothing.
TEST_F(MessagesTest, TheTimeOutDialogContinuesOnceAndCannotReconnectWithoutAGame) {
    int continued = 0;
    messages->OnTimeout([&] { ++continued; });
    testsupport::RunFrames(2);
    ASSERT_THAT(DialogKinds(), ElementsAre(MessageManager::kTimeoutDialog));
    testsupport::LogRecorder log;
    ASSERT_TRUE(testsupport::Tap("UI/LayerMessage/MsgTimeout/Window/BtnReconnect"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "cannot restart"));
    EXPECT_THAT(DialogKinds(), ElementsAre(MessageManager::kTimeoutDialog)) << "Reconnect does not close it";
    // The caller's action belongs to Continue alone; a failed reconnect must not run it.
    EXPECT_EQ(continued, 0);
    ASSERT_TRUE(testsupport::Tap("UI/LayerMessage/MsgTimeout/Window/BtnContinue"));
    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(Dialogs().empty());
}

// The store page and the feedback mail reach the desktop's opener with the address they name.
TEST_F(MessagesTest, TheStorePageAndTheFeedbackMailGoToTheOpener) {
    // The ID shows up in the expected mail subject, as the escaped form of the prefix followed by
    // 4711.
    GameData::userData->userAccount->userID = 4711;
    std::string record = dir->path() + "/opened.txt";
    // The script writes its argument to a temporary name and then renames it, so the record
    // appears only when complete and the waiting loop cannot read half an address.
    std::string script = dir->WriteFile("opener.sh", "#!/bin/sh\nprintf '%s' \"$1\" > '" + record + ".tmp'\nmv '" +
                                                         record + ".tmp' '" + record + "'\n");
    ::chmod(script.c_str(), 0700);
    engine::UrlOpener::SetProgram(script);
    auto opened = [&](const std::function<void()>& action) {
        // Removes the previous record, or the second case would read the address of the first.
        std::filesystem::remove(record);
        action();
        // The script is a separate process, so the wait is in real time, up to 500 times 10 ms or
        // about 5 seconds. If no record appears, the stream reads as an empty string and the
        // comparison fails.
        for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(record);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    popups->OnPopupRate();
    testsupport::RunFrames(2);
    auto* popup = LayerChildren(UIMain::kLayerPopup).at(0)->GetComponent<PopupRate>();
    ASSERT_NE(popup, nullptr);
    // Switches to the feedback view, whose button the second case taps.
    popup->OnThumbDown();

    struct Case {
        const char* what;
        std::function<void()> action;
        std::string expected;
    };
    const Case cases[] = {
        {"store page", [&] { rate->DirectlyOpen(); },
         RateManager::kStorePagePrefix + engine::Application::identifier()},
        {"feedback", [&] { ASSERT_TRUE(testsupport::Tap("UI/LayerPopup/Rate/Window/Feedback/BtnFeedback")); },
         std::string("mailto:") + SettingManager::kSupportAddress + "?subject=" +
             SettingManager::EscapeURL(std::string(SettingManager::kSupportSubjectPrefix) + "4711") + "&body=" +
             SettingManager::EscapeURL(Localization::Get(SettingManager::TEXT_SUPPORT_BODY))},
    };
    for (const Case& c : cases) EXPECT_EQ(opened(c.action), c.expected) << c.what;
    // With an empty identifier the store page case would pass on the prefix alone.
    EXPECT_FALSE(engine::Application::identifier().empty());
    EXPECT_TRUE(popup->gameObject().activeSelf()) << "the feedback mail leaves the popup open";
}

// A popup asked for just before a close-all is still loading: the close does not reach it, and it shows.
TEST_F(MessagesTest, APopupStillLoadingWhenAllAreClosedShowsAfterwards) {
    popups->OnPopupRate();
    popups->CloseAll();
    // Longer than the 65 frames after which a closed popup is gone in the rating test, so a
    // delayed close would be noticed here.
    testsupport::RunFrames(90);
    std::vector<engine::GameObject*> shown = LayerChildren(UIMain::kLayerPopup);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0]->activeSelf());
}

TEST_F(MessagesTest, APopupWithoutTemplateShowsNothing) {
    testsupport::LogRecorder log;
    PopupArgs args;
    args.target = "Nothing";
    popups->OnPopup(args);
    testsupport::RunFrames(2);
    EXPECT_TRUE(LayerChildren(UIMain::kLayerPopup).empty());
    // The template name is "Popup" followed by the target, which is why the error names
    // PopupNothing.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PopupNothing"));
}

// Runs in the started game, because Reconnect needs a Game to restart; under MetaTest the same
// button only logs a warning.
class TimeoutInTheGameTest : public gametest::GameSceneTest {};

TEST_F(TimeoutInTheGameTest, ReconnectRestartsTheGameBackToHome) {
    RunStartUp();
    ASSERT_TRUE(InState(GameStates::Home));
    int continued = 0;
    MessageManager::Instance()->OnTimeout([&] { ++continued; });
    ASSERT_TRUE(testsupport::RunUntil(
        [] { return testsupport::FindPath("UI/LayerMessage/MsgTimeout") != nullptr; }, 30, "the time-out dialog"));
    // The reference turns false when the old game is destroyed. That must be awaited first, since
    // the old game is already in Home and the next wait would otherwise succeed at once.
    engine::Ref<Game> old = Game::Instance();
    ASSERT_TRUE(testsupport::Tap("UI/LayerMessage/MsgTimeout/Window/BtnReconnect"));
    ASSERT_TRUE(testsupport::RunUntil([&] { return !old; }, 120, "the old game gone"));
    ASSERT_TRUE(testsupport::RunUntil([] { return InState(GameStates::Home); }, 600, "Home after the restart"));
    EXPECT_EQ(testsupport::FindPath("UI/LayerMessage/MsgTimeout"), nullptr);
    EXPECT_EQ(continued, 0) << "a reconnect is no continue";
}

}  // namespace
