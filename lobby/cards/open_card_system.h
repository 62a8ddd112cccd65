// Opening new cards. Built so far: the big draw's entry point, which only logs (the draw itself and its
// chest page come with the card-draw feature).
#pragma once

#include <functional>

#include "core/base/singleton.h"

class OpenCardSystem : public Singleton<OpenCardSystem> {
public:
    OpenCardSystem() { wantsFrameCalls_ = false; }

    /// The big draw of 8 cards and 100 coins. Not built yet: writes a warning, then runs `callback`.
    void OpenBigCard(std::function<void()> callback);
};
