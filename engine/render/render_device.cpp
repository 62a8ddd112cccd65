#include "engine/render/render_device.h"

#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/log.h"
#include "engine/render/draw_list.h"
#include "engine/render/polygon_clip.h"
#include "engine/render/screen.h"
#include "engine/render/software_blitter.h"
#include "engine/render/texture.h"

namespace engine {

namespace {
uint64_t g_nextGeneration = 1;
// The window's atlas page, and the largest picture it takes (bigger ones keep a texture of their own).
constexpr int kAtlasSize = 2048;
constexpr int kAtlasMaxSide = 256;
uint64_t g_liveGeneration = 0;

// std::lround of a colour channel's 0..255 value (0 for NaN, like the library's out-of-range answer turned to
// a byte), without the library call it costs per channel of every vertex: a float plus a half is exact in
// double, so the sum's whole part is the rounded value.
Uint8 RoundByte(float c) {
    if (!(c > 0)) return 0;
    return c < 255 ? static_cast<Uint8>(static_cast<int>(static_cast<double>(c) + 0.5)) : 255;
}
Uint8 To8(float v) { return RoundByte(Mathf::Clamp01(v) * 255); }
bool Near(float a, float b) { return std::fabs(a - b) < 0.01f; }

}  // namespace

uint64_t RenderDevice::liveGeneration() { return g_liveGeneration; }

std::unique_ptr<RenderDevice> RenderDevice::CreateSoftware(int width, int height) {
    if (width <= 0 || height <= 0) {
        width = Screen::width();
        height = Screen::height();
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        Log::Error("cannot create a {}x{} drawing surface: {}", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        Log::Error("cannot create the software renderer: {}", SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    std::unique_ptr<RenderDevice> dev(new RenderDevice());
    dev->renderer_ = r;
    dev->surface_ = s;
    dev->generation_ = g_nextGeneration++;
    g_liveGeneration = dev->generation_;
    dev->UpdateViewport();
    return dev;
}

std::unique_ptr<RenderDevice> RenderDevice::CreateForWindow(SDL_Window* window, bool vsync) {
#ifdef __GLIBC__
    // A driver that draws on the processor allocates and frees its frame's large buffers every frame; with the
    // heap given back to the system at each free, every frame paid again for fresh pages (a quarter of the
    // drawing thread's time in a crowded fight). Freed memory stays in the process instead.
    static const bool keepHeap = (mallopt(M_TRIM_THRESHOLD, 256 << 20), true);
    (void)keepHeap;
#endif
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        Log::Error("cannot create a renderer for the window: {}", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<RenderDevice> dev(new RenderDevice());
    dev->renderer_ = r;
    dev->generation_ = g_nextGeneration++;
    g_liveGeneration = dev->generation_;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) == 0 && info.name && std::string_view(info.name).starts_with("opengl"))
        dev->glFlush_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
    dev->UpdateViewport();
    return dev;
}

RenderDevice::~RenderDevice() {
    if (g_liveGeneration == generation_) g_liveGeneration = 0;
    if (padded_) SDL_FreeSurface(padded_);
    if (renderer_) SDL_DestroyRenderer(renderer_);  // takes its textures with it
    if (surface_) SDL_FreeSurface(surface_);
}

void RenderDevice::UpdateViewport() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    outW_ = std::max(1, w);
    outH_ = std::max(1, h);
    float sx = static_cast<float>(outW_) / Screen::width(), sy = static_cast<float>(outH_) / Screen::height();
    scale_ = std::min(sx, sy);
    offX_ = (outW_ - Screen::width() * scale_) / 2;
    offY_ = (outH_ - Screen::height() * scale_) / 2;
}

Vec2 RenderDevice::LogicalToOutput(Vec2 p) const {
    return {offX_ + p.x * scale_, offY_ + (Screen::height() - p.y) * scale_};
}

Vec2 RenderDevice::OutputToLogical(Vec2 p) const {
    return {(p.x - offX_) / scale_, Screen::height() - (p.y - offY_) / scale_};
}

void RenderDevice::BeginFrame(Color background) {
    UpdateViewport();
    if (surface_) {
        // Straight into memory: no need to queue fills in the renderer.
        SDL_RenderFlush(renderer_);
        SDL_Rect screen{static_cast<int>(std::lround(offX_)), static_cast<int>(std::lround(offY_)),
                        static_cast<int>(std::lround(Screen::width() * scale_)),
                        static_cast<int>(std::lround(Screen::height() * scale_))};
        if (screen.x > 0 || screen.y > 0 || screen.w < outW_ || screen.h < outH_)
            SDL_FillRect(surface_, nullptr, 0xff000000u);
        SDL_FillRect(surface_, &screen,
                     SDL_MapRGB(surface_->format, To8(background.r), To8(background.g), To8(background.b)));
        return;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawColor(renderer_, To8(background.r), To8(background.g), To8(background.b), 255);
    SDL_FRect screen{offX_, offY_, Screen::width() * scale_, Screen::height() * scale_};
    SDL_RenderFillRectF(renderer_, &screen);
}

void RenderDevice::FlushBatch() {
    if (batchIndices_.empty()) return;
    SDL_SetTextureBlendMode(batchTexture_, batchAdditive_ ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(batchTexture_, 255, 255, 255);
    SDL_SetTextureAlphaMod(batchTexture_, 255);
    SDL_RenderGeometry(renderer_, batchTexture_, batchVertices_.data(), static_cast<int>(batchVertices_.size()),
                       batchIndices_.data(), static_cast<int>(batchIndices_.size()));
    ++drawCalls_;
    batchVertices_.clear();
    batchIndices_.clear();
}

SDL_Texture* RenderDevice::AtlasPlace(Texture& tex, bool silhouette, float uv[4], bool place) {
    int w = tex.width(), h = tex.height();
    if (surface_ || atlasFailed_ || w <= 0 || h <= 0 || w > kAtlasMaxSide || h > kAtlasMaxSide) return nullptr;
    if (!atlas_) {
        atlas_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kAtlasSize, kAtlasSize);
        padded_ = SDL_CreateRGBSurfaceWithFormat(0, kAtlasMaxSide + 2, kAtlasMaxSide + 2, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!atlas_ || !padded_) {
            Log::Warning("no atlas for the window's pictures ({}): each is drawn from its own texture", SDL_GetError());
            atlasFailed_ = true;
            return nullptr;
        }
        SDL_SetTextureBlendMode(atlas_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(atlas_, SDL_ScaleModeLinear);
    }
    Texture::AtlasSpot& spot = tex.atlas_[silhouette ? 1 : 0];
    bool placed = spot.generation == generation_ && spot.epoch == atlasEpoch_;
    if (!place && (!placed || spot.revision != tex.revision_)) return nullptr;
    if (!placed || spot.revision != tex.revision_) {
        SDL_Surface* src = silhouette ? tex.silhouetteSurface() : tex.surface();
        if (!src) return nullptr;
        if (!placed) {
            // One pixel around each picture repeats its edge, so filtering at the edge never reads a neighbour.
            int pw = w + 2, ph = h + 2;
            if (shelfX_ + pw > kAtlasSize) {
                shelfY_ += shelfHeight_;
                shelfX_ = shelfHeight_ = 0;
            }
            if (shelfY_ + ph > kAtlasSize) {
                atlasFull_ = true;
                return nullptr;
            }
            spot.x = shelfX_ + 1;
            spot.y = shelfY_ + 1;
            shelfX_ += pw;
            shelfHeight_ = std::max(shelfHeight_, ph);
            spot.generation = generation_;
            spot.epoch = atlasEpoch_;
        }
        SDL_LockSurface(src);
        auto row = [](SDL_Surface* s, int y) {
            return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch);
        };
        int left = w, top = h, right = 0, bottom = 0;
        for (int y = 0; y < h + 2; ++y) {
            const uint32_t* from = row(src, std::clamp(y - 1, 0, h - 1));
            uint32_t* to = row(padded_, y);
            to[0] = from[0];
            std::copy_n(from, w, to + 1);
            to[w + 1] = from[w - 1];
            if (y == 0 || y == h + 1) continue;
            int x0 = 0, x1 = w;
            while (x0 < w && (from[x0] >> 24) == 0) ++x0;
            if (x0 == w) continue;
            while ((from[x1 - 1] >> 24) == 0) --x1;
            left = std::min(left, x0);
            right = std::max(right, x1);
            top = std::min(top, y - 1);
            bottom = y;
        }
        if (right <= left) left = top = right = bottom = 0;
        spot.opaque[0] = left;
        spot.opaque[1] = top;
        spot.opaque[2] = right;
        spot.opaque[3] = bottom;
        SDL_UnlockSurface(src);
        SDL_Rect area{spot.x - 1, spot.y - 1, w + 2, h + 2};
        SDL_UpdateTexture(atlas_, &area, padded_->pixels, padded_->pitch);
        spot.revision = tex.revision_;
    }
    constexpr float k = 1.0f / kAtlasSize;
    uv[0] = static_cast<float>(spot.x) * k;
    uv[1] = static_cast<float>(spot.y) * k;
    uv[2] = static_cast<float>(spot.x + w) * k;
    uv[3] = static_cast<float>(spot.y + h) * k;
    return atlas_;
}

void RenderDevice::PlaceFrameInAtlas(const DrawList& list) {
    // Every upload goes before the frame's first draw: changing the page while drawings that read it are queued
    // would make the renderer finish them first, again and again.
    const std::vector<DrawCommand>& commands = list.commands();
    placed_.resize(commands.size());
    for (int attempt = 0; attempt < 2; ++attempt) {
        atlasFull_ = false;
        for (size_t i = 0; i < commands.size(); ++i) {
            const DrawCommand& cmd = commands[i];
            if (cmd.indexCount == 0 && cmd.color.a <= 0.001f) continue;
            // What the drawing finds for it (the page or null, and the region): a placement stays valid until the
            // page starts over, which only a later attempt does, and that one records every command again.
            Placed& p = placed_[i];
            p.page = AtlasPlace(cmd.texture ? *cmd.texture : *Texture::White(), cmd.silhouette, p.region, true);
        }
        if (!atlasFull_ || attempt == 1) break;
        // The page is full: start it over with what this frame draws (what does not fit then goes alone).
        ++atlasEpoch_;
        shelfX_ = shelfY_ = shelfHeight_ = 0;
    }
}

void RenderDevice::Execute(const DrawList& list) {
    drawCalls_ = 0;
    if (!surface_) PlaceFrameInAtlas(list);
    int currentClip = -2;
    SDL_Rect viewportClip{static_cast<int>(std::lround(offX_)), static_cast<int>(std::lround(offY_)),
                          static_cast<int>(std::lround(Screen::width() * scale_)),
                          static_cast<int>(std::lround(Screen::height() * scale_))};
    SDL_Rect clipRect = viewportClip;
    bool sdlPending = false;  // renderer commands not yet written to the surface
    batchVertices_.clear();
    batchIndices_.clear();
    batchTexture_ = nullptr;
    // Consecutive commands with the same texture, blending and clip go to the renderer as one list of
    // triangles: one call instead of one per sprite, in the same order, so what overlaps stays as it was.
    const std::vector<DrawCommand>& commands = list.commands();
    for (size_t index = 0; index < commands.size(); ++index) {
        const DrawCommand& cmd = commands[index];
        if (cmd.clip != currentClip) {
            FlushBatch();
            currentClip = cmd.clip;
            if (cmd.clip < 0) {
                SDL_RenderSetClipRect(renderer_, &viewportClip);
                clipRect = viewportClip;
            } else {
                const Rect& r = list.clip(cmd.clip);
                Vec2 tl = LogicalToOutput({r.xMin(), r.yMax()}), br = LogicalToOutput({r.xMax(), r.yMin()});
                SDL_Rect c{static_cast<int>(std::floor(tl.x)), static_cast<int>(std::floor(tl.y)),
                           static_cast<int>(std::ceil(br.x) - std::floor(tl.x)),
                           static_cast<int>(std::ceil(br.y) - std::floor(tl.y))};
                SDL_Rect clipped;
                if (!SDL_IntersectRect(&c, &viewportClip, &clipped)) clipped = {0, 0, 0, 0};
                if (clipped.w <= 0 || clipped.h <= 0) clipped = {-1, -1, 1, 1};  // everything outside
                SDL_RenderSetClipRect(renderer_, &clipped);
                clipRect = clipped;
            }
        }
        Texture* texture = cmd.texture ? cmd.texture : Texture::White();
        if (surface_ && cmd.indexCount == 0) {
            // The software blitter draws straight into memory: what the renderer holds goes first.
            if (!batchIndices_.empty() && IsDirectBlit(cmd)) {
                FlushBatch();
                sdlPending = true;
            }
            if (DirectBlit(cmd, *texture, clipRect, sdlPending)) continue;
        }
        if (cmd.indexCount == 0 && cmd.color.a <= 0.001f) continue;
        float region[4] = {0, 0, 1, 1};
        SDL_Texture* t = nullptr;
        if (!surface_ && placed_[index].page) {
            t = placed_[index].page;
            std::copy_n(placed_[index].region, 4, region);
        }
        if (!t) t = texture->DeviceTexture(*this, cmd.silhouette);
        if (!t) continue;
        // The command's texture coordinates, inside the picture's region of the page it lies in.
        auto mapUv = [&region](Vec2 uv) {
            return SDL_FPoint{region[0] + Mathf::Clamp01(uv.x) * (region[2] - region[0]),
                              region[1] + Mathf::Clamp01(uv.y) * (region[3] - region[1])};
        };
        bool additive = cmd.blend == BlendMode::Additive;
        // SDL refuses the whole call when a texture coordinate strays outside 0..1, even by rounding.
        if (cmd.indexCount > 0) {
            const DrawVertex* first = list.vertices().data() + cmd.firstVertex;
            const int* indices = list.indices().data() + cmd.firstIndex;
            polygon_.resize(static_cast<size_t>(cmd.vertexCount));
            for (int i = 0; i < cmd.vertexCount; ++i) {
                const DrawVertex& v = first[i];
                Vec2 o = LogicalToOutput(v.position);
                SDL_FPoint uv = mapUv(v.uv);
                polygon_[i] = {o.x,
                               o.y,
                               uv.x,
                               uv.y,
                               To8(v.color.r) * 1.0f,
                               To8(v.color.g) * 1.0f,
                               To8(v.color.b) * 1.0f,
                               To8(v.color.a) * 1.0f};
            }
            if (!AddPolygon(t, additive, polygon_.data(), cmd.vertexCount, indices, cmd.indexCount, clipRect)) continue;
        } else {
            float r = To8(cmd.color.r), g = To8(cmd.color.g), b = To8(cmd.color.b), a = To8(cmd.color.a);
            Vec2 pos[4] = {cmd.pos[0], cmd.pos[1], cmd.pos[2], cmd.pos[3]};
            Vec2 texel[4] = {cmd.uv[0], cmd.uv[1], cmd.uv[2], cmd.uv[3]};
            if (t == atlas_ && !TrimQuadToOpaque(pos, texel, texture->atlas_[cmd.silhouette ? 1 : 0].opaque,
                                                 texture->width(), texture->height()))
                continue;
            ClipVertex quad[4];
            for (int i = 0; i < 4; ++i) {
                Vec2 o = LogicalToOutput(pos[i]);
                SDL_FPoint uv = mapUv(texel[i]);
                quad[i] = {o.x, o.y, uv.x, uv.y, r, g, b, a};
            }
            static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
            if (!AddPolygon(t, additive, quad, 4, kQuad, 6, clipRect)) continue;
        }
        sdlPending = true;
    }
    FlushBatch();
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (surface_) SDL_RenderFlush(renderer_);
}

namespace {
SDL_Vertex ToSdl(const ClipVertex& v) {
    return {{v.x, v.y}, {RoundByte(v.r), RoundByte(v.g), RoundByte(v.b), RoundByte(v.a)}, {v.u, v.v}};
}
}  // namespace

bool RenderDevice::AddPolygon(SDL_Texture* texture, bool additive, const ClipVertex* vertices, int vertexCount,
                              const int* indices, int indexCount, const SDL_Rect& clip) {
    ClipBounds box{vertices[0].x, vertices[0].y, vertices[0].x, vertices[0].y};
    for (int i = 1; i < vertexCount; ++i) {
        box.xMin = std::min(box.xMin, vertices[i].x);
        box.xMax = std::max(box.xMax, vertices[i].x);
        box.yMin = std::min(box.yMin, vertices[i].y);
        box.yMax = std::max(box.yMax, vertices[i].y);
    }
    // Nothing of it inside the clip: no pixel to draw.
    if (box.xMax <= clip.x || box.yMax <= clip.y || box.xMin >= clip.x + clip.w || box.yMin >= clip.y + clip.h)
        return false;
    if (texture != batchTexture_ || additive != batchAdditive_) {
        FlushBatch();
        batchTexture_ = texture;
        batchAdditive_ = additive;
    }
    int base = static_cast<int>(batchVertices_.size());
    bool poking = box.xMin < 0 || box.yMin < 0 || box.xMax > outW_ || box.yMax > outH_;
    if (surface_ || !poking) {
        for (int i = 0; i < vertexCount; ++i) batchVertices_.push_back(ToSdl(vertices[i]));
        for (int i = 0; i < indexCount; ++i) batchIndices_.push_back(base + indices[i]);
        return true;
    }
    // Cut each triangle to the output, a quarter pixel inside its edges: every pixel centre it covered stays
    // covered, and no vertex sits where rounding could put it outside.
    const ClipBounds inner{0.25f, 0.25f, outW_ - 0.25f, outH_ - 0.25f};
    ClipVertex cut[kMaxClippedVertices];
    for (int t = 0; t + 2 < indexCount; t += 3) {
        ClipVertex tri[3] = {vertices[indices[t]], vertices[indices[t + 1]], vertices[indices[t + 2]]};
        int n = ClipConvexPolygon(tri, 3, inner, cut);
        if (n <= 0) continue;
        int first = static_cast<int>(batchVertices_.size());
        for (int i = 0; i < n; ++i) batchVertices_.push_back(ToSdl(cut[i]));
        for (int i = 1; i + 1 < n; ++i) {
            batchIndices_.push_back(first);
            batchIndices_.push_back(first + i);
            batchIndices_.push_back(first + i + 1);
        }
    }
    return static_cast<int>(batchVertices_.size()) > base;
}

bool RenderDevice::IsDirectBlit(const DrawCommand& cmd) {
    const Vec2* p = cmd.pos;
    const Vec2* uv = cmd.uv;
    return Near(p[0].y, p[1].y) && Near(p[2].y, p[3].y) && Near(p[0].x, p[3].x) && Near(p[1].x, p[2].x) &&
           Near(uv[0].y, uv[1].y) && Near(uv[2].y, uv[3].y) && Near(uv[0].x, uv[3].x) && Near(uv[1].x, uv[2].x);
}

bool RenderDevice::DirectBlit(const DrawCommand& cmd, Texture& tex, const SDL_Rect& clip, bool& sdlPending) {
    if (!IsDirectBlit(cmd)) return false;
    const Vec2* p = cmd.pos;
    const Vec2* uv = cmd.uv;
    if (cmd.color.a <= 0.001f) return true;
    SDL_Surface* src = cmd.silhouette ? tex.silhouetteSurface() : tex.surface();
    if (!src) return true;
    if (sdlPending) {
        SDL_RenderFlush(renderer_);  // keep the drawing order
        sdlPending = false;
    }
    Vec2 a = LogicalToOutput(p[3]), b = LogicalToOutput(p[1]);  // top-left and bottom-right corners
    // The texture coordinate at each output edge; reversed coordinates mirror the image.
    float uLeft = a.x <= b.x ? uv[0].x : uv[1].x, uRight = a.x <= b.x ? uv[1].x : uv[0].x;
    float vTop = a.y <= b.y ? uv[3].y : uv[0].y, vBottom = a.y <= b.y ? uv[0].y : uv[3].y;
    SoftwareBlit blit;
    blit.target = surface_;
    blit.clip = clip;
    blit.source = src;
    blit.sx0 = uLeft * tex.width();
    blit.sx1 = uRight * tex.width();
    blit.sy0 = vTop * tex.height();
    blit.sy1 = vBottom * tex.height();
    blit.dx0 = std::min(a.x, b.x);
    blit.dx1 = std::max(a.x, b.x);
    blit.dy0 = std::min(a.y, b.y);
    blit.dy1 = std::max(a.y, b.y);
    blit.color = cmd.color;
    blit.additive = cmd.blend == BlendMode::Additive;
    SoftwareBlitter::Blit(blit);
    ++drawCalls_;
    return true;
}

SDL_Surface* RenderDevice::ReadPixels() const {
    int w = static_cast<int>(std::lround(Screen::width() * scale_));
    int h = static_cast<int>(std::lround(Screen::height() * scale_));
    SDL_Rect area{static_cast<int>(std::lround(offX_)), static_cast<int>(std::lround(offY_)), w, h};
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    if (SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch) != 0) {
        Log::Error("cannot read the frame's pixels: {}", SDL_GetError());
        SDL_FreeSurface(out);
        return nullptr;
    }
    // The frame is opaque; the software target may carry stray alpha from blending.
    SDL_LockSurface(out);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < w; ++x) row[x] |= 0xff000000u;
    }
    SDL_UnlockSurface(out);
    return out;
}

void RenderDevice::Flush() {
    if (surface_) return;
    SDL_RenderFlush(renderer_);
    if (glFlush_) glFlush_();
}

void RenderDevice::Present() {
    if (!surface_) SDL_RenderPresent(renderer_);
}

}  // namespace engine
