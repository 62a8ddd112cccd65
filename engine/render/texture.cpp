/*
 * Holds pixels in memory and derives two things from them on demand: a white silhouette and a
 * device copy of each. A PNG with a readable header keeps only its compressed bytes until
 * surface() is first called, which decodes them and drops the bytes. A revision number ties the
 * stages together: MarkDirty raises it, and the silhouette and device copies are rebuilt when the
 * revision they were made from no longer matches.
 */
#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/render_device.h"

namespace engine {

// Takes ownership of the surface, which must not be null because its size is read here.
Texture::Texture(SDL_Surface* surface, std::string name)
    : surface_(surface), width_(surface->w), height_(surface->h), name_(std::move(name)) {}

Texture::Texture(std::vector<uint8_t> png, int width, int height, std::string name)
    : png_(std::move(png)), width_(width), height_(height), name_(std::move(name)) {}

Texture::~Texture() {
    ReleaseDeviceCopies();
    if (silhouette_) SDL_FreeSurface(silhouette_);
    if (surface_) SDL_FreeSurface(surface_);
}

void Texture::ReleaseDeviceCopies() {
    // A copy made by a device that has been destroyed since went with it.
    for (int i = 0; i < 2; ++i) {
        // Only a copy from the live device is destroyed; an older handle no longer points to
        // anything and is just forgotten.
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
        // The caller gave the surface away, so it is freed even when the conversion failed.
        SDL_FreeSurface(surface);
        if (!converted) {
            Log::Warning("texture '{}': cannot convert pixels: {}", name, SDL_GetError());
            return nullptr;
        }
    }
    SDL_SetSurfaceBlendMode(converted, SDL_BLENDMODE_BLEND);
    // The constructors are private, so std::make_shared cannot be used here.
    return std::shared_ptr<Texture>(new Texture(converted, std::move(name)));
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const std::vector<uint32_t>& pixels,
                                             std::string name) {
    // Widening before the multiplication keeps large sizes from overflowing int.
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * height) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        Log::Warning("texture '{}': cannot make pixels: {}", name, SDL_GetError());
        return nullptr;
    }
    // Copied row by row because a surface row may be longer than width * 4 bytes; the pitch gives
    // the real distance.
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels.data() + static_cast<size_t>(y) * width, width,
                    reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch));
    return FromSurface(s, std::move(name));
}

namespace {
/// The size a PNG's header gives (its signature, then the IHDR chunk's width and height), when it looks whole.
bool PngSize(const std::vector<uint8_t>& bytes, int& width, int& height) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 33 bytes cover the 8-byte signature and the whole IHDR chunk: length 4, type 4, data 13,
    // checksum 4. The type therefore starts at 12, the width at 16 and the height at 20.
    if (bytes.size() < 33 || !std::equal(kSignature, kSignature + 8, bytes.begin())) return false;
    if (!std::equal(bytes.begin() + 12, bytes.begin() + 16, "IHDR")) return false;
    // PNG stores numbers with the high byte first: 00 00 01 00 reads as 256.
    auto be32 = [&bytes](size_t at) {
        return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
               uint32_t{bytes[at + 3]};
    };
    uint32_t w = be32(16), h = be32(20);
    constexpr uint32_t kMaxSide = 1u << 15;
    // The limit of 32768 also keeps both values within int. A refused header sends LoadPng to the
    // full decoder.
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}
}  // namespace

std::shared_ptr<Texture> Texture::LoadPng(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb")) {
        Sint64 size = SDL_RWsize(file);
        if (size > 0) {
            bytes.resize(static_cast<size_t>(size));
            // A short read leaves no bytes, so the header check fails and IMG_Load gets its own
            // try, with a warning if that fails too.
            if (SDL_RWread(file, bytes.data(), 1, bytes.size()) != bytes.size()) bytes.clear();
        }
        SDL_RWclose(file);
    }
    // A well-formed header: the size now, the pixels when they are first drawn or read.
    if (int w = 0, h = 0; PngSize(bytes, w, h))
        return std::shared_ptr<Texture>(new Texture(std::move(bytes), w, h, path));
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        Log::Warning("cannot read image '{}': {}", path, IMG_GetError());
        return nullptr;
    }
    return FromSurface(s, path);
}

