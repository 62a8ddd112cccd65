#include "engine/render/render_device.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/render/draw_list.h"
#include "engine/render/screen.h"
#include "engine/render/software_blitter.h"
#include "engine/render/texture.h"

namespace engine {

namespace {
uint64_t g_nextGeneration = 1;
uint64_t g_liveGeneration = 0;

Uint8 To8(float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255)); }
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
    dev->UpdateViewport();
    return dev;
}

RenderDevice::~RenderDevice() {
    if (g_liveGeneration == generation_) g_liveGeneration = 0;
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

void RenderDevice::Execute(const DrawList& list) {
    drawCalls_ = 0;
    int currentClip = -2;
    SDL_Rect viewportClip{static_cast<int>(std::lround(offX_)), static_cast<int>(std::lround(offY_)),
                          static_cast<int>(std::lround(Screen::width() * scale_)),
                          static_cast<int>(std::lround(Screen::height() * scale_))};
    std::vector<SDL_Vertex> verts;
    SDL_Rect clipRect = viewportClip;
    bool sdlPending = false;  // renderer commands not yet written to the surface
    for (const DrawCommand& cmd : list.commands()) {
        if (cmd.clip != currentClip) {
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
            if (DirectBlit(cmd, *texture, clipRect, sdlPending)) continue;
        }
        Texture* tex = texture;
        SDL_Texture* t = tex->DeviceTexture(*this, cmd.silhouette);
        if (!t) continue;
        SDL_SetTextureBlendMode(t, cmd.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        if (cmd.indexCount > 0) {
            verts.resize(cmd.vertexCount);
            for (int i = 0; i < cmd.vertexCount; ++i) {
                const DrawVertex& v = list.vertices()[cmd.firstVertex + i];
                Vec2 o = LogicalToOutput(v.position);
                // SDL refuses the whole call when a coordinate strays outside 0..1, even by rounding.
                verts[i] = {{o.x, o.y},
                            {To8(v.color.r), To8(v.color.g), To8(v.color.b), To8(v.color.a)},
                            {Mathf::Clamp01(v.uv.x), Mathf::Clamp01(v.uv.y)}};
            }
            SDL_SetTextureColorMod(t, 255, 255, 255);
            SDL_SetTextureAlphaMod(t, 255);
            SDL_RenderGeometry(renderer_, t, verts.data(), cmd.vertexCount, list.indices().data() + cmd.firstIndex,
                               cmd.indexCount);
            sdlPending = true;
            ++drawCalls_;
            continue;
        }
        if (cmd.color.a <= 0.001f) continue;
        const Vec2* p = cmd.pos;
        bool axisAligned = Near(p[0].y, p[1].y) && Near(p[2].y, p[3].y) && Near(p[0].x, p[3].x) && Near(p[1].x, p[2].x);
        const Vec2* uv = cmd.uv;
        bool uvAligned =
            Near(uv[0].y, uv[1].y) && Near(uv[2].y, uv[3].y) && Near(uv[0].x, uv[3].x) && Near(uv[1].x, uv[2].x);
        if (axisAligned && uvAligned) {
            Vec2 a = LogicalToOutput(p[3]), b = LogicalToOutput(p[1]);  // top-left and bottom-right corners
            bool flipH = (b.x < a.x) != (uv[1].x < uv[0].x);
            bool flipV = (b.y < a.y) != (uv[3].y > uv[0].y);
            SDL_FRect dst{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
            if (dst.w < 0.01f || dst.h < 0.01f) continue;
            float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
            float u0 = std::min(uv[0].x, uv[1].x), u1 = std::max(uv[0].x, uv[1].x);
            float v0 = std::min(uv[0].y, uv[3].y), v1 = std::max(uv[0].y, uv[3].y);
            SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)), 0, 0};
            src.w = std::max(1, static_cast<int>(std::lround(u1 * tw)) - src.x);
            src.h = std::max(1, static_cast<int>(std::lround(v1 * th)) - src.y);
            SDL_SetTextureColorMod(t, To8(cmd.color.r), To8(cmd.color.g), To8(cmd.color.b));
            SDL_SetTextureAlphaMod(t, To8(cmd.color.a));
            int flip = (flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0);
            if (flip)
                SDL_RenderCopyExF(renderer_, t, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
            else
                SDL_RenderCopyF(renderer_, t, &src, &dst);
        } else {
            SDL_Color c{To8(cmd.color.r), To8(cmd.color.g), To8(cmd.color.b), To8(cmd.color.a)};
            SDL_Vertex v[4];
            for (int i = 0; i < 4; ++i) {
                Vec2 o = LogicalToOutput(p[i]);
                v[i] = {{o.x, o.y}, c, {Mathf::Clamp01(uv[i].x), Mathf::Clamp01(uv[i].y)}};
            }
            static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
            SDL_SetTextureColorMod(t, 255, 255, 255);
            SDL_SetTextureAlphaMod(t, 255);
            SDL_RenderGeometry(renderer_, t, v, 4, kQuad, 6);
        }
        sdlPending = true;
        ++drawCalls_;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (surface_) SDL_RenderFlush(renderer_);
}

bool RenderDevice::DirectBlit(const DrawCommand& cmd, Texture& tex, const SDL_Rect& clip, bool& sdlPending) {
    const Vec2* p = cmd.pos;
    const Vec2* uv = cmd.uv;
    bool axisAligned = Near(p[0].y, p[1].y) && Near(p[2].y, p[3].y) && Near(p[0].x, p[3].x) && Near(p[1].x, p[2].x) &&
                       Near(uv[0].y, uv[1].y) && Near(uv[2].y, uv[3].y) && Near(uv[0].x, uv[3].x) &&
                       Near(uv[1].x, uv[2].x);
    if (!axisAligned) return false;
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

void RenderDevice::Present() {
    if (!surface_) SDL_RenderPresent(renderer_);
}

}  // namespace engine
