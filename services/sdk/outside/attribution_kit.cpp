/*
 * Keeps a started flag and posts one "start" record each time it goes from stopped to started; a
 * repeated Start does nothing until Stop clears the flag.
 */
#include "services/sdk/outside/attribution_kit.h"

#include "engine/time/reset_on_engine_reset.h"
#include "services/sdk/outside/analytics_outbox.h"

namespace {
bool& Started() {
    static engine::ResetOnEngineReset<bool> started;
    return *started;
}
}  // namespace

void AttributionKit::Start(Environment environment, const std::string& appToken) {
    if (Started()) return;
    // Set before posting, so a sink that throws does not lead to a second record.
    Started() = true;
    std::string payload = std::string("{\"environment\":\"") +
                          (environment == Environment::Production ? "production" : "sandbox") +
                          "\",\"has_app_token\":" + (appToken.empty() ? "false" : "true") + "}";
    AnalyticsOutbox::Post(kServiceName, "start", payload);
}

void AttributionKit::Stop() { Started() = false; }
bool AttributionKit::isStarted() { return Started(); }
