// Rewards. Not built yet: Init does nothing.
#pragma once

#include "core/base/singleton.h"

class RewardSystem : public Singleton<RewardSystem> {
public:
    /// Not built yet: does nothing.
    void Init();
};
