// The player's unit cards and towers. Not built yet: Init finishes at once.
#pragma once

#include "core/base/singleton.h"
#include "engine/task/task.h"

class CardSystem : public Singleton<CardSystem> {
public:
    /// Not built yet: finishes at once.
    engine::Task<> Init();
};
