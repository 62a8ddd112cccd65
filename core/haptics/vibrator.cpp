/*
 * Routes vibrator calls to an installed replacement or, without one, to the engine's vibration
 * service. Device looks the replacement up on each call, so Install takes effect at once.
 */
#include "core/haptics/vibrator.h"

#include "engine/platform/vibration.h"
#include "engine/time/reset_on_engine_reset.h"

namespace {
class DeviceVibrator : public Vibrator {
public:
    void VibrateDefault() override { engine::Vibration::Vibrate(kDefaultVibrationMs); }
    void Vibrate(int64_t milliseconds) override { engine::Vibration::Vibrate(milliseconds); }
    void VibrateOneShot(int64_t milliseconds, int amplitude) override {
        engine::Vibration::OneShot(milliseconds, amplitude);
    }
    void VibrateWaveform(const std::vector<int64_t>& timings, const std::vector<int>& amplitudes, int repeat) override {
        engine::Vibration::Waveform(timings, amplitudes, repeat);
    }
    void VibratePattern(const std::vector<int64_t>& timings, int repeat) override {
        // The older call carries no amplitudes, so an empty list is passed on.
        engine::Vibration::Waveform(timings, {}, repeat);
    }
    void Cancel() override { engine::Vibration::Cancel(); }
    int ApiLevel() const override { return kDeviceApiLevel; }
};

// Holds a plain pointer and never deletes it; the counter tells caches that the vibrator may have
// changed.
struct InstalledVibrator {
    Vibrator* vibrator = nullptr;
    int generation = 0;
};
InstalledVibrator& Installed() {
    static engine::ResetOnEngineReset<InstalledVibrator> installed;
    return *installed;
}
}  // namespace

Vibrator& Vibrator::Device() {
    static DeviceVibrator device;
    Vibrator* installed = Installed().vibrator;
    return installed ? *installed : device;
}

void Vibrator::Install(Vibrator* vibrator) {
    Installed().vibrator = vibrator;
    // Counts every call, even one that installs the same vibrator or null.
    ++Installed().generation;
}

int Vibrator::generation() { return Installed().generation; }
