/*
 * Measures frame times over a period and reports them with memory and battery readings. Initialize
 * puts a sampler on the SDK host's object; its Update feeds each frame to Step, which gathers
 * extremes and counts until the period is full. Step then hands them to
 * SendPerformanceMetricsEvent, which builds the summary for the hub, and starts over.
 */
#include "services/sdk/metrics/performance_metrics_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/platform/device_info.h"
#include "engine/time/time.h"
#include "services/sdk/hub/analytics_manager.h"
#include "services/sdk/hub/brisk_quill_behaviour.h"
#include "services/sdk/utils/analytics_log.h"

namespace {
constexpr const char* TAG = "PerformanceMetricsManager";

// A frame of 0.02 s gives 50; zero, negative, infinite or NaN input gives 0 instead of a
// meaningless rate.
float Rate(float frameSeconds) { return frameSeconds > 0 && std::isfinite(frameSeconds) ? 1.0f / frameSeconds : 0; }
}  // namespace

void PerformanceMetricsManager::Initialize(float period) {
    BriskQuillBehaviour* host = BriskQuillBehaviour::Instance();
    if (!host) {
        AnalyticsLog::LogW(TAG, "no SDK host: performance metrics are not sampled");
        return;
    }
    auto& sampler = host->gameObject().AddComponent<PerformanceMetricsSampler>();
    sampler.period = period;
    sampler.ResetState();
    // The battery's file is looked for now, once, rather than in the first report (the readings after it read
    // only that file).
    (void)engine::DeviceInfo::batteryLevel();
}

void PerformanceMetricsManager::SendPerformanceMetricsEvent(float minMs, float maxMs, float aveFPS, int badFrames,
                                                            int terribleFrames, int64_t memoryUsed) {
    PerformanceMetricsAnalyticsInfo info;
    info.BatteryLevel = engine::DeviceInfo::batteryLevel();
    // Despite their names, minMs and maxMs hold seconds. The longest frame gives the lowest rate,
    // hence the swap: 0.05 s becomes a minimum of 20.
    info.Fps.Min = Rate(maxMs);
    info.Fps.Max = Rate(minMs);
    info.Fps.Average = aveFPS;
    // Memory is read once per report, so the three figures are equal.
    info.MemoryUsage.Min = info.MemoryUsage.Max = info.MemoryUsage.Average = static_cast<float>(memoryUsed);
    // The system size is scaled from megabytes to bytes to match memoryUsed: 1024 MB used of 4096
    // MB gives 0.25. A size of zero gives 0 and avoids the division.
    double systemBytes = static_cast<double>(engine::DeviceInfo::systemMemorySize()) * 1048576.0;
    info.AverageMemoryUsagePercentage = systemBytes > 0 ? std::abs(static_cast<double>(memoryUsed) / systemBytes) : 0;
    info.BadFrames = badFrames;
    info.TerribleFrames = terribleFrames;
    AnalyticsManager::TrackPerformanceMetrics(info);
}

void PerformanceMetricsSampler::ResetState() {
    timer = 0;
    // Starts high so that an ordinary first frame replaces it.
    minMs = 99;
    maxMs = 0;
    numFrames = 0;
    badFrames = 0;
    terribleFrames = 0;
}

bool PerformanceMetricsSampler::Step(float dt) {
    // Rejected frames leave the totals untouched; a NaN added to timer would stay there and the
    // period would not end.
    if (!(dt > 0) || !std::isfinite(dt)) return false;
    timer += dt;
    minMs = std::min(minMs, dt);
    maxMs = std::max(maxMs, dt);
    numFrames += 1;
    // The two tests are independent, so a frame above both limits is counted in both.
    if (dt > kBadFrameSeconds) ++badFrames;
    if (dt > kTerribleFrameSeconds) ++terribleFrames;
    if (timer < period) return false;
    // With a period of 30, 1800 frames average 60. A period of 0 reports on each accepted frame
    // with an average of 0.
    float average = period > 0 ? numFrames / period : 0;
    PerformanceMetricsManager::SendPerformanceMetricsEvent(minMs, maxMs, average, badFrames, terribleFrames,
                                                           engine::DeviceInfo::processMemoryBytes());
    // Time beyond the period is dropped, not carried into the next one.
    ResetState();
    return true;
}

void PerformanceMetricsSampler::Update() {
    // The first frame only sets the start state: its time covers whatever came before the sampler.
    if (!started_) {
        started_ = true;
        ResetState();
        return;
    }
    Step(engine::Time::unscaledDeltaTime());
}
