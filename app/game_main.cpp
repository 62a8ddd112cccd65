// The game: a window when a display exists, or the same frame loop headless.
#include <CLI/CLI.hpp>

#include <cstdio>

#include "app/demo_scene.h"
#include "core/game_info.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/window.h"
#include "engine/render/graphics.h"
#include "engine/render/screen_capture.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"

int main(int argc, char** argv) {
    CLI::App app{"battle game"};
    bool headless = false;
    int frames = 600;
    uint64_t seed = 1;
    app.add_flag("--headless", headless, "run without a window");
    std::string screenshot;
    auto* framesOption = app.add_option("--frames", frames, "frames to run");
    app.add_option("--screenshot", screenshot, "write a PNG of the last frame (works headless)");
    app.add_option("--seed", seed, "random seed");
    CLI11_PARSE(app, argc, argv);

    game::RegisterDemoScene();
    engine::SceneManager::LoadSceneNow(game::kDemoScene);
    // A window when a display exists; headless, the software renderer draws only what is captured.
    bool windowed = !headless && engine::Window::DisplayAvailable() && engine::Window::Open({"Battle"});
    if (!windowed && !screenshot.empty()) engine::Graphics::InitSoftware();
    int last = windowed && !framesOption->count() ? -1 : frames - 1;  // a window runs until it is closed
    auto captureLast = [&](int i) {
        if (!screenshot.empty() && i == last) engine::ScreenCapture::CaptureScreenshot(screenshot);
    };
    if (windowed) {
        engine::Window::RunMainLoop(last + 1, captureLast);
        engine::Window::Close();
    } else {
        for (int i = 0; i < frames; ++i) {
            captureLast(i);
            engine::Step(1.0f / 60);
        }
    }
    engine::Graphics::Shutdown();
    std::printf("game %s: frames=%d time=%.2f\n", game::VersionString(), engine::Time::frameCount(),
                engine::Time::time());
    return 0;
}
