// Popups by name. Not built yet: Init does nothing.
#pragma once

#include "core/base/singleton.h"

class PopupManager : public Singleton<PopupManager> {
public:
    /// Not built yet: does nothing.
    void Init();
};
