// Advertising with daily limits and skip tickets.
#pragma once

#include "core/base/singleton.h"

class AdsManager : public Singleton<AdsManager> {
public:
    /// Creates the daily-limit table.
    void Init();
    /// An advertisement closed: play resumes unless the player has paused.
    void OnAdClose();
};
