#include "engine/render/screen.h"

namespace engine {

void Screen::SetLogicalSize(int width, int height) {
    if (width < 1 || height < 1) return;
    width_ = width;
    height_ = height;
}

void Screen::Reset() {
    width_ = kDefaultWidth;
    height_ = kDefaultHeight;
}

}  // namespace engine
