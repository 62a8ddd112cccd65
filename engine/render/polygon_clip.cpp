#include "engine/render/polygon_clip.h"

#include <algorithm>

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
    auto inside = [&](const ClipVertex& v) { return keepBelow ? coord(v) <= limit : coord(v) >= limit; };
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const ClipVertex& cur = in[i];
        const ClipVertex& next = in[(i + 1) % count];
        bool curIn = inside(cur), nextIn = inside(next);
        if (curIn) {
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
            ClipVertex cut = Lerp(p, q, (limit - coord(p)) / (coord(q) - coord(p)));
            (axis == 0 ? cut.x : cut.y) = limit;  // exactly on the side, never a rounding outside it
            out[n++] = cut;
        }
    }
    return n;
}

}  // namespace

int ClipConvexPolygon(const ClipVertex* in, int count, const ClipBounds& bounds, ClipVertex* out) {
    count = std::min(count, 4);
    if (count < 3) return 0;
    ClipVertex a[kMaxClippedVertices], b[kMaxClippedVertices];
    int n = ClipSide(in, count, 0, bounds.xMin, false, a);
    if (n >= 0) n = ClipSide(a, n, 0, bounds.xMax, true, b);
    if (n >= 0) n = ClipSide(b, n, 1, bounds.yMin, false, a);
    if (n >= 0) n = ClipSide(a, n, 1, bounds.yMax, true, out);
    if (n < 0) return -1;
    return n >= 3 ? n : 0;
}

}  // namespace engine
