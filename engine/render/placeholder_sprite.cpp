#include "engine/render/placeholder_sprite.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cctype>
#include <cmath>
#include <string>

#include "engine/render/fonts.h"

namespace engine {

namespace {

// Expects h in 0..360, s and v in 0..1. c is the spread between the strongest and weakest channel,
// x the middle channel and m the amount added to all three. Hue 120 gives x = 0 and lands in the h
// < 180 branch, so only green rises above m.
Color Hsv(float h, float s, float v) {
    float c = v * s, x = c * (1 - std::fabs(std::fmod(h / 60.0f, 2.0f) - 1)), m = v - c;
    float r = 0, g = 0, b = 0;
    if (h < 60)
        r = c, g = x;
    else if (h < 120)
        r = x, g = c;
    else if (h < 180)
        g = c, b = x;
    else if (h < 240)
        g = x, b = c;
    else if (h < 300)
        r = x, b = c;
    else
        r = c, b = x;
    return {r + m, g + m, b + m, 1};
}

// Signed distances (negative inside) of the five shapes, centred at the origin, in pixels.
float ShapeDistance(int shape, float x, float y) {
    float ax = std::fabs(x), ay = std::fabs(y);
    switch (shape) {
        case 0: {  // rounded square
            float h = 58, r = 18;
            // Folds the point into one quarter and measures from an inner box of half-size 40,
            // then takes off the radius. At (58, 0): qx = 18, qy = -40, so 18 + 0 - 18 = 0,
            // exactly on the side.
            float qx = ax - (h - r), qy = ay - (h - r);
            float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
            return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
        }
        case 1:
            return std::sqrt(x * x + y * y) - 58;
        case 2:
            // The factor is 1/sqrt(2): it turns the excess of |x| + |y| into a perpendicular
            // distance in pixels, which the edge blending in Create relies on.
            return (ax + ay - 60) * 0.70710678f;
        case 3: {  // hexagon, flat sides left and right
            const float kx = -0.866025404f, ky = 0.5f, kz = 0.577350269f, r = 54;
            // x and y are swapped here, which is what puts the flat sides left and right, 54
            // pixels from the centre.
            float px = ay, py = ax;
            float d = 2 * std::min(kx * px + ky * py, 0.0f);
            px -= d * kx;
            py -= d * ky;
            px -= std::clamp(px, -kz * r, kz * r);
            py -= r;
            return std::sqrt(px * px + py * py) * (py < 0 ? -1.0f : 1.0f);
        }
        default: {  // triangle pointing up
            const float k = 1.7320508f, r = 52;
            // The shift by 15 centres the triangle vertically: its base lies near y = -45 and its
            // tip near y = 45.
            float px = ax - r, py = (y + 15) + r / k;
            if (px + k * py > 0) {
                float nx = (px - k * py) / 2, ny = (-k * px - py) / 2;
                px = nx, py = ny;
            }
            px -= std::clamp(px, -2 * r, 0.0f);
            return -std::sqrt(px * px + py * py) * (py < 0 ? -1.0f : 1.0f);
        }
    }
}

// Matches SDL_PIXELFORMAT_ARGB8888, the format Create asks for: alpha in the top byte, blue in the
// lowest. Clamping first keeps a channel from spilling into its neighbour.
uint32_t Pack(Color c) {
    auto to8 = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return (to8(c.a) << 24) | (to8(c.r) << 16) | (to8(c.g) << 8) | to8(c.b);
}

void DrawLabel(SDL_Surface* target, const std::string& label) {
    if (label.empty() || !Fonts::available()) return;
    int family = Fonts::FindFamily("latin");
    if (family < 0) family = Fonts::PrimaryFamily();
    // The largest size that fits the width, so long names stay legible.
    for (int size = 22; size >= 9; size -= 1) {
        TTF_Font* font = Fonts::Get(family, size, true);
        if (!font) return;
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font, label.c_str(), &w, &h) != 0) return;
        // Leaves 8 pixels free on each side, so text up to 112 wide fits. Size 9 is taken even
        // when it is wider, so a long label is still drawn.
        if (w > PlaceholderSprite::kSize - 16 && size > 9) continue;
        SDL_Surface* shadow = TTF_RenderUTF8_Blended(font, label.c_str(), SDL_Color{0, 0, 0, 160});
        SDL_Surface* text = TTF_RenderUTF8_Blended(font, label.c_str(), SDL_Color{255, 255, 255, 255});
        if (shadow && text) {
            // The shadow goes first, 1 pixel right and 2 down of centre; dst is then moved back so
            // the white text lies over it.
            SDL_Rect dst{(PlaceholderSprite::kSize - text->w) / 2 + 1, (PlaceholderSprite::kSize - text->h) / 2 + 2,
                         text->w, text->h};
            SDL_SetSurfaceBlendMode(shadow, SDL_BLENDMODE_BLEND);
            SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(shadow, nullptr, target, &dst);
            dst.x -= 1;
            dst.y -= 2;
            SDL_BlitSurface(text, nullptr, target, &dst);
        }
        if (shadow) SDL_FreeSurface(shadow);
        if (text) SDL_FreeSurface(text);
        return;
    }
}

}  // namespace

