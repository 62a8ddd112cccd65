// A small particle emitter: particles born at a rate and in bursts, living a while, moving at a start speed
// under gravity, their size and colour following curves over their life. Simulated in world space in the frame
// loop's animation phase; the renderer draws `particles()` of every active system (ForEachActive).
//   auto& fx = go.AddComponent<engine::ParticleSystem>();
//   fx.main.looping = false;
//   fx.main.duration = 0.5f;
//   fx.main.startLifetime = {0.3f, 0.6f};          // a random value between the two
//   fx.main.startSpeed = {1, 3};
//   fx.emission.rateOverTime = 0;
//   fx.emission.bursts = {{0, 20}};
//   fx.colorOverLifetime = {{0, engine::Color::white()}, {1, engine::Color::white().WithAlpha(0)}};
//   fx.main.randomSeed = 7;                         // the same particles on every run
//   fx.Play();
// With main.playOnAwake (the default) the system starts when enabled, and starts again from the beginning each
// time it is enabled; disabling it clears it. Random draws come from the system's own generator, seeded at each
// start from main.randomSeed (or, when that is 0, from the engine's random source). While nothing draws
// (Graphics::SetNothingDraws on the None back end) a system keeps its clock and seed but holds no particles.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/slot_registry.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/render/keyframe_curve.h"

namespace engine {

/// A constant, or a random value between two constants.
struct FloatRange {
    float min = 0, max = 0;
    FloatRange() = default;
    FloatRange(float value) : min(value), max(value) {}  // NOLINT: a constant reads as a number
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

/// One live particle, as the renderer draws it.
struct Particle {
    Vec3 position;
    Vec3 velocity;
    float rotation = 0;         ///< degrees about z
    float angularVelocity = 0;  ///< degrees per second
    float size = 1;             ///< current size (start size times the size curve)
    Color color;                ///< current colour (start colour times the colour curve)
    float startSize = 1;
    Color startColor;
    float age = 0;
    float lifetime = 1;
    /// Share of the life already lived, 0..1.
    float normalizedAge() const { return lifetime > 0 ? age / lifetime : 1; }
};

class ParticleSystem : public Component {
public:
    struct Main {
        float duration = 1;  ///< length of one emission cycle, seconds
        bool looping = true;
        bool playOnAwake = true;
        FloatRange startLifetime{1};
        FloatRange startSpeed{1};
        FloatRange startSize{0.1f};
        FloatRange startRotation{0};    ///< degrees
        FloatRange angularVelocity{0};  ///< degrees per second
        Color startColor = Color::white();
        float gravityModifier = 0;  ///< times 9.81 units/s² downward
        int maxParticles = 1000;
        uint32_t randomSeed = 0;  ///< 0: seeded from the engine's random source at each start
    };
    struct Burst {
        float time = 0;  ///< seconds into the cycle
        int count = 1;
    };
    struct Emission {
        float rateOverTime = 10;  ///< particles per second
        std::vector<Burst> bursts;
    };
    /// Particles start within `radius` of the object and fly out in a direction within `arc` degrees centred
    /// on the object's up (360: every direction).
    struct Shape {
        float radius = 0;
        float arc = 360;
    };
    /// What the renderer needs to draw the particles.
    struct Renderer {
        std::string spriteName;
        int sortingOrder = 0;
    };

    Main main;
    Emission emission;
    Shape shape;
    KeyframeCurve<float> sizeOverLifetime;   ///< multiplier over normalized age (empty: 1)
    KeyframeCurve<Color> colorOverLifetime;  ///< multiplier over normalized age (empty: white)
    Renderer renderer;

    ParticleSystem();
    ~ParticleSystem() override;

    // ---- control ----
    /// Starts emitting from the beginning of the cycle; nothing when already playing.
    void Play();
    /// Stops emitting; the live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    /// Removes every live particle.
    void Clear();
    /// Emits `count` particles now, whether playing or not.
    void Emit(int count);

    // ---- state ----
    /// From Play until stopped, or until a cycle that does not loop has ended and its particles are gone.
    bool isPlaying() const { return playing_; }
    /// Playing and still within the emission time.
    bool isEmitting() const { return playing_ && (main.looping || time_ < main.duration); }
    /// Emitting or with live particles.
    bool IsAlive() const { return isEmitting() || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    /// Seconds into the current cycle.
    float time() const { return time_; }
    /// The live particles, oldest first.
    const std::vector<Particle>& particles() const { return particles_; }

    /// Advances by `dt` seconds: ages, moves and retires particles, then emits. The frame loop calls it for
    /// every active, enabled system with the frame's game time.
    void Simulate(float dt);
    /// Advances every active, enabled system (the frame loop's hook).
    static void SimulateAll(float dt);
    /// Calls `f(system)` for every active, enabled system, in the order they were enabled (for the renderer).
    template <class F>
    static void ForEachActive(F&& f) {
        for (ParticleSystem* s : Registered())
            if (s) f(*s);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static const std::vector<ParticleSystem*>& Registered();
    void Restart();
    void Spawn(int count);
    float Draw(const FloatRange& r);

    std::vector<Particle> particles_;
    Pcg32 rng_;
    bool playing_ = false;
    bool needsSeed_ = true;
    float time_ = 0;
    float rateCarry_ = 0;  // fraction of a particle owed by the rate
    size_t slot_ = SIZE_MAX;
    static SlotRegistry<ParticleSystem, &ParticleSystem::slot_>& All();
};

}  // namespace engine
