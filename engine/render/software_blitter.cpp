/*
 * Draws an axis-aligned rectangle of one surface into another, scaled or mirrored, taking the
 * nearest source pixel and applying a tint with alpha or additive blending. It first cuts the
 * target to the clip and the surface, then works out which source column feeds each target column,
 * and finally walks the rows. Untinted alpha blits take a faster packed path; the rest go channel
 * by channel. Pixels are handled as 32-bit values with alpha in the top byte, then red, green and
 * blue, and the source colour is not premultiplied.
 */
#include "engine/render/software_blitter.h"

#include <cmath>
#include <vector>

namespace engine {

namespace {
// Rounded division by 255 without a divide, for products of two 8-bit values: 255 * 128 = 32640
// gives 128, and 255 * 255 gives 255.
inline uint32_t Div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }
inline uint8_t To8(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255)); }
}  // namespace

void SoftwareBlitter::Blit(const SoftwareBlit& b) {
    SDL_Surface* dst = b.target;
    SDL_Surface* src = b.source;
    if (!dst || !src || b.dx1 <= b.dx0 || b.dy1 <= b.dy0) return;
    int cx0 = std::max(0, b.clip.x), cy0 = std::max(0, b.clip.y);
    int cx1 = std::min(dst->w, b.clip.x + b.clip.w), cy1 = std::min(dst->h, b.clip.y + b.clip.h);
    // Pixels whose centres fall inside the target rectangle.
    int x0 = std::max(cx0, static_cast<int>(std::ceil(b.dx0 - 0.5f)));
    // The end is exclusive and rounded like the start, so rectangles sharing an edge neither
    // overlap nor leave a gap: dx0 = 10 and dx1 = 12.5 cover pixels 10 and 11.
    int x1 = std::min(cx1, static_cast<int>(std::ceil(b.dx1 - 0.5f)));
    int y0 = std::max(cy0, static_cast<int>(std::ceil(b.dy0 - 0.5f)));
    int y1 = std::min(cy1, static_cast<int>(std::ceil(b.dy1 - 0.5f)));
    if (x0 >= x1 || y0 >= y1) return;

    // Limits sampling to source pixels the region really covers, so rounding cannot pull in a
    // neighbouring picture's edge; the small tolerance absorbs float error. A region from 4 to 8
    // allows 4 to 7, and min/max keep this right when it is mirrored.
    int sxMin = std::max(0, static_cast<int>(std::floor(std::min(b.sx0, b.sx1) + 1e-3f)));
    int sxMax = std::min(src->w - 1, static_cast<int>(std::ceil(std::max(b.sx0, b.sx1) - 1e-3f)) - 1);
    int syMin = std::max(0, static_cast<int>(std::floor(std::min(b.sy0, b.sy1) + 1e-3f)));
    int syMax = std::min(src->h - 1, static_cast<int>(std::ceil(std::max(b.sy0, b.sy1) - 1e-3f)) - 1);
    if (sxMax < sxMin || syMax < syMin) return;

    thread_local std::vector<int> xmap;
    xmap.resize(x1 - x0);
    // Source pixels per target pixel; negative when the region is mirrored. The early return on
    // empty rectangles keeps the divisors above zero.
    float kx = (b.sx1 - b.sx0) / (b.dx1 - b.dx0), ky = (b.sy1 - b.sy0) / (b.dy1 - b.dy0);
    for (int x = x0; x < x1; ++x) {
        int sx = static_cast<int>(std::floor(b.sx0 + (x + 0.5f - b.dx0) * kx));
        xmap[x - x0] = std::clamp(sx, sxMin, sxMax);
    }
    uint32_t mr = To8(b.color.r), mg = To8(b.color.g), mb = To8(b.color.b), ma = To8(b.color.a);
    bool modulate = mr != 255 || mg != 255 || mb != 255 || ma != 255;
    if (ma == 0) return;

    for (int y = y0; y < y1; ++y) {
        int sy = std::clamp(static_cast<int>(std::floor(b.sy0 + (y + 0.5f - b.dy0) * ky)), syMin, syMax);
        const auto* srow = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + sy * src->pitch);
        auto* drow = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + y * dst->pitch) + x0;
        const int* map = xmap.data();
        int n = x1 - x0;
        if (!modulate && !b.additive) {
            // Transparent pixels are skipped and opaque ones copied; the rest blend, red and blue sharing
            // one multiply and green having its own.
            auto blend = [](uint32_t s, uint32_t d) {
                uint32_t a = s >> 24, ia = 255 - a;
                if (a == 0) return d;
                if (a == 255) return s;
                // Each channel has a 16-bit lane, and its largest sum, 255 * 255 + 128 = 65153,
                // still fits, so nothing carries into the next one.
                uint32_t rb = (s & 0xff00ffu) * a + (d & 0xff00ffu) * ia + 0x800080u;
                rb = ((rb + ((rb >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
                uint32_t g = (s & 0xff00u) * a + (d & 0xff00u) * ia + 0x8000u;
                g = ((g + ((g >> 8) & 0xff00u)) >> 8) & 0xff00u;
                return 0xff000000u | rb | g;
            };
            // Reading straight along needs unit scale, a whole-pixel start and a column map that
            // clamping has not squeezed.
            if (kx == 1.0f && std::fabs(b.sx0 - std::floor(b.sx0)) < 1e-3f && map[n - 1] - map[0] == n - 1) {
                const uint32_t* s0 = srow + map[0];  // one to one: read straight along the row
                for (int i = 0; i < n; ++i) drow[i] = blend(s0[i], drow[i]);
            } else {
                for (int i = 0; i < n; ++i) drow[i] = blend(srow[map[i]], drow[i]);
            }
            continue;
        }
        for (int i = 0; i < n; ++i) {
            uint32_t s = srow[map[i]];
            uint32_t a = Div255((s >> 24) * ma);
            if (a == 0) continue;
            uint32_t r = Div255(((s >> 16) & 0xff) * mr), g = Div255(((s >> 8) & 0xff) * mg), bl = Div255((s & 0xff) * mb);
            uint32_t d = drow[i];
            uint32_t dr = (d >> 16) & 0xff, dg = (d >> 8) & 0xff, db = d & 0xff;
            if (b.additive) {
                dr = std::min(255u, dr + Div255(r * a));
                dg = std::min(255u, dg + Div255(g * a));
                db = std::min(255u, db + Div255(bl * a));
            } else {
                uint32_t ia = 255 - a;
                dr = Div255(r * a + dr * ia);
                dg = Div255(g * a + dg * ia);
                db = Div255(bl * a + db * ia);
            }
            drow[i] = 0xff000000u | (dr << 16) | (dg << 8) | db;
        }
    }
}

}  // namespace engine
