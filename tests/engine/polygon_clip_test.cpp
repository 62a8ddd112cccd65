#include "engine/render/polygon_clip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::ClipBounds;
using engine::ClipConvexPolygon;
using engine::ClipVertex;

// Texture coordinates and colour as an affine function of the position, so a correct cut keeps it at every
// vertex it makes.
ClipVertex At(float x, float y) {
    return {x, y, 0.01f * x + 0.002f * y, 0.5f - 0.003f * y, x, 255 - y, 10, 0.5f * (x + y)};
}

void ExpectOnTheSameMap(const ClipVertex& v, const char* what) {
    ClipVertex want = At(v.x, v.y);
    EXPECT_NEAR(v.u, want.u, 1e-4f) << what;
    EXPECT_NEAR(v.v, want.v, 1e-4f) << what;
    EXPECT_NEAR(v.r, want.r, 1e-2f) << what;
    EXPECT_NEAR(v.g, want.g, 1e-2f) << what;
    EXPECT_NEAR(v.a, want.a, 1e-2f) << what;
}

float Area(const ClipVertex* p, int n) {
    float twice = 0;
    for (int i = 0; i < n; ++i) twice += p[i].x * p[(i + 1) % n].y - p[(i + 1) % n].x * p[i].y;
    return twice / 2;
}

TEST(PolygonClipTest, KeepsWhatLiesInsideWithItsCoordinatesAndWinding) {
    const ClipBounds screen{0, 0, 100, 200};
    struct Case {
        const char* what;
        std::vector<ClipVertex> polygon;
        int vertices;  // after the cut; -1: some (a cut through a vertex repeats it)
        float area;    // signed: the winding is kept
    };
    const Case cases[] = {
        {"inside: untouched", {At(10, 10), At(50, 10), At(50, 40), At(10, 40)}, 4, 1200},
        {"across the right side", {At(80, 10), At(130, 10), At(130, 30), At(80, 30)}, 4, 400},
        {"across a corner, the other way round", {At(-10, 190), At(-10, 210), At(20, 210), At(20, 190)}, 4, -200},
        {"a diamond over the bottom-left corner", {At(0, -20), At(20, 0), At(0, 20), At(-20, 0)}, -1, 200},
        {"a diamond larger than the screen", {At(50, -200), At(400, 100), At(50, 400), At(-300, 100)}, 4, 20000},
        {"wholly outside", {At(120, 10), At(150, 10), At(150, 30), At(120, 30)}, 0, 0},
    };
    for (const Case& c : cases) {
        ClipVertex out[engine::kMaxClippedVertices];
        int n = ClipConvexPolygon(c.polygon.data(), static_cast<int>(c.polygon.size()), screen, out);
        if (c.vertices >= 0) EXPECT_EQ(n, c.vertices) << c.what;
        if (c.area == 0) EXPECT_EQ(n, 0) << c.what;
        if (n <= 0) continue;
        EXPECT_NEAR(Area(out, n), c.area, 0.01f) << c.what;
        for (int i = 0; i < n; ++i) {
            EXPECT_TRUE(out[i].x >= 0 && out[i].x <= 100 && out[i].y >= 0 && out[i].y <= 200) << c.what;
            ExpectOnTheSameMap(out[i], c.what);
        }
    }
}

TEST(PolygonClipTest, NeighboursAreCutAtTheSamePointOfTheirSharedEdge) {
    // The two halves of a quad walk their diagonal in opposite directions.
    const ClipBounds screen{0.25f, 0.25f, 539.75f, 959.75f};
    ClipVertex a[3] = {At(-13.37f, 900.1f), At(600.3f, 950.7f), At(610.9f, 1010.3f)};
    ClipVertex b[3] = {At(-13.37f, 900.1f), At(610.9f, 1010.3f), At(-20.1f, 1001.9f)};
    ClipVertex outA[engine::kMaxClippedVertices], outB[engine::kMaxClippedVertices];
    int na = ClipConvexPolygon(a, 3, screen, outA), nb = ClipConvexPolygon(b, 3, screen, outB);
    ASSERT_GT(na, 0);
    ASSERT_GT(nb, 0);
    int shared = 0;
    for (int i = 0; i < na; ++i)
        for (int j = 0; j < nb; ++j)
            if (outA[i].x == outB[j].x && outA[i].y == outB[j].y) ++shared;
    EXPECT_EQ(shared, 2) << "the diagonal's two cut ends, bit for bit";
}

}  // namespace
