// The logical screen every "screen position" of the game lives in: 1080 x 1920 pixels, origin at the
// bottom-left corner, y up. Back ends map their output (a window, a surface) onto it.
//   engine::Vec2 centre{engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f};
#pragma once

#include "engine/core/math.h"

namespace engine {

class Screen {
public:
    /// Width of the logical screen in logical pixels.
    static int width() { return width_; }
    /// Height of the logical screen in logical pixels.
    static int height() { return height_; }
    static Vec2 size() { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    /// Changes the logical screen (tests use small screens); values below 1 are ignored.
    static void SetLogicalSize(int width, int height);
    /// Dots per inch of the display the game is shown on (a nominal phone value when unknown).
    static float dpi() { return dpi_; }
    static void SetDpi(float dpi);
    /// Back to 1080 x 1920 at the nominal dpi (also done by engine::ResetEngine()).
    static void Reset();

    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;
    static constexpr float kDefaultDpi = 326;

private:
    static inline int width_ = kDefaultWidth;
    static inline int height_ = kDefaultHeight;
    static inline float dpi_ = kDefaultDpi;
};

}  // namespace engine
