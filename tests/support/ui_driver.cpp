/*
 * Turns object paths into injected clicks, displayed text and screenshots, using the harness to
 * find objects and step frames.
 */
#include "tests/support/ui_driver.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/graphics.h"
#include "engine/render/screen_capture.h"
#include "engine/ui/text.h"
#include "tests/support/harness.h"

namespace testsupport {

void TapAt(engine::Vec2 p, int framesAfter) {
    engine::Input::InjectClick(p);
    // At least two frames run whatever is asked: framesAfter 0 gives 2, the default 2 gives 3.
    RunFrames(1 + std::max(1, framesAfter));
}

bool Tap(std::string_view path, int framesAfter) {
    engine::GameObject* go = FindPath(path);
    if (!go) {
        ADD_FAILURE() << "nothing to tap at '" << path << "'";
        return false;
    }
    TapAt(ScreenCenterOf(*go), framesAfter);
    return true;
}

std::string TextOf(std::string_view path) {
    engine::GameObject* go = FindPath(path);
    // A missing object and one without text both give an empty string, so expecting empty text
    // doesn't prove the object exists.
    if (!go) return {};
    auto* t = go->GetComponentInChildren<engine::Text>(true);
    return t ? t->displayedText() : std::string{};
}

bool SaveScreenshot(const std::string& path) {
    if (engine::Graphics::backend() == engine::RenderBackend::None) engine::Graphics::InitSoftware();
    return engine::ScreenCapture::CaptureNow(path);
}

}  // namespace testsupport
