/*
 * Collects what is visible into one sorted draw list and hands it to the active device. The Render
 * hook of the frame loop runs the pre-render callbacks, then Draw() builds the list, presents the
 * previous frame and draws the new one. RenderNow() and BuildDrawList() take the same path on
 * demand, outside the hook. Back end, callbacks, submitted quads and the list live in one shared
 * state, and a device exists exactly while the back end is not None.
 */
#include "engine/render/graphics.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_device.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_capture.h"
#include "engine/render/sprites.h"
#include "engine/render/texture.h"
#include "engine/time/frame_loop.h"

namespace engine {

namespace {

struct State {
    bool installed = false;
    RenderBackend backend = RenderBackend::None;
    std::unique_ptr<RenderDevice> device;
    bool everyFrame = false;
    bool nothingDraws = false;
    std::vector<std::function<void()>> preRender;
    std::vector<std::function<void(DrawList&, float)>> overlays;
    std::vector<WorldQuad> quads;
    DrawList list;
    int framesDrawn = 0;
    // True while the device holds a drawn frame that Present() has not shown yet.
    bool presentPending = false;
    // One thing to sort and draw: a particle system, a drawable, or, when both pointers are null,
    // the quad at index `quad`. The raw pointers are used only within the BuildList() call that
    // stored them.
    struct Item {
        int layer, order;
        float depth;
        uint64_t tie;
        WorldDrawable* drawable;
        int quad;
        ParticleSystem* particles = nullptr;
    };
    std::vector<Item> items;
};

State& S() {
    static State s;
    return s;
}

// An exception from one callback is logged and the rest still run.
void RunPreRender() {
    for (size_t i = 0; i < S().preRender.size(); ++i) {
        try {
            S().preRender[i]();
        } catch (const std::exception& ex) {
            Log::Error("pre-render callback threw: {}", ex.what());
        }
    }
}

// Each particle is a square of its size, turned by its rotation, showing the system's sprite (white
// without one) in its colour.
void DrawParticles(ParticleSystem& ps, RenderContext& ctx) {
    SpritePtr sprite = ps.renderer.spriteName.empty() ? nullptr : Sprites::Load(ps.renderer.spriteName);
    Texture* tex = sprite ? sprite->texture().get() : nullptr;
    Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    if (sprite) {
        float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
        const Rect& r = sprite->rect();
        // Turns the pixel rectangle into texture fractions: x 16 and width 32 in a 64 pixel wide
        // texture give u from 0.25 to 0.75. Rows count from the top, so the bottom corners take
        // v1.
        float u0 = r.x / tw, u1 = (r.x + r.width) / tw, v0 = r.y / th, v1 = (r.y + r.height) / th;
        uv[0] = {u0, v1}, uv[1] = {u1, v1}, uv[2] = {u1, v0}, uv[3] = {u0, v0};
    }
    for (const Particle& p : ps.particles()) {
        // Cosine and sine are scaled by half the size, so the corners below are plain sums. With
        // size 2 and rotation 90, c is 0 and sn is 1, and the bottom-left corner (-1, -1) lands at
        // (1, -1), a counterclockwise turn.
        float h = p.size / 2, rad = p.rotation * Mathf::Deg2Rad, c = std::cos(rad) * h, sn = std::sin(rad) * h;
        Vec3 corners[4] = {{p.position.x - c + sn, p.position.y - sn - c, p.position.z},
                           {p.position.x + c + sn, p.position.y + sn - c, p.position.z},
                           {p.position.x + c - sn, p.position.y + sn + c, p.position.z},
                           {p.position.x - c - sn, p.position.y - sn + c, p.position.z}};
        ctx.DrawQuad(tex, corners, uv, p.color);
    }
}

// Rebuilds the shared list from scratch. Without a main camera the world is left out but the
// overlay passes still run.
void BuildList(float pixelScale) {
    State& s = S();
    s.list.Clear();
    if (Camera* cam = Camera::main()) {
        s.items.clear();
        for (WorldDrawable* d : WorldDrawable::all())
            if (d->ShouldDraw())
                s.items.push_back(
                    {d->SortingLayerIndex(), d->SortingOrder(), d->SortingDepth(), d->SortingTieBreak(), d, -1});
        // Quads have depth 0 and the largest tie value, so at equal layer, order and depth they
        // follow renderers with a smaller tie. Quads that tie with each other keep their
        // submission order through the stable sort.
        for (size_t i = 0; i < s.quads.size(); ++i)
            s.items.push_back(
                {s.quads[i].sortingLayer, s.quads[i].sortingOrder, 0, UINT64_MAX, nullptr, static_cast<int>(i)});
        // A particle system sorts as a whole in the Default layer, by its own position; its
        // particles are then drawn in stored order.
        int defaultLayer = SortingLayers::IndexOf("Default");
        ParticleSystem::ForEachActive([&](ParticleSystem& ps) {
            if (ps.particleCount() > 0)
                s.items.push_back({defaultLayer, ps.renderer.sortingOrder, ps.transform().position().z,
                                   ps.GetInstanceID(), nullptr, -1, &ps});
        });
        std::stable_sort(s.items.begin(), s.items.end(), [](const State::Item& a, const State::Item& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            // With equal layer and order, depth 5 is drawn before depth 2, so the nearer one
            // covers it.
            if (a.depth != b.depth) return a.depth > b.depth;  // farther first
            return a.tie < b.tie;
        });
        RenderContext ctx(s.list, cam->worldToScreen(), pixelScale);
        for (auto& item : s.items) {
            if (item.particles) {
                DrawParticles(*item.particles, ctx);
            } else if (item.drawable) {
                try {
                    item.drawable->DrawWorld(ctx);
                } catch (const std::exception& ex) {
                    Log::Error("a renderer threw while drawing: {}", ex.what());
                }
            } else {
                const WorldQuad& q = s.quads[item.quad];
                ctx.DrawQuad(q.texture.get(), q.corners, q.uv, q.color, q.blend);
            }
        }
    }
    for (size_t i = 0; i < s.overlays.size(); ++i) s.overlays[i](s.list, pixelScale);
}

void Draw() {
    State& s = S();
    if (!s.device) return;
    BuildList(s.device->scale());
    // The last frame is shown only now, once this one's list is built: a driver that rasterises on the
    // processor's other cores draws it while the game runs its next frame, instead of the game waiting for it.
    if (s.presentPending) s.device->Present();
    s.presentPending = false;
    Camera* cam = Camera::main();
    s.device->BeginFrame(cam ? cam->backgroundColor() : Color{0.08f, 0.08f, 0.1f, 1});
    s.device->Execute(s.list);
    ++s.framesDrawn;
    // Captures are written after Execute(), when the device holds this frame.
    ScreenCapture::WritePending(*s.device);
    s.device->Flush();
    s.presentPending = true;
}

void RenderPhase() {
    State& s = S();
    RunPreRender();
    // A window draws each frame; the software device draws when asked to by the flag or by a
    // waiting capture.
    bool draw = s.device && (s.backend == RenderBackend::Window || s.everyFrame || ScreenCapture::hasPending());
    if (draw)
        Draw();
    else
        ScreenCapture::DropPendingWithoutDevice(s.device == nullptr);
    // Cleared whether or not the frame was drawn, or quads would pile up in a run without a
    // device.
    s.quads.clear();
}

}  // namespace

void Graphics::EnsureInstalled() {
    State& s = S();
    // A second hook would run the whole render pass twice per frame.
    if (s.installed) return;
    s.installed = true;
    FrameLoop::AddHook(FramePhase::Render, RenderPhase);
    FrameLoop::AddResetHook([] { S().quads.clear(); });
}

bool Graphics::InitSoftware(int width, int height) {
    EnsureInstalled();
    State& s = S();
    // The old device goes first, and the pending flag with it: a frame waiting there must not make
    // the new device present something it has not drawn. If creation fails, the back end is None.
    s.device.reset();
    s.presentPending = false;
    s.device = RenderDevice::CreateSoftware(width, height);
    s.backend = s.device ? RenderBackend::Software : RenderBackend::None;
    return s.device != nullptr;
}

bool Graphics::InitWindow(SDL_Window* window, bool vsync) {
    EnsureInstalled();
    State& s = S();
    s.device.reset();
    s.presentPending = false;
    s.device = RenderDevice::CreateForWindow(window, vsync);
    s.backend = s.device ? RenderBackend::Window : RenderBackend::None;
    return s.device != nullptr;
}

void Graphics::Shutdown() {
    State& s = S();
    s.device.reset();
    s.presentPending = false;
    s.backend = RenderBackend::None;
    // The flag survives a switch through either Init but not a shutdown.
    s.everyFrame = false;
}

RenderBackend Graphics::backend() { return S().backend; }
RenderDevice* Graphics::device() { return S().device.get(); }
void Graphics::SetRenderEveryFrame(bool on) { S().everyFrame = on; }
bool Graphics::renderEveryFrame() { return S().everyFrame; }

void Graphics::SetNothingDraws(bool on) {
    // The static makes the reset hook register once, on the first call.
    static const bool registered = [] {
        FrameLoop::AddResetHook([] { S().nothingDraws = false; });
        return true;
    }();
    (void)registered;
    S().nothingDraws = on;
}
bool Graphics::nothingDraws() {
    const State& s = S();
    // Switching a back end on suspends the declaration without clearing it, so it holds again
    // after Shutdown().
    return s.nothingDraws && s.backend == RenderBackend::None;
}

// Ignores the rules of RenderPhase() on which frames to draw. Submitted quads are kept, so the
// Render phase of the same frame can draw them again.
bool Graphics::RenderNow() {
    RunPreRender();
    if (!S().device) return false;
    Draw();
    return true;
}

// The reference is to the shared list, which the next build clears and refills.
const DrawList& Graphics::BuildDrawList(float pixelScale) {
    RunPreRender();
    BuildList(pixelScale);
    return S().list;
}

void Graphics::SubmitQuad(WorldQuad quad) { S().quads.push_back(std::move(quad)); }

int Graphics::AddPreRenderCallback(std::function<void()> callback) {
    EnsureInstalled();
    S().preRender.push_back(std::move(callback));
    // The result is the number of callbacks after adding, so the first one gets 1.
    return static_cast<int>(S().preRender.size());
}

int Graphics::AddOverlayPass(std::function<void(DrawList&, float)> pass) {
    EnsureInstalled();
    S().overlays.push_back(std::move(pass));
    return static_cast<int>(S().overlays.size());
}

int Graphics::framesDrawn() { return S().framesDrawn; }

}  // namespace engine
