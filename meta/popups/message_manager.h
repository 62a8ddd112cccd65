// Dialogs of fixed kinds. The service only raises the dialog request; the message layer (UIMessage) makes a
// new dialog from the template the request names, over every page and popup. Dialogs stack: each request is
// a dialog of its own.
//   MessageManager::Instance()->OnLoading();   ...   MessageManager::Instance()->CloseLoading();
//   MessageManager::Instance()->OnConfrim("msg/confirm/change_language", [code] { ... });
// Content keys are looked up in the player's language; a key no table has gives an empty text.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/base/singleton.h"
#include "meta/popups/message_events.h"

class MessageManager : public Singleton<MessageManager> {
public:
    // The dialogs' template names.
    static constexpr const char* kLoadingDialog = "MsgLoading";
    static constexpr const char* kGenericDialog = "MsgGeneric";
    static constexpr const char* kUpdateDialog = "MsgUpdate";
    static constexpr const char* kWarningDialog = "MsgWarning";
    static constexpr const char* kConfirmDialog = "MsgConfirm";
    static constexpr const char* kTimeoutDialog = "MsgTimeout";

    // Localization keys of the texts the service itself gives.
    /// The text of an empty or absent content key.
    static constexpr const char* TEXT_DEFAULT = "msg/default";
    static constexpr const char* TEXT_IAP_FAILED = "msg/iap_failed";
    /// The notice of an unreadable save that was set aside, and the one of a save that could not be.
    static constexpr const char* TEXT_SAVE_RECOVERED = "msg/save_recovered";
    static constexpr const char* TEXT_SAVE_NOT_SAVING = "msg/save_not_saving";
    /// The notices of a save read in part: "{0}" takes the names of the parts that were reset.
    static constexpr const char* TEXT_SAVE_PARTLY_RECOVERED = "msg/save_partly_recovered";
    static constexpr const char* TEXT_SAVE_PARTLY_NOT_SAVING = "msg/save_partly_not_saving";
    /// A save section's name for the player: this prefix and the section's key ("msg/save_part/userUnit").
    static constexpr const char* TEXT_SAVE_PART_PREFIX = "msg/save_part/";

    MessageManager() { wantsFrameCalls_ = false; }

    /// Shows the notice of an unreadable save when this start found one (see ShowSaveRecoveryNotice).
    void Init();
    /// The loading dialog (a line in the log first).
    void OnLoading();
    /// A dialog with the text of `contentKey` and an OK button.
    void OnGenericMessage(std::string_view contentKey);
    /// The update dialog; with a target version, "{0}" and "{1}" of the text become the two versions.
    void OnUpdate(std::string_view contentKey, std::string currentVersion, std::string targetVersion);
    /// A warning with the text of `contentKey`; its confirm button runs `onConfirm`, its cancel button only closes.
    void OnWarning(std::string_view contentKey, std::function<void()> onConfirm);
    /// A question with the text of `contentKey`; its confirm button runs `onConfirm`, its cancel button only closes.
    void OnConfrim(std::string_view contentKey, std::function<void()> onConfirm);
    /// The time-out dialog: reconnect restarts the game, continue runs `onConfirm`.
    void OnTimeout(std::function<void()> onConfirm);
    /// Closes every loading dialog that exists, and every one still being made.
    void CloseLoading();
    /// The text of `contentKey`: the default text for an empty key, the empty text for a key no table has.
    static std::string GetContentText(std::string_view contentKey);
    /// Closes the loading dialog and says the purchase failed. Nothing calls it.
    void OnIAPFailed();
    /// Does nothing.
    void OnIAPSucceed();
    /// Raises the dialog request with `args`.
    void OnShowMessage(MessageArgs& args);

    /// When the last save read found an unreadable file, a dialog telling the player that a new game began
    /// (and where the old file was kept, or that nothing is saved until it can be moved); when it could read
    /// only part of the file, which parts were reset (and where the file was copied).
    void ShowSaveRecoveryNotice();
    /// A dialog of `target` with a finished text and an OK button.
    void OnTextMessage(std::string target, std::string content, std::function<void()> onConfirm = {});
};
