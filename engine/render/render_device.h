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
#include <vector>

#include "engine/core/math.h"
#include "engine/render/polygon_clip.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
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
    /// Hands what was drawn so far to the driver and lets it start rasterising (windows only): a driver that
    /// draws on the processor then works on the frame while the program goes on.
    void Flush();
    /// Draw calls of the last Execute.
    int drawCalls() const { return drawCalls_; }

private:
    RenderDevice() = default;
    /// Whether the software blitter draws `cmd` (an axis-aligned quad with axis-aligned texture coordinates).
    static bool IsDirectBlit(const DrawCommand& cmd);
    bool DirectBlit(const DrawCommand& cmd, Texture& tex, const SDL_Rect& clip, bool& sdlPending);
    /// Adds the triangles `indices` of `vertices` (output pixels) to the batch drawn from `texture`, cut to the
    /// output in a window; false when nothing of them lies inside `clip` (then nothing is added).
    bool AddPolygon(SDL_Texture* texture, bool additive, const ClipVertex* vertices, int vertexCount,
                    const int* indices, int indexCount, const SDL_Rect& clip);
    /// Sends the triangles gathered for one texture as one draw call.
    void FlushBatch();
    /// The atlas page holding `tex`, with the page coordinates of its pixels in `uv` (left, top, right, bottom);
    /// with `place`, placed and uploaded when it is not there yet. Null when it goes on its own texture (too
    /// large, not placed, or no room left).
    SDL_Texture* AtlasPlace(Texture& tex, bool silhouette, float uv[4], bool place);
    /// Places what the frame draws in the atlas before anything is drawn.
    void PlaceFrameInAtlas(const DrawList& list);
    void UpdateViewport();
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    uint64_t generation_ = 0;
    int outW_ = 0, outH_ = 0;
    float scale_ = 1, offX_ = 0, offY_ = 0;
    int drawCalls_ = 0;
    // The batch being gathered (buffers kept from frame to frame).
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    std::vector<ClipVertex> polygon_;  // scratch: one polygon command's vertices in output pixels
    SDL_Texture* batchTexture_ = nullptr;
    bool batchAdditive_ = false;
    // The window's atlas: small textures share one page, so sprites of different pictures drawn in turn still go
    // in one call. Filled shelf by shelf before each frame's drawing; when a frame's pictures find it full it
    // starts over (every placement made before is void) and places them again.
    SDL_Texture* atlas_ = nullptr;
    uint64_t atlasEpoch_ = 1;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool atlasFull_ = false;  // a placement found no room
    bool atlasFailed_ = false;
    SDL_Surface* padded_ = nullptr;  // scratch for one picture with its edge repeated around it
    // Per command of the frame being drawn: the atlas page holding its picture (null when it has its own
    // texture) and the picture's region there, found while placing the frame.
    struct Placed {
        SDL_Texture* page = nullptr;
        float region[4] = {0, 0, 1, 1};
    };
    std::vector<Placed> placed_;
    void (*glFlush_)() = nullptr;    // the GL driver's flush, when the renderer draws through GL
};

}  // namespace engine
