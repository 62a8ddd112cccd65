#include "engine/render/screen.h"

#include "engine/time/frame_loop.h"

namespace engine {

namespace {
// A run (a test) that shrinks the screen leaves the next one the phone-sized screen.
[[maybe_unused]] const int kResetHook = FrameLoop::AddResetHook([] { Screen::Reset(); });
}  // namespace

void Screen::SetLogicalSize(int width, int height) {
    if (width < 1 || height < 1) return;
    width_ = width;
    height_ = height;
}

void Screen::SetDpi(float dpi) {
    if (dpi > 0) dpi_ = dpi;
}

void Screen::Reset() {
    width_ = kDefaultWidth;
    height_ = kDefaultHeight;
    dpi_ = kDefaultDpi;
}

}  // namespace engine
