// Chests: opening them and their rewards.
#pragma once

#include "core/singleton.h"

class ChestSystem : public Singleton<ChestSystem> {
public:
    /// Does nothing.
    void Init();
};
