// The player's settings. Not built yet: Init does nothing.
#pragma once

#include "core/base/singleton.h"

class SettingManager : public Singleton<SettingManager> {
public:
    /// Not built yet: does nothing.
    void Init();
};
