// Samples the frame time every frame and, once per period, reports the frame rate (lowest, highest,
// average), the frames slower than 50 ms ("bad") and than 1/6 s ("terrible"), the game's memory and the
// battery to the analytics hub, which passes it on as the performance_metrics event.
//   PerformanceMetricsManager::Initialize(30);   // on the SDK host; runs while the host lives
// The per-frame step is a few float operations with no allocation; memory and battery are read once per
// period. Frames of no time (a headless step of 0 s) are not sampled, and a frame time of 0 never turns
// into an infinite rate.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/component.h"

class PerformanceMetricsManager {
public:
    /// Starts a sampler with `period` seconds on the SDK host component; nothing when there is no host.
    static void Initialize(float period);
    /// Builds the period's record and hands it to the hub. `minMs` and `maxMs` are the shortest and longest
    /// frame times in seconds (0 or less gives a rate of 0), `memoryUsed` in bytes.
    static void SendPerformanceMetricsEvent(float minMs, float maxMs, float aveFPS, int badFrames, int terribleFrames,
                                            int64_t memoryUsed);
};

/// One sampler: the state of the running period, stepped with each frame's unscaled time.
class PerformanceMetricsSampler : public engine::Component {
public:
    static constexpr float kBadFrameSeconds = 0.05f;
    static constexpr float kTerribleFrameSeconds = 1.0f / 6.0f;

    float period = 30;
    float timer = 0;
    float minMs = 99;
    float maxMs = 0;
    float numFrames = 0;
    int badFrames = 0;
    int terribleFrames = 0;

    /// The start state (also after every report).
    void ResetState();
    /// Adds one frame of `dt` seconds; true when that frame ended the period (the report was sent and the
    /// state reset).
    bool Step(float dt);

protected:
    void Update() override;

private:
    bool started_ = false;
};
