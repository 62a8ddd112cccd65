/*
 * Checks two geometric cuts: convex polygons clipped to a rectangle, and textured quads trimmed to
 * the part of their picture that is not clear. Both are judged by the same idea: a cut may move
 * corners, but what is shown at a given position must not change. The clip tests build vertices
 * whose attributes follow from their position, so new vertices can be recomputed and compared. The
 * trim tests read the original quad's mapping at the new corners. Areas and cross products are
 * kept signed, so a reversed winding shows up too.
 */
#include "engine/render/polygon_clip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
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

// Recomputes the attributes from the vertex's own position, so a new vertex needs no expected
// values in the table. The tolerance is wider for colour because its numbers are larger.
void ExpectOnTheSameMap(const ClipVertex& v, const char* what) {
    ClipVertex want = At(v.x, v.y);
    EXPECT_NEAR(v.u, want.u, 1e-4f) << what;
    EXPECT_NEAR(v.v, want.v, 1e-4f) << what;
    EXPECT_NEAR(v.r, want.r, 1e-2f) << what;
    EXPECT_NEAR(v.g, want.g, 1e-2f) << what;
    EXPECT_NEAR(v.a, want.a, 1e-2f) << what;
}

// Shoelace formula, positive for counter-clockwise order with y pointing up. `% n` joins the last
// vertex to the first. The square (0,0), (1,0), (1,1), (0,1) gives 2 / 2 = 1.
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
    // The areas follow by hand. Across the right side, x 80 to 130 is cut at 100, leaving 20 x 20
    // = 400. The corner case keeps 20 x 10 and runs clockwise, hence -200. The small diamond keeps
    // a quarter of its 800. The large one covers all four screen corners, so the result is the
    // screen itself, 100 x 200.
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
        // With no vertices there is no area or position left to check.
        if (n <= 0) continue;
        EXPECT_NEAR(Area(out, n), c.area, 0.01f) << c.what;
        for (int i = 0; i < n; ++i) {
            // The limits are compared without a tolerance: a cut vertex has to lie on the boundary
            // or inside it, with no rounding beyond it.
            EXPECT_TRUE(out[i].x >= 0 && out[i].x <= 100 && out[i].y >= 0 && out[i].y <= 200) << c.what;
            ExpectOnTheSameMap(out[i], c.what);
        }
    }
}

TEST(PolygonClipTest, NeighboursAreCutAtTheSamePointOfTheirSharedEdge) {
    // The two halves of a quad walk their diagonal in opposite directions.
    const ClipBounds screen{0.25f, 0.25f, 539.75f, 959.75f};
    // The diagonal runs between (-13.37, 900.1) and (610.9, 1010.3). Triangle `a` walks it from
    // the right end as its closing edge, `b` from the left end as its first. It leaves the screen
    // once through x = 0.25 and once through y = 959.75, which makes two cut points.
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
    // Equality is exact on purpose: if the two directions rounded differently, the halves would no
    // longer share their end points and a seam could open along the diagonal.
    EXPECT_EQ(shared, 2) << "the diagonal's two cut ends, bit for bit";
}

}  // namespace

