#include "services/sdk/sdk_control.h"

#include "engine/core/log.h"

engine::Task<> SDKControl::Init(std::function<void()> callbackDone) {
    // TODO(analytics): add the game's analytics component to this object and initialise it.
    engine::Log::Warning("SDK start-up: no analytics yet; nothing started");
    co_await engine::DelayMs(1);
    if (callbackDone) callbackDone();
}
