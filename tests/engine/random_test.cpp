// The engine's random numbers: one fixed generator (PCG32), repeatable from a seed on every build.
#include "engine/core/random.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace {

TEST(RandomTest, GeneratorIsStandardPcg32) {
    // The reference output of PCG32 seeded with (42, 54): the sequences saved games rely on.
    engine::Pcg32 gen(42, 54);
    // Exact values pin both the algorithm and its seeding. The other tests compare the generator
    // only with itself or with bounds, so they could pass with a different one.
    std::vector<uint32_t> got;
    for (int i = 0; i < 6; ++i) got.push_back(gen.NextU32());
    EXPECT_THAT(got,
                ::testing::ElementsAre(0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu));
}

TEST(RandomTest, SameSeedSameSequence) {
    // The third seed differs by one, so neighbouring seeds must give different sequences too.
    engine::SeededRandom a(12345), b(12345), c(12346);
    std::vector<int> sa, sb, sc;
    for (int i = 0; i < 50; ++i) {
        sa.push_back(a.Next(0, 1000));
        sb.push_back(b.Next(0, 1000));
        sc.push_back(c.Next(0, 1000));
    }
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);
    EXPECT_EQ(a.NextDouble(), b.NextDouble());

    engine::Random::InitState(99);
    std::vector<float> first;
    for (int i = 0; i < 20; ++i) first.push_back(engine::Random::Range(0.0f, 10.0f));
    // The static generator is shared state; seeding it again rewinds it, and the floats must match
    // exactly, not just nearly.
    engine::Random::InitState(99);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(engine::Random::Range(0.0f, 10.0f), first[i]);
}

TEST(RandomTest, IntRangeExcludesTheUpperBound) {
    struct Case {
        int min, max;
        int expectLow, expectHigh;  // the smallest and largest values that must come out
    };
    // Equal bounds return that value, and reversed bounds return the first one: 7..3 gives 7 each
    // time. The last case sits at the very bottom of the int range.
    const Case cases[] = {
        {0, 10, 0, 9}, {-5, 5, -5, 4}, {3, 4, 3, 3},
        {5, 5, 5, 5},  {7, 3, 7, 7},   {INT_MIN, INT_MIN + 2, INT_MIN, INT_MIN + 1},
    };
    engine::Random::InitState(7);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
        std::set<int> seen;
        // The widest case has ten values, so 2000 draws all but surely reach both ends, and the
        // fixed seed makes the outcome repeatable.
        for (int i = 0; i < 2000; ++i) {
            int v = engine::Random::Range(c.min, c.max);
            ASSERT_GE(v, c.expectLow);
            ASSERT_LE(v, c.expectHigh);
            seen.insert(v);
        }
        EXPECT_EQ(*seen.begin(), c.expectLow);
        EXPECT_EQ(*seen.rbegin(), c.expectHigh);
    }
    for (int i = 0; i < 1000; ++i) {  // the whole int range does not overflow
        // This span is 4294967295, which does not fit an int, so max - min can't be computed in
        // int arithmetic.
        int v = engine::Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
    engine::SeededRandom rng(3);
    for (int i = 0; i < 1000; ++i) {
        int v = rng.Next(6);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 6);
    }
}

TEST(RandomTest, FloatRangesIncludeBothBounds) {
    engine::Random::InitState(11);
    // Started at the opposite ends, so the draws pull them outwards.
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = engine::Random::Range(-2.0f, 3.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 3.0f);
        float u = engine::Random::value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        lo = std::min(lo, u);
        hi = std::max(hi, u);
        ASSERT_LE(engine::Random::insideUnitCircle().sqrMagnitude(), 1.0f);
        // A new generator for each seed checks the first double of 20000 seeds. Unlike value(),
        // this range excludes 1.
        double d = engine::SeededRandom(i).NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
    // About 20 of 20000 even draws fall below 0.001, and as many above 0.999.
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(engine::Random::Range(4.0f, 4.0f), 4.0f);
}

}  // namespace
