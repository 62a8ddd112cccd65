// The settings page's requests and payload.
#pragma once

#include <string>

#include "core/events/base_args.h"
#include "core/events/ui_args.h"

struct SettingEvents {
    static constexpr const char* EVENT_SETTING_REFRESH_UI = "OnRefreshSettingUI";
    /// Raised with an empty SettingRefreshArgs.
    static constexpr const char* EVENT_SETTING_CLOSE_UI = "OnCloseSettingUI";
    /// The player deleted the account (AccountDeletedArgs): whoever keeps the account's secrets erases them.
    static constexpr const char* EVENT_ACCOUNT_DELETED = "OnAccountDeleted";
};

class AccountDeletedArgs : public BaseArgs {
public:
    /// Set by the keeper of the encrypted store once it has erased it.
    bool storeErased = false;
};

class SettingRefreshArgs : public UIArgs {
public:
    std::string udid;
    bool isSoundOn = true;
    bool isMusicOn = true;
    bool isNotiOn = true;
    bool isHapticOn = true;
};
