// Settings for a configurable performance sampler. The sampler takes its period from the analytics hub
// instead; this record is kept for the settings that name it.
#pragma once

struct PerformanceMetricsConfig {
    bool active = true;
    float period = 30;
};
