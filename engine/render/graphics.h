// The drawing back end and the per-frame render pass. Three back ends: None (nothing is drawn; layout,
// ray tests and everything else still run), Software (SDL's software renderer into a memory surface,
// for headless screenshots and tests; no display needed) and Window (an SDL_Renderer over the game's
// window, see engine::Window). In the frame loop's Render phase the pass runs the pre-render callbacks
// (UI layout), then draws: the main camera's background, the world (renderers sorted by layer, order,
// depth), then the overlay passes (screen-space UI). Software renders only frames that are captured,
// unless SetRenderEveryFrame(true).
//   engine::Graphics::InitSoftware();                  // 1080 x 1920 surface
//   engine::ScreenCapture::CaptureScreenshot("shot.png");
//   engine::Step(1.0f / 60);                            // renders and writes the PNG
#pragma once

#include <functional>
#include <memory>

#include "engine/render/draw_list.h"

struct SDL_Window;

namespace engine {

class RenderDevice;
class Texture;

enum class RenderBackend { None, Software, Window };

/// A quad submitted for one frame only (effects without a renderer component).
struct WorldQuad {
    std::shared_ptr<Texture> texture;  // null draws white
    Vec3 corners[4];                   // world: bottom-left, bottom-right, top-right, top-left
    Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    Color color = Color::white();
    BlendMode blend = BlendMode::Alpha;
    int sortingLayer = 0;  // SortingLayers::IndexOf(name)
    int sortingOrder = 0;
};

class Graphics {
public:
    /// Switches to the software back end drawing a `width` x `height` surface (0 = 1080 x 1920).
    static bool InitSoftware(int width = 0, int height = 0);
    /// Switches to a renderer over `window` (used by engine::Window).
    static bool InitWindow(SDL_Window* window, bool vsync);
    /// Back to the None back end, releasing the device.
    static void Shutdown();
    static RenderBackend backend();
    /// The active device, or null with the None back end.
    static RenderDevice* device();
    /// Software only: draw every frame instead of only the captured ones (benchmarks, screenshot series).
    static void SetRenderEveryFrame(bool on);
    static bool renderEveryFrame();
    /// Declares that nothing will draw this run (a headless game without screenshots): work that only shows,
    /// such as moving particles, is then skipped while the None back end is on. Switching a back end on
    /// draws again; ResetEngine() clears the declaration. Draw lists built meanwhile lack what was skipped.
    static void SetNothingDraws(bool on);
    /// True while the declaration holds and the None back end is on.
    static bool nothingDraws();

    /// Runs the pre-render callbacks and draws the current state into the device now; false without one.
    static bool RenderNow();
    /// Builds the frame's draw list without drawing (works with any back end); pixelScale sizes text.
    static const DrawList& BuildDrawList(float pixelScale = 1);
    /// Draws a quad in this frame's world pass; dropped after the frame's render.
    static void SubmitQuad(WorldQuad quad);

    /// Called at the start of every render pass, drawn or not (the UI lays itself out here).
    static int AddPreRenderCallback(std::function<void()> callback);
    /// Called after the world pass to draw screen-space content into the list.
    static int AddOverlayPass(std::function<void(DrawList& list, float pixelScale)> pass);
    /// Frames drawn into a device so far.
    static int framesDrawn();

    /// Installs the Render-phase hook (done by every Init and by the UI on first use).
    static void EnsureInstalled();
};

}  // namespace engine
