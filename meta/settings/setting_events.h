// The settings page's requests and payload.
#pragma once

#include <string>

#include "core/events/base_args.h"
#include "core/events/ui_args.h"

struct SettingEvents {
    static constexpr const char* EVENT_SETTING_REFRESH_UI = "OnRefreshSettingUI";
    /// Raised with an empty SettingRefreshArgs.
    static constexpr const char* EVENT_SETTING_CLOSE_UI = "OnCloseSettingUI";
    /// Raised with AnalyticsConsentArgs when the player switches analytics on or off.
    static constexpr const char* EVENT_SETTING_ANALYTICS_CONSENT = "OnAnalyticsConsentChanged";
    /// Raised with DeleteAccountArgs once the player confirmed deleting the account, before anything is
    /// deleted.
    static constexpr const char* EVENT_SETTING_DELETE_ACCOUNT = "OnDeleteAccount";
    /// The player deleted the account (AccountDeletedArgs): whoever keeps the account's secrets erases them.
    static constexpr const char* EVENT_ACCOUNT_DELETED = "OnAccountDeleted";
};

class AnalyticsConsentArgs : public BaseArgs {
public:
    bool given = false;
};

class DeleteAccountArgs : public BaseArgs {
public:
    int userID = 0;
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
    bool isAnalyticsOn = false;
};