// Matches anywhere in the address, folders included, so "barrel" counts because of "bar". A match
// changes the look: Create then uses the rounded square and leaves out the label.
bool PlaceholderSprite::IsPanelLike(std::string_view address) {
    std::string lower;
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    for (char c : address) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* word : {"bg", "panel", "btn", "button", "frame", "bar", "box", "popup", "window", "slot"})
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

// Shape and colour both come from this value, so changing a constant or the order of the two steps
// changes the look of existing addresses. The multiplication wraps modulo 2^64.
uint64_t PlaceholderSprite::Hash(std::string_view address) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : address) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

Color PlaceholderSprite::FillColor(std::string_view address) {
    uint64_t h = Hash(address);
    float hue = static_cast<float>(h % 360);
    // Saturation runs from 0.45 to 0.74 and the value is fixed at 0.82, so no address gets a grey
    // or very dark fill.
    float sat = 0.45f + static_cast<float>((h >> 12) % 30) / 100.0f;
    return Hsv(hue, sat, 0.82f);
}

std::string PlaceholderSprite::Label(std::string_view address) {
    size_t slash = address.find_last_of('/');
    // "ui/icons/coin" gives "coin"; an address ending in a slash gives an empty label, which
    // DrawLabel skips.
    std::string_view base = slash == std::string_view::npos ? address : address.substr(slash + 1);
    // At most 12 characters, cut at a UTF-8 boundary.
    std::string out;
    int count = 0;
    for (size_t i = 0; i < base.size() && count < 12;) {
        unsigned char c = static_cast<unsigned char>(base[i]);
        // The lead byte tells the length: 0xC3 >> 5 is 6, so two bytes. A stray byte counts as
        // one, and substr stops at the end of the text if a sequence is cut short.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        out.append(base.substr(i, len));
        i += len;
        ++count;
    }
    return out;
}

SpritePtr PlaceholderSprite::Create(std::string_view address) {
    uint64_t h = Hash(address);
    bool panel = IsPanelLike(address);
    int shape = panel ? 0 : static_cast<int>((h >> 24) % 5);
    Color fill = FillColor(address);
    Color edge{fill.r * 0.5f, fill.g * 0.5f, fill.b * 0.5f, 1};
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    const float half = kSize / 2.0f;
    for (int py = 0; py < kSize; ++py) {
        // Rows are stepped by pitch, in bytes, because SDL may make a row longer than its pixels.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + py * s->pitch);
        for (int px = 0; px < kSize; ++px) {
            // Samples at the pixel's centre and turns y upward, as ShapeDistance's triangle
            // expects. The first pixel is at (-63.5, 63.5).
            float x = px + 0.5f - half, y = half - (py + 0.5f);
            float d = ShapeDistance(shape, x, y);
            // Smooths the outline over one pixel: d = -0.5 is fully covered, d = 0 half, d = 0.5
            // not at all.
            float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            float toEdge = std::clamp(d + 5.5f, 0.0f, 1.0f);  // a 5-pixel border inside the outline
            Color c = Color::Lerp(fill, edge, toEdge);
            c.a = coverage;
            row[px] = coverage > 0 ? Pack(c) : 0;
        }
    }
    // Must come before DrawLabel, since SDL does not allow blitting to a locked surface.
    SDL_UnlockSurface(s);
    if (!panel) DrawLabel(s, Label(address));  // a panel is stretched: a label on it would smear
    auto tex = Texture::FromSurface(s, std::string("placeholder:") + std::string(address));
    SpriteBorder border;
    // The square starts 6 pixels in and its corners end at 6 + 18 = 24, so a 28-pixel border holds
    // them whole and only straight sides stretch.
    if (shape == 0) border = {28, 28, 28, 28};  // the rounded square slices cleanly
    auto sprite = Sprite::Create(std::move(tex), std::string(address), {}, {0.5f, 0.5f}, 100, border);
    if (sprite) sprite->MarkPlaceholder();
    return sprite;
}

}  // namespace engine
