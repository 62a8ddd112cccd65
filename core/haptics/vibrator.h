// The phone's vibrator service as the haptics call it: the plain vibrate call, one-shot and waveform
// effects with amplitudes (platform level 26 and up), the older pattern call without amplitudes, the
// device's default vibration, cancel, and the platform level. The device vibrator of this build forwards
// to the engine's vibration service (which checks, logs and records every request) and reports level 34;
// tests install a fake.
//   Vibrator::Device().VibrateOneShot(20, 40);
//   Vibrator::Install(&fake);  ...  Vibrator::Install(nullptr);    // back to the device
#pragma once

#include <cstdint>
#include <vector>

class Vibrator {
public:
    /// The platform level this build's device vibrator reports.
    static constexpr int kDeviceApiLevel = 34;
    /// How long the device's own default vibration lasts, in milliseconds.
    static constexpr int64_t kDefaultVibrationMs = 400;

    virtual ~Vibrator() = default;
    /// The device's default vibration.
    virtual void VibrateDefault() = 0;
    /// The plain vibrate call: `milliseconds` at the default strength.
    virtual void Vibrate(int64_t milliseconds) = 0;
    /// A one-shot effect of `milliseconds` at `amplitude` (1 to 255).
    virtual void VibrateOneShot(int64_t milliseconds, int amplitude) = 0;
    /// A waveform effect: off and on times (off first) with one amplitude each; `repeat` -1 plays it once.
    virtual void VibrateWaveform(const std::vector<int64_t>& timings, const std::vector<int>& amplitudes,
                                 int repeat) = 0;
    /// The older pattern call: the same timings at the default strength.
    virtual void VibratePattern(const std::vector<int64_t>& timings, int repeat) = 0;
    virtual void Cancel() = 0;
    /// The platform's API level.
    virtual int ApiLevel() const = 0;

    /// The vibrator in use: the installed one, else the device's.
    static Vibrator& Device();
    /// Uses `vibrator` from now on (the caller keeps it alive); null returns to the device's. Reset by an
    /// engine reset.
    static void Install(Vibrator* vibrator);
    /// Changes with every Install, so what was read from one vibrator is read again from the next.
    static int generation();
};
