// The game: a window when a display exists, or the same frame loop headless.
#include <CLI/CLI.hpp>

#include "app/game_runner.h"

int main(int argc, char** argv) {
    game::GameOptions options;
    CLI::App app{"battle game"};
    game::AddCommandLineOptions(app, options);
    CLI11_PARSE(app, argc, argv);
    return game::RunGame(options);
}
