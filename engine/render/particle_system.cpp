/*
 * Emits particles and moves them over time. Enabled systems sit in a shared registry, and a hook
 * in the Animation phase calls Simulate() on them with the frame's delta time. A step first ages
 * and moves the living particles, then emits from the rate and the bursts through Spawn(), which
 * Emit() also uses. Playing governs the clock and emission only, so particles live on after
 * Stop().
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/graphics.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
/// Bursts owed after a long stall are capped rather than flooding the system.
constexpr int64_t kMaxBurstRepeats = 64;


/// How many of the times first + k * period (k >= 0) fall in [t0, t1).
int64_t Repeats(float first, float period, float t0, float t1) {
    // A period of zero or less means a single time, counted if it lies in the interval.
    if (period <= 0) return first >= t0 && first < t1 ? 1 : 0;
    // Finds the smallest and largest k in range. With first 0.5, period 2 and [4, 5), both are 2,
    // so the one hit is 4.5. The open end leaves a time equal to t1 to the next step, so it is not
    // counted twice.
    double kmin = std::max(0.0, std::ceil((static_cast<double>(t0) - first) / period));
    double kmax = std::ceil((static_cast<double>(t1) - first) / period) - 1;
    return kmax >= kmin ? static_cast<int64_t>(kmax - kmin + 1) : 0;
}
}  // namespace

ParticleSystem::ParticleSystem() { wantsFrameCalls_ = false; }

SlotRegistry<ParticleSystem, &ParticleSystem::slot_>& ParticleSystem::All() {
    // Allocated once and not deleted, so systems destroyed during program exit can still remove
    // themselves.
    static auto* r = [] {
        auto* reg = new SlotRegistry<ParticleSystem, &ParticleSystem::slot_>();
        FrameLoop::AddHook(FramePhase::Animation, [] { ParticleSystem::SimulateAll(Time::deltaTime()); });
        FrameLoop::AddResetHook([reg] { reg->Clear(); });
        return reg;
    }();
    return *r;
}

ParticleSystem::~ParticleSystem() { All().Remove(this); }

const std::vector<ParticleSystem*>& ParticleSystem::Registered() { return All().items(); }

void ParticleSystem::OnEnable() {
    All().Add(this);
    if (main.playOnAwake) {
        // Enabling starts the effect again from the beginning (pooled effects rely on it).
        particles_.clear();
        // Play() returns early while playing, so the flag has to drop first for the effect to
        // restart.
        playing_ = false;
        Play();
    }
}

void ParticleSystem::OnDisable() {
    All().Remove(this);
    playing_ = false;
    particles_.clear();
}

void ParticleSystem::SimulateAll(float dt) {
    All().ForEach([dt](ParticleSystem& s) {
        try {
            s.Simulate(dt);
        } catch (const std::exception& ex) {
            Log::Error("particle system threw: {}", ex.what());
        }
    });
}

// ------------------------------------------------------------------ control

void ParticleSystem::Play() {
    if (playing_) return;
    Restart();
}

// Rewinds the clock and asks for a new seed, but keeps living particles. The seed is taken at the
// next Spawn() with a positive count.
void ParticleSystem::Restart() {
    playing_ = true;
    time_ = 0;
    rateCarry_ = 0;
    needsSeed_ = true;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) { Spawn(count); }

// ------------------------------------------------------------------ simulation

float ParticleSystem::Draw(const FloatRange& r) {
    // A fixed value uses no random number, so widening such a range changes the values drawn after
    // it for the same seed.
    if (r.min == r.max) return r.min;
    return r.min + (r.max - r.min) * rng_.NextFloat01();
}

namespace {
// Curves multiply the start values, not the current ones, so the effect does not build up from
// step to step: start size 2 with a curve value of 0.5 gives 1.
void UpdateLook(Particle& p, const KeyframeCurve<float>& size, const KeyframeCurve<Color>& color) {
    float n = p.normalizedAge();
    p.size = size.empty() ? p.startSize : p.startSize * size.Evaluate(n);
    p.color = color.empty() ? p.startColor : p.startColor * color.Evaluate(n);
}
}  // namespace

void ParticleSystem::Spawn(int count) {
    if (count <= 0) return;
    if (needsSeed_) {
        rng_.Seed(main.randomSeed != 0 ? main.randomSeed : Random::generator().NextU32());
        needsSeed_ = false;
    }
    // Nothing will draw them: keep the clock and the seed (a seed taken from the engine's random source moves
    // that source, which the game plays by), not the particles.
    if (Graphics::nothingDraws()) return;
    // With a limit of 100 and 95 alive, a request for 10 yields 5.
    int room = std::max(0, main.maxParticles - static_cast<int>(particles_.size()));
    count = std::min(count, room);
    if (count <= 0) return;
    Vec3 origin = transform().position();
    // Zero rotation shoots along +y. An arc of 90 then spreads directions from 45 to 135 degrees.
    float up = transform().rotation() + 90;
    float arc = std::clamp(shape.arc, 0.0f, 360.0f);
    for (int i = 0; i < count; ++i) {
        Particle p;
        float angle = (up + (rng_.NextFloat01() - 0.5f) * arc) * Mathf::Deg2Rad;
        Vec3 dir{std::cos(angle), std::sin(angle), 0};
        p.position = origin;
        if (shape.radius > 0) {
            // The square root spreads particles evenly over the disc; a plain random radius would
            // crowd the centre.
            float r = shape.radius * std::sqrt(rng_.NextFloat01());
            float a = rng_.NextFloat01() * 2 * Mathf::PI;
            p.position += Vec3{r * std::cos(a), r * std::sin(a), 0};
        }
        p.velocity = dir * Draw(main.startSpeed);
        // Keeps the lifetime above zero even when the range gives zero or less.
        p.lifetime = std::max(Draw(main.startLifetime), 1e-4f);
        p.startSize = Draw(main.startSize);
        p.rotation = Draw(main.startRotation);
        p.angularVelocity = Draw(main.angularVelocity);
        p.startColor = main.startColor;
        // Sets size and colour at birth, as a new particle may be drawn before its first step.
        UpdateLook(p, sizeOverLifetime, colorOverLifetime);
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    // Written this way round so that NaN is rejected along with zero and negative steps.
    if (!(dt > 0)) return;
    if (Graphics::nothingDraws()) particles_.clear();  // whatever was alive when drawing stopped
    // Age, move and retire what is alive (kept in birth order).
    float fall = -kGravity * main.gravityModifier * dt;
    // Survivors are packed towards the front in place; w does not pass i, so no unread particle is
    // overwritten.
    size_t w = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        // Velocity changes before position, so gravity already acts within this step.
        p.velocity.y += fall;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        UpdateLook(p, sizeOverLifetime, colorOverLifetime);
        particles_[w++] = p;
    }
    particles_.resize(w);
    if (!playing_) return;

    // Emit for the part of [time_, time_ + dt) that lies within the emission time.
    float d = std::max(main.duration, 0.0f);
    float t0 = time_, t1 = time_ + dt;
    if (isEmitting()) {
        // A one-shot effect stops at its duration: from 0.9 to 1.1 with duration 1, only 0.1
        // seconds emit.
        float end = main.looping ? t1 : std::min(t1, d);
        // The fraction carries over to later steps. A rate of 10 at 60 steps per second adds about
        // 0.17 a step, so a particle appears roughly every sixth step.
        rateCarry_ += std::max(emission.rateOverTime, 0.0f) * std::max(end - t0, 0.0f);
        auto count = static_cast<int64_t>(rateCarry_);
        rateCarry_ -= static_cast<float>(count);
        for (const Burst& b : emission.bursts) {
            if (!main.looping && b.time > d) continue;
            // Looping bursts repeat with the duration as period, so a step across the loop end
            // catches those of the next round.
            int64_t times = main.looping ? Repeats(b.time, d, t0, t1) : Repeats(b.time, 0, t0, t1);
            count += std::min(times, kMaxBurstRepeats) * std::max(b.count, 0);
        }
        // Limited before the cast, so a huge 64-bit count cannot overflow int.
        Spawn(static_cast<int>(std::min<int64_t>(count, main.maxParticles)));
    }
    // A loop of 2 seconds that reaches 2.6 continues at 0.6.
    time_ = main.looping && d > 0 ? std::fmod(t1, d) : t1;
    // A one-shot counts as playing until its last particle is gone, and Play() does nothing until
    // then.
    if (!main.looping && time_ >= d && particles_.empty()) playing_ = false;
}

}  // namespace engine
