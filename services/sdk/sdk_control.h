// Start-up of the publisher's SDK and the game's analytics. Not built yet: Init starts nothing.
#pragma once

#include <functional>

#include "core/base/singleton.h"
#include "engine/task/task.h"

class SDKControl : public Singleton<SDKControl> {
public:
    /// Not built yet: waits 1 ms, then runs `callbackDone`.
    engine::Task<> Init(std::function<void()> callbackDone);
};
