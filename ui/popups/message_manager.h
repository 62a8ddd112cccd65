// Dialogs of fixed kinds, shown by the message layer when it hears the request event.
//   MessageManager::Instance()->OnLoading();
#pragma once

#include <functional>

#include "core/base/singleton.h"
#include "ui/popups/message_events.h"

class MessageManager : public Singleton<MessageManager> {
public:
    static constexpr const char* kLoadingDialog = "MsgLoading";
    static constexpr const char* kTimeoutDialog = "MsgTimeout";

    /// Does nothing.
    void Init();
    /// Shows the loading dialog.
    void OnLoading();
    /// Closes every loading dialog.
    void CloseLoading();
    /// Shows the time-out dialog; `onConfirm` runs on its confirm button.
    void OnTimeout(std::function<void()> onConfirm);
    /// Raises the dialog request with `args`.
    void OnShowMessage(MessageArgs& args);
};
