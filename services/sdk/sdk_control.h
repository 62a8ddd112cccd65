// Start-up of the publisher's SDK and the game's analytics.
#pragma once

#include <functional>

#include "core/base/singleton.h"
#include "engine/task/task.h"

class SDKControl : public Singleton<SDKControl> {
public:
    /// Adds and starts the game's analytics, waits 1 ms, then runs `callbackDone`.
    engine::Task<> Init(std::function<void()> callbackDone);
};
