/*
 * Cuts polygons to a rectangle and shrinks textured quads to the visible part of their picture.
 * ClipConvexPolygon runs four passes of ClipSide, one per side, each reading the vertices the
 * previous one wrote. TrimQuadToOpaque works apart from that: it turns the opaque texel box into
 * fractions along the quad's two sides, then rebuilds corners and texture coordinates from them.
 * Neither keeps state or allocates memory.
 */
#include "engine/render/polygon_clip.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

ClipVertex Lerp(const ClipVertex& a, const ClipVertex& b, float t) {
    auto mix = [t](float p, float q) { return p + (q - p) * t; };
    return {mix(a.x, b.x), mix(a.y, b.y), mix(a.u, b.u), mix(a.v, b.v),
            mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

// One side of the rectangle: keeps what has `axis` (0 = x, 1 = y) on the inner side of `limit`.
int ClipSide(const ClipVertex* in, int count, int axis, float limit, bool keepBelow, ClipVertex* out) {
    auto coord = [axis](const ClipVertex& v) { return axis == 0 ? v.x : v.y; };
    // A vertex exactly on the limit counts as inside, so it is kept and not cut again.
    auto inside = [&](const ClipVertex& v) { return keepBelow ? coord(v) <= limit : coord(v) >= limit; };
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const ClipVertex& cur = in[i];
        // The modulo closes the polygon: the last vertex is paired with the first.
        const ClipVertex& next = in[(i + 1) % count];
        bool curIn = inside(cur), nextIn = inside(next);
        if (curIn) {
            // Tested before each write, so out never gets a ninth vertex. A convex polygon gains
            // at most one vertex per side: 4 can grow to 8.
            if (n == kMaxClippedVertices) return -1;  // not convex after all
            out[n++] = cur;
        }
        if (curIn != nextIn) {
            if (n == kMaxClippedVertices) return -1;
            // The same edge of two neighbouring triangles is cut at the same point, whichever way each walks it:
            // no crack and no pixel drawn twice along it.
            bool swap = cur.x > next.x || (cur.x == next.x && cur.y > next.y);
            const ClipVertex& p = swap ? next : cur;
            const ClipVertex& q = swap ? cur : next;
            // The divisor cannot be zero, as one end is inside and the other is not. With limit 0,
            // p.x = -10 and q.x = 30, t is 10 / 40 = 0.25.
            ClipVertex cut = Lerp(p, q, (limit - coord(p)) / (coord(q) - coord(p)));
            (axis == 0 ? cut.x : cut.y) = limit;  // exactly on the side, never a rounding outside it
            out[n++] = cut;
        }
    }
    return n;
}

bool NearlyEqual(float a, float b) { return std::fabs(a - b) < 0.01f; }

}  // namespace

int ClipConvexPolygon(const ClipVertex* in, int count, const ClipBounds& bounds, ClipVertex* out) {
    count = std::min(count, 4);
    if (count < 3) return 0;
    // The two buffers alternate as input and output, so no pass overwrites what it reads. A -1
    // skips the remaining passes.
    ClipVertex a[kMaxClippedVertices], b[kMaxClippedVertices];
    int n = ClipSide(in, count, 0, bounds.xMin, false, a);
    if (n >= 0) n = ClipSide(a, n, 0, bounds.xMax, true, b);
    if (n >= 0) n = ClipSide(b, n, 1, bounds.yMin, false, a);
    if (n >= 0) n = ClipSide(a, n, 1, bounds.yMax, true, out);
    if (n < 0) return -1;
    return n >= 3 ? n : 0;
}

bool TrimQuadToOpaque(Vec2 pos[4], Vec2 uv[4], const int opaque[4], int width, int height) {
    // An empty box means a fully clear picture; RenderDevice stores four zeros for one.
    if (opaque[2] <= opaque[0] || opaque[3] <= opaque[1]) return false;
    if (opaque[0] == 0 && opaque[1] == 0 && opaque[2] == width && opaque[3] == height) return true;
    // Each of u and v must change along one side only; a picture turned by 90 degrees fails this
    // and is left whole.
    if (uv[0].x != uv[3].x || uv[1].x != uv[2].x || uv[0].y != uv[1].y || uv[2].y != uv[3].y) return true;
    // In a parallelogram both diagonals share a midpoint, so the sums of opposite corners agree.
    if (!NearlyEqual(pos[0].x + pos[2].x, pos[1].x + pos[3].x) ||
        !NearlyEqual(pos[0].y + pos[2].y, pos[1].y + pos[3].y))
        return true;
    float uA = Mathf::Clamp01(uv[0].x), uB = Mathf::Clamp01(uv[1].x);  // at s = 0 and 1
    float vA = Mathf::Clamp01(uv[0].y), vB = Mathf::Clamp01(uv[3].y);  // at t = 0 and 1
    // keep divides by b - a, so a side that spans no texture must stop here.
    if (uA == uB || vA == vB) return true;
    float uLo = static_cast<float>(opaque[0] - 1) / width, uHi = static_cast<float>(opaque[2] + 1) / width;
    float vLo = static_cast<float>(opaque[1] - 1) / height, vHi = static_cast<float>(opaque[3] + 1) / height;
    // The kept stretch of each side, as fractions of it.
    auto keep = [](float a, float b, float lo, float hi, float& f0, float& f1) {
        // With opaque columns 20 to 60 of 100, lo = 0.19 and hi = 0.61. For a = 0, b = 1 these are
        // the fractions; mirrored, they come out as 0.81 and 0.39 and are swapped.
        float from = std::max(std::min(a, b), lo), to = std::min(std::max(a, b), hi);
        if (from >= to) return false;
        f0 = (from - a) / (b - a);
        f1 = (to - a) / (b - a);
        if (f0 > f1) std::swap(f0, f1);
        f0 = std::max(f0, 0.0f);
        f1 = std::min(f1, 1.0f);
        return true;
    };
    float s0, s1, t0, t1;
    if (!keep(uA, uB, uLo, uHi, s0, s1) || !keep(vA, vB, vLo, vHi, t0, t1)) return false;
    if (s0 <= 0 && s1 >= 1 && t0 <= 0 && t1 >= 1) return true;
    // Copied out first because pos is overwritten below while at() still needs the old corners.
    Vec2 origin = pos[0], alongS = pos[1] - pos[0], alongT = pos[3] - pos[0];
    auto at = [&](float s, float t) { return origin + alongS * s + alongT * t; };
    float u0 = uA + (uB - uA) * s0, u1 = uA + (uB - uA) * s1, v0 = vA + (vB - vA) * t0, v1 = vA + (vB - vA) * t1;
    pos[0] = at(s0, t0), pos[1] = at(s1, t0), pos[2] = at(s1, t1), pos[3] = at(s0, t1);
    uv[0] = {u0, v0}, uv[1] = {u1, v0}, uv[2] = {u1, v1}, uv[3] = {u0, v1};
    return true;
}

}  // namespace engine
