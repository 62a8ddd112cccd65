// Dialogs of fixed kinds: raises the dialog requests; no message layer hears them yet.
//   MessageManager::Instance()->OnLoading();
#pragma once

#include <functional>

#include "core/base/singleton.h"
#include "ui/popups/message_events.h"

class MessageManager : public Singleton<MessageManager> {
public:
    static constexpr const char* kLoadingDialog = "MsgLoading";
    static constexpr const char* kTimeoutDialog = "MsgTimeout";

    /// Not built yet: does nothing.
    void Init();
    /// Requests the loading dialog.
    void OnLoading();
    /// Requests that every loading dialog closes.
    void CloseLoading();
    /// Requests the time-out dialog; `onConfirm` is for its confirm button.
    void OnTimeout(std::function<void()> onConfirm);
    /// Raises the dialog request with `args`.
    void OnShowMessage(MessageArgs& args);
};
