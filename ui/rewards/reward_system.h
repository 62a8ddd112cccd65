// Grants rewards and shows them (the reward page or the fly-to effect).
#pragma once

#include "core/base/singleton.h"

class RewardSystem : public Singleton<RewardSystem> {
public:
    /// Does nothing.
    void Init();
};
