// The player's unit cards and towers and their page.
#pragma once

#include "core/base/singleton.h"
#include "engine/task/task.h"

class CardSystem : public Singleton<CardSystem> {
public:
    /// Creates the card page as a sub-page of the home mode and waits for it.
    engine::Task<> Init();
};
