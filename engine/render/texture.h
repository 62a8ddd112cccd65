// Pixels a sprite, a text run or a raw image draws from. A texture keeps its pixels in memory (an
// ARGB8888 SDL surface, top-left origin) and uploads them to whichever render device draws it, so the
// same texture works in a window, in the headless software renderer and with no renderer at all.
//   auto tex = engine::Texture::LoadPng(engine::Paths::assetsPath() + "/ui/panel.png");
//   engine::Color c = tex->GetPixel(0, 0);
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class RenderDevice;

class Texture {
public:
    /// Adopts `surface` (converted to ARGB8888 when needed; the original is freed). Null on failure.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, std::string name);
    /// A texture of `width` x `height` ARGB8888 pixels given row by row from the top; null when `pixels` holds
    /// fewer than that. Lets code paint pictures without touching the pixel library.
    static std::shared_ptr<Texture> FromPixels(int width, int height, const std::vector<uint32_t>& pixels,
                                               std::string name);
    /// Reads a PNG file; null (and a logged warning) when it cannot be read. Its pixels are decoded when first
    /// asked for (a headless game that draws nothing never needs them); its size is known at once.
    static std::shared_ptr<Texture> LoadPng(const std::string& path);
    /// A texture of one colour.
    static std::shared_ptr<Texture> Create(int width, int height, Color fill, std::string name = "solid");
    /// The shared 4 x 4 white texture untextured graphics draw with.
    static Texture* White();

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    /// The pixels (ARGB8888), decoded on first use; null when they cannot be. Changing them needs MarkDirty() so
    /// devices upload again.
    SDL_Surface* surface() const { return surface_ || png_.empty() ? surface_ : DecodePng(); }
    void MarkDirty() { ++revision_; }
    /// The white silhouette of the pixels (same alpha), made on first use.
    SDL_Surface* silhouetteSurface();
    /// The colour at (x, y), top-left origin; clear outside the texture.
    Color GetPixel(int x, int y) const;

    /// The device copy of the pixels (or of their white silhouette), uploaded on first use.
    SDL_Texture* DeviceTexture(RenderDevice& device, bool silhouette);

private:
    Texture(SDL_Surface* surface, std::string name);
    Texture(std::vector<uint8_t> png, int width, int height, std::string name);
    void ReleaseDeviceCopies();
    /// Decodes png_ into surface_ (once: the bytes go either way).
    SDL_Surface* DecodePng() const;
    mutable SDL_Surface* surface_ = nullptr;
    /// A PNG file's bytes not decoded yet.
    mutable std::vector<uint8_t> png_;
    SDL_Surface* silhouette_ = nullptr;
    int width_ = 0, height_ = 0;
    std::string name_;
    friend class RenderDevice;
    // Where a window's device keeps these pixels in its shared atlas page (see RenderDevice), per silhouette.
    struct AtlasSpot {
        uint64_t generation = 0;  // the device's generation
        uint64_t epoch = 0;       // the page's filling it was placed in
        uint64_t revision = 0;    // the pixels' revision uploaded
        int x = 0, y = 0;         // the pixels' top-left corner in the page
        // The smallest rectangle of pixels that are not wholly clear (left, top, right, bottom; right and
        // bottom exclusive), found while uploading; empty when all are clear.
        int opaque[4] = {0, 0, 0, 0};
    };
    AtlasSpot atlas_[2];
    SDL_Texture* device_[2] = {nullptr, nullptr};
    uint64_t deviceGeneration_[2] = {0, 0};
    uint64_t uploadedRevision_[2] = {0, 0};
    uint64_t revision_ = 1;
    uint64_t silhouetteRevision_ = 0;
};

}  // namespace engine
