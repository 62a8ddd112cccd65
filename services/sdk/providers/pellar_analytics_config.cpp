/*
 * Keeps one shared configuration pointer, returned by reference so that callers can assign it.
 */
#include "services/sdk/providers/pellar_analytics_config.h"

#include "engine/time/reset_on_engine_reset.h"

std::shared_ptr<AnalyticsConfig>& PellarAnalyticsConfig::Config() {
    static engine::ResetOnEngineReset<std::shared_ptr<AnalyticsConfig>> config;
    return *config;
}
