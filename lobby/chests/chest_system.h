// Chests: opening them and their rewards.
#pragma once

#include "core/base/singleton.h"

class ChestSystem : public Singleton<ChestSystem> {
public:
    /// Does nothing.
    void Init();
};
