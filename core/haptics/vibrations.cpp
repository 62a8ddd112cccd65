/*
 * Turns a feedback kind into a call on the current vibrator. Haptic picks a one-shot or a pattern,
 * and the helpers choose between the amplitude calls and the older ones by the platform level.
 * That level is cached and tied to the vibrator's generation, so installing another vibrator makes
 * it be read again.
 */
#include "core/haptics/vibrations.h"

#include "core/haptics/vibrator.h"
#include "engine/time/reset_on_engine_reset.h"

namespace {
constexpr int kFirstEffectLevel = 26;

// Both fields start at -1, which no real level or install count has, so the first use always reads
// the level.
struct LevelCache {
    int generation = -1;
    int level = -1;
};
// Reset together with the installed vibrator's counter. That counter starts again at 0, so a cache
// that outlived it could match a different vibrator by chance.
LevelCache& Cache() {
    static engine::ResetOnEngineReset<LevelCache> cache;
    return *cache;
}

void PlainVibrate(int64_t milliseconds) {
    if (Vibrations::canVibrate) Vibrator::Device().Vibrate(milliseconds);
}

void OneShot(int64_t milliseconds, int amplitude) {
    if (!Vibrations::canVibrate) return;
    if (Vibrations::sdkVersion() < kFirstEffectLevel) {
        Vibrator::Device().Vibrate(milliseconds);
        return;
    }
    Vibrator::Device().VibrateOneShot(milliseconds, amplitude);
}

void Waveform(const Vibrations::Pattern& pattern, int repeat) {
    if (!Vibrations::canVibrate) return;
    if (Vibrations::sdkVersion() < kFirstEffectLevel) {
        Vibrator::Device().VibratePattern(pattern.timings, repeat);
        return;
    }
    Vibrator::Device().VibrateWaveform(pattern.timings, pattern.amplitudes, repeat);
}
}  // namespace

const Vibrations::Pattern& Vibrations::LightImpactPattern() {
    // The leading 0 is the off time that every pattern must start with; the pulse follows at once.
    // Timings and amplitudes must stay equally long.
    static const Pattern p{{0, LightDuration}, {0, LightAmplitude}};
    return p;
}
const Vibrations::Pattern& Vibrations::MediumImpactPattern() {
    static const Pattern p{{0, MediumDuration}, {0, MediumAmplitude}};
    return p;
}
const Vibrations::Pattern& Vibrations::HeavyImpactPattern() {
    static const Pattern p{{0, HeavyDuration}, {0, HeavyAmplitude}};
    return p;
}
// A light pulse of 20 ms, a pause of 20, then a heavy pulse of 80: 120 ms in all.
const Vibrations::Pattern& Vibrations::SuccessPattern() {
    static const Pattern p{{0, LightDuration, LightDuration, HeavyDuration}, {0, LightAmplitude, 0, HeavyAmplitude}};
    return p;
}
// The heavy pulse comes first here: 80 ms, a pause of 20, then a medium pulse of 40.
const Vibrations::Pattern& Vibrations::WarningPattern() {
    static const Pattern p{{0, HeavyDuration, LightDuration, MediumDuration}, {0, HeavyAmplitude, 0, MediumAmplitude}};
    return p;
}
// Four pulses, medium, medium, heavy and light, with 20 ms pauses between them: 240 ms in all.
const Vibrations::Pattern& Vibrations::FailurePattern() {
    static const Pattern p{{0, MediumDuration, LightDuration, MediumDuration, LightDuration, HeavyDuration,
                            LightDuration, LightDuration},
                           {0, MediumAmplitude, 0, MediumAmplitude, 0, HeavyAmplitude, 0, LightAmplitude}};
    return p;
}

int Vibrations::sdkVersion() {
    LevelCache& cache = Cache();
    // A negative level counts as not read, so a vibrator that reports one is asked again on each
    // call.
    if (cache.level < 0 || cache.generation != Vibrator::generation()) {
        cache.generation = Vibrator::generation();
        cache.level = Vibrator::Device().ApiLevel();
    }
    return cache.level;
}

void Vibrations::Vibrate() { PlainVibrate(MediumDuration); }

void Vibrations::Haptic(HapticTypes type, bool defaultToRegularVibrate) {
    if (defaultToRegularVibrate) {
        // Goes straight to the device call, so neither the type nor the platform level matters.
        if (canVibrate) Vibrator::Device().VibrateDefault();
        return;
    }
    switch (type) {
        case HapticTypes::Selection: OneShot(LightDuration, LightAmplitude); break;
        // The -1 plays the pattern once; another value would be passed on as the repeat argument.
        case HapticTypes::Success: Waveform(SuccessPattern(), -1); break;
        case HapticTypes::Warning: Waveform(WarningPattern(), -1); break;
        case HapticTypes::Failure: Waveform(FailurePattern(), -1); break;
        case HapticTypes::LightImpact: Waveform(LightImpactPattern(), -1); break;
        case HapticTypes::MediumImpact: Waveform(MediumImpactPattern(), -1); break;
        case HapticTypes::HeavyImpact: Waveform(HeavyImpactPattern(), -1); break;
        case HapticTypes::None: break;
    }
}

void Vibrations::ClearAllVibration() { Vibrator::Device().Cancel(); }
