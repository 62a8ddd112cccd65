/*
 * Formats the battery fraction as percent text.
 */
#include "services/sdk/metrics/performance_metrics_analytics_info.h"

#include <fmt/format.h>

std::string PerformanceMetricsAnalyticsInfo::GetBatteryLevelAsString() const {
    // Written as a negated range so that NaN also gives empty text.
    if (!(BatteryLevel >= 0 && BatteryLevel <= 1)) return {};
    return fmt::format("{:.0f}", BatteryLevel * 100);
}
