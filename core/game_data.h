/*
 * Declares an awaitable start-up step, run as a static coroutine.
 */
#pragma once

#include "engine/task/task.h"

class GameData {
public:
    static engine::Task<> Init();
};
