/*
 * Derives bounded integers, floats, doubles and points from the 32-bit values of PCG32. Random
 * draws from one shared generator, so a call there shifts what later callers get, while
 * SeededRandom advances a state of its own. Integer ranges and circle points work by rejection and
 * may discard draws.
 */
#include "engine/core/random.h"

#include <cmath>

#include "engine/time/reset_on_engine_reset.h"

namespace engine {

void Pcg32::Seed(uint64_t seed, uint64_t stream) {
    state_ = 0;
    // The low bit is forced to 1 because the generator reaches its full 2^64 period with an odd
    // increment.
    inc_ = (stream << 1u) | 1u;
    NextU32();
    state_ += seed;
    NextU32();
}

uint32_t Pcg32::NextU32() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

uint32_t Pcg32::Bounded(uint32_t bound) {
    if (bound == 0) return 0;
    // This is 2^32 mod bound. For bound 10 it is 6, so 0..5 are redrawn and the 4294967290 values
    // left split evenly over ten remainders.
    uint32_t threshold = (-bound) % bound;
    for (;;) {
        uint32_t r = NextU32();
        if (r >= threshold) return r % bound;
    }
}

double Pcg32::NextDouble() {
    uint64_t hi = NextU32() >> 5, lo = NextU32() >> 6;  // 27 + 26 bits
    return (hi * 67108864.0 + lo) * (1.0 / 9007199254740992.0);
}

Pcg32& Random::generator() {
    // Each run starts from the same sequence unless it seeds its own.
    static ResetOnEngineReset<Pcg32> gen;
    return *gen;
}

void Random::InitState(uint64_t seed) { generator().Seed(seed); }

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Subtracted in 64 bits since the span can exceed int: -2000000000 to 2000000000 gives
    // 4000000000, which still fits uint32_t.
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<int64_t>(generator().Bounded(span)));
}

float Random::Range(float min, float max) { return min + (max - min) * generator().NextFloatInclusive(); }

float Random::value() { return generator().NextFloatInclusive(); }

Vec2 Random::insideUnitCircle() {
    for (;;) {
        float x = generator().NextFloat01() * 2 - 1, y = generator().NextFloat01() * 2 - 1;
        if (x * x + y * y <= 1) return {x, y};
    }
}

int SeededRandom::Next(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<int64_t>(gen_.Bounded(span)));
}

}  // namespace engine
