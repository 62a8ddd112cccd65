// Advertising. Built so far: resuming play when an advertisement closes; no advertisements or daily limits yet.
#pragma once

#include "core/base/singleton.h"

class AdsManager : public Singleton<AdsManager> {
public:
    /// Not built yet: does nothing.
    void Init();
    /// An advertisement closed: play resumes unless the player has paused.
    void OnAdClose();
};
