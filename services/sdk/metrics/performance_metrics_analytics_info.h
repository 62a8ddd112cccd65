// One period's summary of the frame rate, memory and battery, as the performance sampler reports it.
#pragma once

#include <string>

struct FloatMetric {
    float Min = 0;
    float Max = 0;
    float Average = 0;
};

struct PerformanceMetricsAnalyticsInfo {
    /// 0 to 1, or negative when the device does not report it.
    float BatteryLevel = -1;
    /// The game's memory as a fraction (0 to 1) of the device's memory.
    double AverageMemoryUsagePercentage = 0;
    /// Frames per second.
    FloatMetric Fps;
    /// The game's memory in bytes.
    FloatMetric MemoryUsage;
    int BadFrames = 0;
    int TerribleFrames = 0;

    /// The battery level in percent without decimals ("87") when it lies in 0..1, else empty.
    std::string GetBatteryLevelAsString() const;
};
