// The game: a window when a display exists, or the same frame loop headless.
#include <CLI/CLI.hpp>

#include <cstdio>

#include "core/game_info.h"
#include "core/game_scene.h"
#include "core/startup_report.h"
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

    // ---- start-up of the game scene: one line per progress value, state change and stage time ----
    game::RegisterGameScene();
    int exitCode = game::RunHeadlessStartup(frames, stdout);
    // ----
    std::printf("game %s: frames=%d time=%.2f\n", game::VersionString(), engine::Time::frameCount(),
                engine::Time::time());
    return exitCode;
}
