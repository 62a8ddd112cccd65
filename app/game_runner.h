// How the game binary runs: its command-line options, the set-up they ask for (folders, log file, random
// seed) and the frame loop: in a window when a display exists and --headless is not given, else headless. main() only parses and calls RunGame.
//   game::GameOptions options;
//   CLI::App app{"battle game"};
//   game::AddCommandLineOptions(app, options);
//   CLI11_PARSE(app, argc, argv);
//   return game::RunGame(options);
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace game {

struct GameOptions {
    bool headless = false;
    int frames = 600;              // 0: until the game quits
    bool framesGiven = false;      // --frames was on the command line (autoplay otherwise runs to its end)
    std::optional<uint64_t> seed;  // none: a fresh seed, printed in the summary
    std::string saveDir;           // empty: the default persistent data folder
    std::string logPath;           // empty: <persistent data folder>/game.log
    int speed = 1;                 // simulated frames per wall-clock frame (window mode)
    bool autoplay = false;
    int battles = -1;        // autoplay: battles to finish before quitting; -1: one, or no limit with --frames
    std::string gallery;     // headless: a folder to write a picture of every page into, then quit
    std::string screenshot;  // a PNG of the last frame (software renderer when headless)
    std::string page;        // headless: a page to open once the start-up is done (for its screenshot)
    bool pageOverlay = false;  // open that page as an overlay instead of a normal page
    bool demo = false;       // the engine's demonstration scene instead of the game
    bool debugMode = false;  // the game in debug mode: the developer keys work
};

/// What a run did, for the summary line.
struct RunSummary {
    int frames = 0;
    double gameTime = 0;
    uint64_t seed = 0;
    bool headless = true;
    int exitCode = 0;
};

/// The exit code when the data folder cannot be used: not a folder, not writable, or in use by another copy
/// of the game. The reason goes to standard error and nothing else runs.
inline constexpr int kExitDataFolderUnusable = 2;

/// Declares the game's options on `app`, to be written into `options` by the parse.
void AddCommandLineOptions(CLI::App& app, GameOptions& options);
/// Claims the data folder (kExitDataFolderUnusable when it cannot), applies the options, runs the game and
/// prints the summary line; returns the process exit code.
int RunGame(const GameOptions& options);
/// The one-line summary printed at the end of a run.
std::string FormatSummary(const RunSummary& summary);

}  // namespace game
