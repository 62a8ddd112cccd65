// The game: a window when a display exists, or the same frame loop headless.
#include <CLI/CLI.hpp>

#include <cstdio>

#include "core/game_info.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"

int main(int argc, char** argv) {
    CLI::App app{"battle game"};
    bool headless = false;
    int frames = 600;
    uint64_t seed = 1;
    app.add_flag("--headless", headless, "run without a window");
    app.add_option("--frames", frames, "frames to run");
    app.add_option("--seed", seed, "random seed");
    CLI11_PARSE(app, argc, argv);

    engine::SceneManager::Register("Empty", [] {});
    engine::SceneManager::LoadSceneNow("Empty");
    for (int i = 0; i < frames; ++i) engine::Step(1.0f / 60);
    std::printf("game %s: frames=%d time=%.2f\n", game::VersionString(), engine::Time::frameCount(),
                engine::Time::time());
    return 0;
}
