// Generated stand-ins for art that does not exist yet. The look is a pure function of the address: a
// shape (rounded square, circle, diamond, hexagon or triangle) and a colour derived from a hash of the
// name, with a short label, so every address the game asks for is visible and recognisable.
//   engine::SpritePtr s = engine::PlaceholderSprite::Create("icon_coin");   // same pixels every run
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/render/sprite.h"

namespace engine {

class PlaceholderSprite {
public:
    static constexpr int kSize = 128;
    /// A new placeholder sprite for `address` (kSize x kSize pixels, 100 pixels per unit).
    static SpritePtr Create(std::string_view address);
    /// The stable 64-bit hash the look is derived from (FNV-1a of the address).
    static uint64_t Hash(std::string_view address);
    /// The fill colour the placeholder of `address` uses.
    static Color FillColor(std::string_view address);
    /// True for names that read as stretchable backgrounds (see above).
    static bool IsPanelLike(std::string_view address);
    /// The short label drawn on it (the last path segment, at most 12 characters).
    static std::string Label(std::string_view address);
};

}  // namespace engine
