// Screenshots of the logical screen as PNG files, from any back end that draws (software or window).
//   engine::ScreenCapture::CaptureScreenshot("shots/frame.png");   // written after this frame is drawn
//   engine::ScreenCapture::CaptureNow("now.png");                   // draws the current state and writes
#pragma once

#include <memory>
#include <string>

struct SDL_Surface;

namespace engine {

class RenderDevice;
class Texture;

class ScreenCapture {
public:
    /// Asks for a PNG of this frame, written once the frame has been drawn. False (logged) with the None
    /// back end, which draws nothing.
    static bool CaptureScreenshot(std::string path);
    /// Draws the current state now and writes it to `path`; false on failure.
    static bool CaptureNow(const std::string& path);
    /// Draws the current state now and returns its pixels; null without a drawing back end.
    static std::shared_ptr<Texture> CaptureToTexture();
    /// Writes `surface` as a PNG (through a temporary file, so a crash leaves no half image).
    static bool SavePng(SDL_Surface* surface, const std::string& path);
    /// Number of PNG files written so far.
    static int written();

    // ---- used by the render pass ----
    static bool hasPending();
    static void WritePending(RenderDevice& device);
    static void DropPendingWithoutDevice(bool noDevice);
};

}  // namespace engine
