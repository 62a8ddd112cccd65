#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/render_device.h"

namespace engine {

Texture::Texture(SDL_Surface* surface, std::string name)
    : surface_(surface), width_(surface->w), height_(surface->h), name_(std::move(name)) {}

Texture::~Texture() {
    ReleaseDeviceCopies();
    if (silhouette_) SDL_FreeSurface(silhouette_);
    if (surface_) SDL_FreeSurface(surface_);
}

void Texture::ReleaseDeviceCopies() {
    // A copy made by a device that has been destroyed since went with it.
    for (int i = 0; i < 2; ++i) {
        if (device_[i] && deviceGeneration_[i] == RenderDevice::liveGeneration()) SDL_DestroyTexture(device_[i]);
        device_[i] = nullptr;
        deviceGeneration_[i] = 0;
    }
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, std::string name) {
    if (!surface) return nullptr;
    SDL_Surface* converted = surface;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        if (!converted) {
            Log::Warning("texture '{}': cannot convert pixels: {}", name, SDL_GetError());
            return nullptr;
        }
    }
    SDL_SetSurfaceBlendMode(converted, SDL_BLENDMODE_BLEND);
    return std::shared_ptr<Texture>(new Texture(converted, std::move(name)));
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const std::vector<uint32_t>& pixels,
                                             std::string name) {
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * height) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        Log::Warning("texture '{}': cannot make pixels: {}", name, SDL_GetError());
        return nullptr;
    }
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels.data() + static_cast<size_t>(y) * width, width,
                    reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch));
    return FromSurface(s, std::move(name));
}

std::shared_ptr<Texture> Texture::LoadPng(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        Log::Warning("cannot read image '{}': {}", path, IMG_GetError());
        return nullptr;
    }
    return FromSurface(s, path);
}

std::shared_ptr<Texture> Texture::Create(int width, int height, Color fill, std::string name) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    auto to8 = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255)); };
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, to8(fill.r), to8(fill.g), to8(fill.b), to8(fill.a)));
    return FromSurface(s, std::move(name));
}

Texture* Texture::White() {
    static std::shared_ptr<Texture> white = Create(4, 4, Color::white(), "white");
    return white.get();
}

SDL_Surface* Texture::silhouetteSurface() {
    if (silhouette_ && silhouetteRevision_ == revision_) return silhouette_;
    // White where the pixels are, with their coverage: what a flash or a glow colour tints.
    if (silhouette_) SDL_FreeSurface(silhouette_);
    silhouette_ = SDL_DuplicateSurface(surface_);
    if (!silhouette_) return nullptr;
    SDL_LockSurface(silhouette_);
    for (int y = 0; y < height_; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(silhouette_->pixels) + y * silhouette_->pitch);
        for (int x = 0; x < width_; ++x) row[x] |= 0x00ffffffu;
    }
    SDL_UnlockSurface(silhouette_);
    silhouetteRevision_ = revision_;
    return silhouette_;
}

Color Texture::GetPixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    auto* row = static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch;
    uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    return Color::FromBytes((p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff, (p >> 24) & 0xff);
}

SDL_Texture* Texture::DeviceTexture(RenderDevice& device, bool silhouette) {
    int i = silhouette ? 1 : 0;
    if (device_[i] && deviceGeneration_[i] == device.generation() && uploadedRevision_[i] == revision_)
        return device_[i];
    if (device_[i] && deviceGeneration_[i] == RenderDevice::liveGeneration()) SDL_DestroyTexture(device_[i]);
    device_[i] = nullptr;
    SDL_Surface* src = silhouette ? silhouetteSurface() : surface_;
    if (!src) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(device.sdl(), src);
    if (!t) {
        Log::Warning("texture '{}': upload failed: {}", name_, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    device_[i] = t;
    deviceGeneration_[i] = device.generation();
    uploadedRevision_[i] = revision_;
    return t;
}

}  // namespace engine