SDL_Surface* Texture::DecodePng() const {
    // Taking the bytes out first makes this a single attempt: after a failure both png_ and
    // surface_ are empty, and surface() returns null without decoding again.
    std::vector<uint8_t> bytes = std::move(png_);
    png_.clear();
    SDL_Surface* s = nullptr;
    if (SDL_RWops* mem = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())))
        s = IMG_LoadTyped_RW(mem, 1, "PNG");
    if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        s = converted;
    }
    // The size from the header has already been handed out and bounds the pixel loops, so a
    // picture of another size is rejected.
    if (s && (s->w != width_ || s->h != height_)) {
        SDL_FreeSurface(s);
        s = nullptr;
    }
    if (!s) {
        Log::Warning("cannot decode image '{}': {}", name_, IMG_GetError());
        return nullptr;
    }
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    surface_ = s;
    return surface_;
}

std::shared_ptr<Texture> Texture::Create(int width, int height, Color fill, std::string name) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    // Clamps, then rounds to the nearest byte: 0.5 * 255 = 127.5 becomes 128.
    auto to8 = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255)); };
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, to8(fill.r), to8(fill.g), to8(fill.b), to8(fill.a)));
    return FromSurface(s, std::move(name));
}

Texture* Texture::White() {
    // The static pointer keeps the texture alive until the program ends; callers get a plain
    // pointer and must not delete it.
    static std::shared_ptr<Texture> white = Create(4, 4, Color::white(), "white");
    return white.get();
}

SDL_Surface* Texture::silhouetteSurface() {
    // revision_ starts at 1 and silhouetteRevision_ at 0, so the two match only after a silhouette
    // has been made.
    if (silhouette_ && silhouetteRevision_ == revision_) return silhouette_;
    // White where the pixels are, with their coverage: what a flash or a glow colour tints.
    if (silhouette_) SDL_FreeSurface(silhouette_);
    SDL_Surface* pixels = surface();
    if (!pixels) return nullptr;
    silhouette_ = SDL_DuplicateSurface(pixels);
    if (!silhouette_) return nullptr;
    SDL_LockSurface(silhouette_);
    for (int y = 0; y < height_; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(silhouette_->pixels) + y * silhouette_->pitch);
        // Sets red, green and blue to full and leaves alpha alone: 0x80336699 becomes 0x80ffffff.
        for (int x = 0; x < width_; ++x) row[x] |= 0x00ffffffu;
    }
    SDL_UnlockSurface(silhouette_);
    silhouetteRevision_ = revision_;
    return silhouette_;
}

Color Texture::GetPixel(int x, int y) const {
    SDL_Surface* pixels = surface();
    if (!pixels || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    auto* row = static_cast<const uint8_t*>(pixels->pixels) + static_cast<size_t>(y) * pixels->pitch;
    // Alpha sits in the top byte: 0x80336699 gives red 0x33, green 0x66, blue 0x99 and alpha 0x80.
    uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    return Color::FromBytes((p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff, (p >> 24) & 0xff);
}

SDL_Texture* Texture::DeviceTexture(RenderDevice& device, bool silhouette) {
    // Slot 0 holds the pixels and slot 1 the silhouette, each with its own generation and
    // revision.
    int i = silhouette ? 1 : 0;
    // The copy is reused only if this very device made it and the pixels have not been marked
    // dirty since.
    if (device_[i] && deviceGeneration_[i] == device.generation() && uploadedRevision_[i] == revision_)
        return device_[i];
    if (device_[i] && deviceGeneration_[i] == RenderDevice::liveGeneration()) SDL_DestroyTexture(device_[i]);
    // Cleared before anything can fail, so an early return leaves no handle to a destroyed
    // texture.
    device_[i] = nullptr;
    SDL_Surface* src = silhouette ? silhouetteSurface() : surface();
    if (!src) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(device.sdl(), src);
    if (!t) {
        Log::Warning("texture '{}': upload failed: {}", name_, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    // Stored only after a successful upload; a failed one is tried again on the next call.
    device_[i] = t;
    deviceGeneration_[i] = device.generation();
    uploadedRevision_[i] = revision_;
    return t;
}

}  // namespace engine
