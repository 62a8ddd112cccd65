// The software back end's fast path: axis-aligned textured quads (nearly everything a 2D frame draws)
// copied straight into the target surface with nearest sampling, colour modulation and alpha or additive
// blending. SDL's own software blits go through generic per-pixel code; this keeps headless frames cheap.
// Rotated quads and polygons still go through SDL_RenderGeometry.
//   engine::SoftwareBlitter::Blit({target, clip, src, {0, 0, 128, 128}, {10, 10, 74, 74}, engine::Color::white()});
#pragma once

#include <SDL.h>

#include "engine/core/math.h"

namespace engine {

struct SoftwareBlit {
    SDL_Surface* target = nullptr;  // ARGB8888, treated as opaque
    SDL_Rect clip{};                // pixels of the target that may change
    SDL_Surface* source = nullptr;  // ARGB8888 with straight alpha
    // Source corners in pixels (x0 > x1 or y0 > y1 mirrors), and the target rectangle in pixels.
    float sx0 = 0, sy0 = 0, sx1 = 0, sy1 = 0;
    float dx0 = 0, dy0 = 0, dx1 = 0, dy1 = 0;
    Color color = Color::white();
    bool additive = false;
};

class SoftwareBlitter {
public:
    /// Draws one quad; nothing outside `clip` or the target changes.
    static void Blit(const SoftwareBlit& b);
};

}  // namespace engine
