// Popups by name, shown by the popup layer when it hears the request event.
#pragma once

#include "core/base/singleton.h"

class PopupManager : public Singleton<PopupManager> {
public:
    /// Does nothing.
    void Init();
};
