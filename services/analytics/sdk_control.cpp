#include "services/analytics/sdk_control.h"

#include "engine/core/game_object.h"
#include "services/analytics/analytics_control.h"

engine::Task<> SDKControl::Init(std::function<void()> callbackDone) {
    gameObject().AddComponent<AnalyticsControl>().Init();
    co_await engine::DelayMs(1);
    if (callbackDone) callbackDone();
}

void SDKControl::InitSandboxSDK() { gameObject().AddComponent<AnalyticsControl>().Init(); }
