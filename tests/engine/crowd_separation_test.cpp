/*
 * Compares the pair search of CrowdSeparation with a brute-force answer. Each case fills a crowd
 * with pseudo-random bodies, Solve passes the pairs it finds to a callback, and these are matched
 * against a double loop that applies Touch to all pairs. Pairs are held as indexes into the
 * crowd's body array, lower first. The generator's seed is fixed, so a failing case fails again in
 * the same way.
 */
#include "engine/physics/crowd_separation.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/random.h"

namespace {

using engine::detail::CrowdSeparation;

struct CrowdCase {
    const char* name;
    int count;
    float spread;      // side of the square the centres fall in
    int capsuleEvery;  // every n-th member is an upright capsule (0: none)
    bool outliers;     // a few members far away, so the grid's cells must grow
};

// Touching as the crowd defines it: circles, or upright segments swept by their radii, that overlap or touch.
bool Touch(const CrowdSeparation::Body& a, const CrowdSeparation::Body& b) {
    float dx = b.centre.x - a.centre.x, dy = b.centre.y - a.centre.y, r = a.radius + b.radius;
    float halves = a.half + b.half;
    if (halves > 0) dy = engine::detail::UprightSegmentGap(dy, halves);
    return dx * dx + dy * dy <= r * r;
}

TEST(CrowdSeparationTest, FindsEveryTouchingPairOnceAndNoOther) {
    const CrowdCase cases[] = {
        {"two apart", 2, 5, 0, false},
        {"dense circles", 300, 6, 0, false},
        {"dense with capsules", 300, 6, 3, false},
        {"sparse with outliers", 400, 20, 5, true},
        {"all on one spot", 40, 0, 4, false},
    };
    for (const CrowdCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Pcg32 rng(17);
        CrowdSeparation crowd;
        crowd.Clear();
        for (int i = 0; i < c.count; ++i) {
            // In the outlier case members 0, 50, ... 350, eight of 400, are drawn from a square of
            // side 400, the rest from one of side 20.
            float spread = c.outliers && i % 50 == 0 ? 400.0f : c.spread;
            CrowdSeparation::Body b;
            b.centre = {(rng.NextFloat01() - 0.5f) * spread, (rng.NextFloat01() - 0.5f) * spread};
            b.radius = 0.1f + 0.25f * rng.NextFloat01();
            b.half = c.capsuleEvery && i % c.capsuleEvery == 0 ? 0.4f * rng.NextFloat01() : 0;
            b.inverseMass = 1;
            crowd.Add(b);
        }
        const auto& bodies = crowd.bodies();
        std::vector<std::pair<size_t, size_t>> found;
        crowd.Solve(0, [&](const CrowdSeparation::Body& a, const CrowdSeparation::Body& b) {
            // The index is the body's distance from the start of the array, so the callback must
            // receive references into bodies() and not copies.
            found.emplace_back(static_cast<size_t>(&a - bodies.data()), static_cast<size_t>(&b - bodies.data()));
            return true;
        });
        std::set<std::pair<size_t, size_t>> expected;
        for (size_t i = 0; i < bodies.size(); ++i)
            for (size_t j = i + 1; j < bodies.size(); ++j)
                if (Touch(bodies[i], bodies[j])) expected.insert({i, j});
        std::set<std::pair<size_t, size_t>> got;
        for (auto [a, b] : found) {
            EXPECT_LT(a, b) << "a pair is given lower member first";
            got.insert({std::min(a, b), std::max(a, b)});
        }
        EXPECT_EQ(got, expected);
        // The set hides repeats; comparing its size with the raw list exposes them.
        EXPECT_EQ(found.size(), got.size()) << "a pair was found twice";
        EXPECT_EQ(crowd.pairCount(), expected.size());
        if (c.count >= 300 && !c.outliers) EXPECT_GT(expected.size(), 50u) << "the case should be crowded";
    }
}

}  // namespace
