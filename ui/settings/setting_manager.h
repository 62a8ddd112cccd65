// The player's settings: sound, music, notifications and haptics.
#pragma once

#include "core/base/singleton.h"

class SettingManager : public Singleton<SettingManager> {
public:
    /// Reads the four stored preferences.
    void Init();
};
