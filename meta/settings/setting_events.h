// The settings page's requests and payload.
#pragma once

#include <string>

#include "core/events/ui_args.h"

struct SettingEvents {
    static constexpr const char* EVENT_SETTING_REFRESH_UI = "OnRefreshSettingUI";
    /// Raised with an empty SettingRefreshArgs.
    static constexpr const char* EVENT_SETTING_CLOSE_UI = "OnCloseSettingUI";
};

class SettingRefreshArgs : public UIArgs {
public:
    std::string udid;
    bool isSoundOn = true;
    bool isMusicOn = true;
    bool isNotiOn = true;
    bool isHapticOn = true;
};