namespace {

using engine::Vec2;

// Corners run around the quad, and index i of `pos` belongs to index i of `uv`. As Turned builds
// it, side 0-1 follows u and side 0-3 follows v.
struct Quad {
    Vec2 pos[4];
    Vec2 uv[4];
};

// A quad of the picture's axes turned by `degrees` around (50, 50), showing `u0..u1` x `v0..v1` (v down).
Quad Turned(float degrees, float u0, float u1, float v0, float v1) {
    float c = std::cos(degrees * 3.14159265f / 180), s = std::sin(degrees * 3.14159265f / 180);
    const Vec2 local[4] = {{-40, -30}, {40, -30}, {40, 30}, {-40, 30}};
    Quad q;
    // A plain rotation about the origin, then a shift to (50, 50). At 0 degrees the corners are
    // (10, 20), (90, 20), (90, 80) and (10, 80).
    for (int i = 0; i < 4; ++i) q.pos[i] = {50 + local[i].x * c - local[i].y * s, 50 + local[i].x * s + local[i].y * c};
    q.uv[0] = {u0, v1}, q.uv[1] = {u1, v1}, q.uv[2] = {u1, v0}, q.uv[3] = {u0, v0};
    return q;
}

// The texture coordinate the original quad shows at `p` (its corners 0, 1 and 3 span it).
Vec2 UvAt(const Quad& q, Vec2 p) {
    // Writes `p` as corner 0 plus `s` times side 0-1 plus `t` times side 0-3, solved by Cramer's
    // rule. For the upright quad and p = (50, 50), det is 80 x 60 = 4800 and s = t = 0.5, the
    // middle of the picture. The quad must have area, or det is zero.
    Vec2 a = q.pos[1] - q.pos[0], b = q.pos[3] - q.pos[0], d = p - q.pos[0];
    float det = a.x * b.y - a.y * b.x;
    float s = (d.x * b.y - d.y * b.x) / det, t = (a.x * d.y - a.y * d.x) / det;
    return {q.uv[0].x + (q.uv[1].x - q.uv[0].x) * s, q.uv[0].y + (q.uv[3].y - q.uv[0].y) * t};
}

TEST(PolygonClipTest, AQuadShrinksToTheUnclearPartOfItsPictureWithEveryTexelInPlace) {
    // Left, top, right and bottom, with the last two one past the final texel.
    const int opaque[4] = {3, 2, 7, 6};  // of a 10 x 10 picture: texels 3..6 across, 2..5 down
    struct Case {
        const char* what;
        Quad quad;
        bool shows;
        float uMin, uMax, vMin, vMax;  // the texture coordinates kept; all 0 when left alone
    };
    Quad skewed = Turned(0, 0, 1, 0, 1);
    skewed.pos[2].x += 15;  // no longer a parallelogram
    Quad turnedUv = Turned(0, 0, 1, 0, 1);
    // Now v changes along side 0-1 and u along side 0-3, the reverse of what Turned builds.
    std::swap(turnedUv.uv[1], turnedUv.uv[3]);
    // The expected range is the opaque box widened by one texel: (3 - 1) / 10 = 0.2 to (7 + 1) /
    // 10 = 0.8 across, and 0.1 to 0.7 down. It is then cut to what the quad shows, so a sheet part
    // starting at u = 0.5 keeps 0.5 to 0.8, and one starting at 0.85 keeps nothing.
    const Case cases[] = {
        {"upright", Turned(0, 0, 1, 0, 1), true, 0.2f, 0.8f, 0.1f, 0.7f},
        {"turned", Turned(33, 0, 1, 0, 1), true, 0.2f, 0.8f, 0.1f, 0.7f},
        {"mirrored both ways", Turned(-70, 1, 0, 1, 0), true, 0.2f, 0.8f, 0.1f, 0.7f},
        {"part of a sheet", Turned(10, 0.5f, 1, 0, 0.4f), true, 0.5f, 0.8f, 0.1f, 0.4f},
        {"a part that is all clear", Turned(10, 0.85f, 1, 0, 1), false, 0, 0, 0, 0},
        {"not a parallelogram: left alone", skewed, true, 0, 0, 0, 0},
        {"the picture's axes across the sides: left alone", turnedUv, true, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The trim works in place, so it gets a copy and `c.quad` remains as the reference.
        Quad q = c.quad;
        ASSERT_EQ(engine::TrimQuadToOpaque(q.pos, q.uv, opaque, 10, 10), c.shows) << c.what;
        if (!c.shows) continue;
        if (c.uMax == 0) {
            for (int i = 0; i < 4; ++i)
                EXPECT_TRUE(q.pos[i] == c.quad.pos[i] && q.uv[i] == c.quad.uv[i]) << c.what << " corner " << i;
            continue;
        }
        // Starts with the ends reversed, so the first corner replaces both. This works because the
        // coordinates lie between 0 and 1.
        float uMin = 1, uMax = 0, vMin = 1, vMax = 0;
        for (int i = 0; i < 4; ++i) {
            // The original mapping is read at the new corner's position: if position and texture
            // coordinate had moved by different amounts, the picture would shift or stretch here.
            Vec2 was = UvAt(c.quad, q.pos[i]);
            EXPECT_NEAR(q.uv[i].x, was.x, 1e-4f) << c.what << " corner " << i;
            EXPECT_NEAR(q.uv[i].y, was.y, 1e-4f) << c.what << " corner " << i;
            uMin = std::min(uMin, q.uv[i].x), uMax = std::max(uMax, q.uv[i].x);
            vMin = std::min(vMin, q.uv[i].y), vMax = std::max(vMax, q.uv[i].y);
        }
        EXPECT_NEAR(uMin, c.uMin, 1e-5f) << c.what;
        EXPECT_NEAR(uMax, c.uMax, 1e-5f) << c.what;
        EXPECT_NEAR(vMin, c.vMin, 1e-5f) << c.what;
        EXPECT_NEAR(vMax, c.vMax, 1e-5f) << c.what;
        // The winding stays: the same corner names the same end of each side.
        Vec2 a = q.pos[1] - q.pos[0], b = q.pos[3] - q.pos[0];
        Vec2 oa = c.quad.pos[1] - c.quad.pos[0], ob = c.quad.pos[3] - c.quad.pos[0];
        // The product of the two cross products is positive only when both quads turn the same way
        // and neither has collapsed to a line.
        EXPECT_GT((a.x * b.y - a.y * b.x) * (oa.x * ob.y - oa.y * ob.x), 0) << c.what;
    }
    // A picture with nothing on it draws nothing; one with no clear margin is left as it is.
    Quad q = Turned(0, 0, 1, 0, 1);
    // An empty box gives false, meaning there is nothing to draw. A box covering the whole picture
    // gives true and leaves the corner where it was, since the extra texel cannot reach past the
    // quad's own edge.
    const int none[4] = {0, 0, 0, 0}, full[4] = {0, 0, 10, 10};
    EXPECT_FALSE(engine::TrimQuadToOpaque(q.pos, q.uv, none, 10, 10));
    EXPECT_TRUE(engine::TrimQuadToOpaque(q.pos, q.uv, full, 10, 10));
    EXPECT_TRUE(q.pos[2] == Turned(0, 0, 1, 0, 1).pos[2]);
}

}  // namespace
