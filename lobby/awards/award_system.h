// The award track by trophy rank. Built so far: the entry point the lobby's award button calls, which
// only logs (the track and its page come with the award feature).
#pragma once

#include "core/base/singleton.h"

class AwardSystem : public Singleton<AwardSystem> {
public:
    AwardSystem() { wantsFrameCalls_ = false; }

    /// Opens the award track. Not built yet: writes a warning.
    void Open();
};
