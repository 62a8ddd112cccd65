// Random numbers on one fixed generator of our own (PCG32), so a seed gives the same sequence on every
// build and library version.
//   engine::Random::InitState(42);
//   int i = engine::Random::Range(0, 10);        // 0..9: the upper bound is excluded
//   float f = engine::Random::Range(0.0f, 1.0f); // both bounds included
//   engine::SeededRandom rng(7); int k = rng.Next(1, 7);
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

/// PCG32 (XSH RR): small, fast, and the same everywhere.
class Pcg32 {
public:
    explicit Pcg32(uint64_t seed = 0x853c49e6748fea9bULL, uint64_t stream = 0xda3e39cb94b95bdbULL) { Seed(seed, stream); }
    void Seed(uint64_t seed, uint64_t stream = 0xda3e39cb94b95bdbULL);
    uint32_t NextU32();
    /// Uniform in [0, bound) without modulo bias; 0 when bound is 0.
    uint32_t Bounded(uint32_t bound);
    /// Uniform in [0, 1) with 24 bits.
    float NextFloat01() { return (NextU32() >> 8) * (1.0f / 16777216.0f); }
    /// Uniform in [0, 1] with 24 bits (both ends reachable).
    float NextFloatInclusive() { return (NextU32() >> 8) * (1.0f / 16777215.0f); }
    /// Uniform in [0, 1) with 53 bits.
    double NextDouble();

private:
    uint64_t state_ = 0, inc_ = 0;
};

/// The engine's shared random source.
class Random {
public:
    static void InitState(uint64_t seed);
    /// min..max-1; returns min when max <= min.
    static int Range(int min, int maxExclusive);
    /// min..max, both included.
    static float Range(float min, float max);
    /// 0..1, both included.
    static float value();
    /// A point inside the unit circle.
    static Vec2 insideUnitCircle();
    static Pcg32& generator();
};

/// A generator with its own sequence, for things that must replay from a saved seed.
class SeededRandom {
public:
    explicit SeededRandom(uint64_t seed) : gen_(seed) {}
    /// min..max-1; returns min when max <= min.
    int Next(int min, int maxExclusive);
    /// 0..max-1.
    int Next(int maxExclusive) { return Next(0, maxExclusive); }
    /// 0 <= x < 1.
    double NextDouble() { return gen_.NextDouble(); }

private:
    Pcg32 gen_;
};

}  // namespace engine
