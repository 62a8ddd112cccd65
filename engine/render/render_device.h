// A drawing target: an SDL_Renderer over a window, or SDL's software renderer over a memory surface
// (which needs no display at all). It maps the logical screen onto its output, scaled to fit with bars
// where the aspect differs, and executes a DrawList.
//   auto dev = engine::RenderDevice::CreateSoftware(540, 960);
//   dev->BeginFrame(engine::Color::black());
//   dev->Execute(list);
//   SDL_Surface* shot = dev->ReadPixels();   // caller frees
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/math.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

class DrawList;
struct DrawCommand;
class Texture;

class RenderDevice {
public:
    /// A software renderer drawing into a `width` x `height` surface (0 = the logical screen size).
    static std::unique_ptr<RenderDevice> CreateSoftware(int width = 0, int height = 0);
    /// An SDL renderer for `window` (accelerated when possible, software otherwise).
    static std::unique_ptr<RenderDevice> CreateForWindow(SDL_Window* window, bool vsync);
    ~RenderDevice();

    SDL_Renderer* sdl() const { return renderer_; }
    /// The id of this device; textures uploaded for another generation upload again.
    uint64_t generation() const { return generation_; }
    /// The generation of the device that is alive now (0 when none).
    static uint64_t liveGeneration();
    bool isSoftware() const { return surface_ != nullptr; }
    int outputWidth() const { return outW_; }
    int outputHeight() const { return outH_; }
    /// Output pixels per logical pixel.
    float scale() const { return scale_; }
    /// Logical point to output pixel (y flipped), and back.
    Vec2 LogicalToOutput(Vec2 p) const;
    Vec2 OutputToLogical(Vec2 p) const;

    /// Starts a frame: bars black, the logical screen cleared to `background`.
    void BeginFrame(Color background);
    void Execute(const DrawList& list);
    /// The logical screen's pixels as drawn so far (ARGB8888); the caller frees it.
    SDL_Surface* ReadPixels() const;
    /// Shows the frame (windows only).
    void Present();
    /// Draw calls of the last Execute.
    int drawCalls() const { return drawCalls_; }

private:
    RenderDevice() = default;
    bool DirectBlit(const DrawCommand& cmd, Texture& tex, const SDL_Rect& clip, bool& sdlPending);
    void UpdateViewport();
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    uint64_t generation_ = 0;
    int outW_ = 0, outH_ = 0;
    float scale_ = 1, offX_ = 0, offY_ = 0;
    int drawCalls_ = 0;
};

}  // namespace engine
