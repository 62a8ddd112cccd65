// The SDK step of the start-up: adds the game's analytics (AnalyticsControl) to this object and starts it.
// The start-up's account chain calls it after the account step; the default start-up does not enter that
// chain, so AnalyticsControl is absent there.
//   co_await sdk.Init([] { ... });    // the callback runs a millisecond later, never at once
#pragma once

#include <functional>

#include "core/base/singleton.h"
#include "engine/task/task.h"

class SDKControl : public Singleton<SDKControl> {
public:
    SDKControl() { wantsFrameCalls_ = false; }
    /// Adds and initialises AnalyticsControl, waits 1 ms (game time), then runs `callbackDone` when given.
    engine::Task<> Init(std::function<void()> callbackDone);
    /// The same for the battle sandbox: no wait, no callback.
    void InitSandboxSDK();
};
