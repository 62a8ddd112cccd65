// Cutting what is drawn down to what can show. A convex polygon of output-space vertices to a rectangle, each vertex's
// texture coordinate and colour carried along the cut edges. A window's rasteriser clips what pokes out of its viewport
// on a slow path that costs the whole frame; quads cut to the screen first never take it, and cover the same pixels.
//   engine::ClipVertex quad[4] = {...};
//   engine::ClipVertex out[engine::kMaxClippedVertices];
//   int n = engine::ClipConvexPolygon(quad, 4, {0, 0, 540, 960}, out);   // 0: nothing left inside
// And a quad shrunk to the part of its picture that is not clear: those margins blend to nothing, yet a
// rasteriser on the processor pays for every pixel of them.
//   if (!engine::TrimQuadToOpaque(corners, uv, opaque, texture.width(), texture.height())) skip it;
#pragma once

#include "engine/core/math.h"

namespace engine {

struct ClipVertex {
    float x = 0, y = 0;  // output pixels, y down
    float u = 0, v = 0;
    float r = 0, g = 0, b = 0, a = 0;  // 0..255
};

struct ClipBounds {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

/// Room for a polygon of up to 4 vertices after cutting by the rectangle's four sides.
constexpr int kMaxClippedVertices = 8;

/// Cuts the convex polygon `in` (`count` <= 4 vertices, in order) to `bounds`, writing the part inside to `out`
/// (in the same winding) and returning its vertex count, 0 when nothing is inside, -1 when the polygon turns out
/// not to be convex (then nothing is cut and the caller draws it as it is). Vertices on a cut lie exactly on the
/// side they were cut by.
int ClipConvexPolygon(const ClipVertex* in, int count, const ClipBounds& bounds, ClipVertex* out);

/// Shrinks a quad (corners bottom-left, bottom-right, top-right, top-left; uv per corner, 0..1 over a `width` x
/// `height` picture) to the part of the picture that is not clear, `opaque` (left, top, right, bottom texels,
/// right and bottom exclusive), one texel wider on each side so filtering at its edge still reads what it read.
/// Leaves alone what it cannot shrink exactly: a quad that is not a parallelogram, or whose picture's axes do not
/// run along its sides. Returns false when nothing of the picture shows (nothing needs drawing).
bool TrimQuadToOpaque(Vec2 pos[4], Vec2 uv[4], const int opaque[4], int width, int height);

}  // namespace engine
