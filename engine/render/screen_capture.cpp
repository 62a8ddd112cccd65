/*
 * Queues screenshot paths until a frame has been drawn, then saves one read of the device's pixels
 * to each of them. CaptureScreenshot leaves its path for a later WritePending, while CaptureNow
 * queues its path and draws straight away. CaptureToTexture adds nothing to the queue and reads
 * the device itself after drawing.
 */
#include "engine/render/screen_capture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/graphics.h"
#include "engine/render/render_device.h"
#include "engine/render/texture.h"
#include "engine/time/reset_on_engine_reset.h"

namespace engine {

namespace {
std::vector<std::string>& Pending() {
    // A screenshot asked for by a run that ended before its frame was drawn is not taken in the next.
    static ResetOnEngineReset<std::vector<std::string>> p;
    return *p;
}
int g_written = 0;
}  // namespace

bool ScreenCapture::SavePng(SDL_Surface* surface, const std::string& path) {
    if (!surface || path.empty()) return false;
    std::error_code ec;
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    // The PNG is written beside its destination and renamed once complete, so `path` does not hold
    // a half-written image; both failure branches remove the temporary file.
    std::string tmp = path + ".tmp";
    if (IMG_SavePNG(surface, tmp.c_str()) != 0) {
        Log::Error("cannot write screenshot '{}': {}", path, IMG_GetError());
        std::filesystem::remove(tmp, ec);
        return false;
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        Log::Error("cannot move screenshot into place '{}': {}", path, ec.message());
        std::filesystem::remove(tmp, ec);
        return false;
    }
    ++g_written;
    return true;
}

bool ScreenCapture::CaptureScreenshot(std::string path) {
    if (Graphics::backend() == RenderBackend::None) {
        Log::Warning("screenshot '{}' skipped: nothing is drawn without a render back end", path);
        return false;
    }
    Pending().push_back(std::move(path));
    return true;
}

bool ScreenCapture::CaptureNow(const std::string& path) {
    // Queued before drawing, because the path has to be waiting when the frame's pending
    // screenshots are written; if nothing could be drawn, the pop below takes it off again.
    Pending().push_back(path);
    if (!Graphics::RenderNow()) {
        Pending().pop_back();
        Log::Warning("screenshot '{}' skipped: nothing is drawn without a render back end", path);
        return false;
    }
    return std::filesystem::exists(path);
}

std::shared_ptr<Texture> ScreenCapture::CaptureToTexture() {
    if (!Graphics::RenderNow()) return nullptr;
    SDL_Surface* s = Graphics::device()->ReadPixels();
    return s ? Texture::FromSurface(s, "capture") : nullptr;
}

int ScreenCapture::written() { return g_written; }
bool ScreenCapture::hasPending() { return !Pending().empty(); }

void ScreenCapture::WritePending(RenderDevice& device) {
    if (Pending().empty()) return;
    // The queue is emptied before the read, so when the pixels cannot be read these requests are
    // dropped rather than retried with a later frame.
    auto paths = std::move(Pending());
    Pending().clear();
    SDL_Surface* s = device.ReadPixels();
    if (!s) return;
    for (auto& p : paths) SavePng(s, p);
    SDL_FreeSurface(s);
}

void ScreenCapture::DropPendingWithoutDevice(bool noDevice) {
    if (noDevice) Pending().clear();
}

}  // namespace engine
