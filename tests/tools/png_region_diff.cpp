// Compares one rectangle of two PNG images and prints the share of its pixels that differ (some
// channel by more than 8), from 0 to 1. The window smoke test tells a scrolled list from a resting one.
//   png_region_diff rest.png dragged.png X Y W H      (pixels, top-left origin)
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

namespace {

SDL_Surface* Load(const char* path) {
    SDL_Surface* raw = IMG_Load(path);
    if (!raw) {
        std::fprintf(stderr, "cannot read %s: %s\n", path, IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return rgba;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: %s A.png B.png X Y W H\n", argv[0]);
        return 2;
    }
    int x = std::atoi(argv[3]), y = std::atoi(argv[4]), w = std::atoi(argv[5]), h = std::atoi(argv[6]);
    SDL_Surface* a = Load(argv[1]);
    SDL_Surface* b = Load(argv[2]);
    int status = 2;
    if (a && b && w > 0 && h > 0) {
        bool fits = x >= 0 && y >= 0 && x + w <= a->w && y + h <= a->h && x + w <= b->w && y + h <= b->h;
        if (!fits) {
            std::fprintf(stderr, "the rectangle %d,%d %dx%d is outside the images (%dx%d, %dx%d)\n", x, y, w, h, a->w,
                         a->h, b->w, b->h);
        } else {
            long differing = 0;
            for (int row = y; row < y + h; ++row) {
                auto* pa = static_cast<const Uint8*>(a->pixels) + row * a->pitch;
                auto* pb = static_cast<const Uint8*>(b->pixels) + row * b->pitch;
                for (int col = x; col < x + w; ++col) {
                    bool differs = false;
                    for (int ch = 0; ch < 3; ++ch) differs |= std::abs(pa[col * 4 + ch] - pb[col * 4 + ch]) > 8;
                    differing += differs;
                }
            }
            std::printf("%.4f\n", static_cast<double>(differing) / (static_cast<double>(w) * h));
            status = 0;
        }
    }
    if (a) SDL_FreeSurface(a);
    if (b) SDL_FreeSurface(b);
    return status;
}
