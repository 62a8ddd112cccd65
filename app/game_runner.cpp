#include "app/game_runner.h"
#include "app/debug_switch.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <random>

#include "app/autoplay/game_summary.h"
#include "app/autoplay/screen_player.h"
#include "app/gallery.h"
#include "app/demo_scene.h"
#include "core/flow/game_info.h"
#include "startup/game_scene.h"
#include "startup/page_preview.h"
#include "startup/startup_report.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/platform/application.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "engine/platform/prefs.h"
#include "engine/platform/window.h"
#include "engine/render/graphics.h"
#include "engine/render/screen_capture.h"
#include "engine/render/sprites.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"

namespace game {

namespace {

constexpr float kFrameDt = 1.0f / 60;

/// The frame budget: --frames; without it, a window runs until the player closes it and the autoplay until the
/// bot is done.
int FrameBudget(const GameOptions& options, bool windowed) {
    int frames = (options.autoplay || windowed) && !options.framesGiven ? 0 : options.frames;
    return frames > 0 ? frames : std::numeric_limits<int>::max();
}

// The autoplay's player, kept for the summary at the end of the run.
engine::Ref<autoplay::ScreenPlayer>& Player() {
    static engine::Ref<autoplay::ScreenPlayer> player;
    return player;
}

void StartPlayer(const GameOptions& options, uint64_t seed) {
    if (!options.autoplay || options.demo) return;
    autoplay::ScreenPlayer::Options o;
    o.seed = seed;
    o.battles = options.battles >= 0 ? options.battles : options.framesGiven && options.frames > 0 ? 0 : 1;
    Player() = &autoplay::ScreenPlayer::Install(o);
}

/// The autoplay's summary line, while the game and its save are still there.
void PrintPlayerSummary() {
    autoplay::ScreenPlayer* player = Player().get();
    if (!player) return;
    const autoplay::RunReport& report = player->report();
    std::printf("%s\n",
                autoplay::FormatGameSummary(
                    autoplay::ReadGameSummary(report.battlesWon(), report.battlesLost(), player->upgrades(),
                                              report.chestsOpened(), report.startRank()))
                    .c_str());
    if (!player->failure().empty()) std::printf("autoplay failed: %s\n", player->failure().c_str());
    Player() = nullptr;
}

uint64_t FreshSeed() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) | device();
}

// Held for the life of the process: two games writing one save would corrupt it.
std::unique_ptr<engine::FolderLock>& DataFolderLock() {
    static std::unique_ptr<engine::FolderLock> lock;
    return lock;
}

// The persistent data folder must be a folder this process can write and no other game uses; false, with
// the reason, otherwise.
bool ClaimDataFolder(const GameOptions& options, std::string& error) {
    std::string folder = options.saveDir;
    if (folder.empty()) {
        folder = engine::Paths::persistentDataPath();
    } else {
        if (engine::Files::Exists(folder) && !engine::Files::IsDirectory(folder)) {
            error = "the data folder " + folder + " is not a folder";
            return false;
        }
        std::string why;
        if (!engine::Files::CreateDirectories(folder, why)) {
            error = "cannot create the data folder " + folder + ": " + why;
            return false;
        }
        engine::Paths::SetPersistentDataPath(folder);
    }
    std::string why;
    DataFolderLock() = engine::FolderLock::Acquire(folder, why);
    if (!DataFolderLock()) {
        error = "cannot use the data folder " + folder + ": " + why;
        if (why.rfind("in use", 0) == 0) error += " (another copy of the game is running on it)";
        return false;
    }
    return true;
}

// Folders, log file and random source, in that order: the log file lives in the data folder.
uint64_t ApplyOptions(const GameOptions& options) {
    std::string logPath = options.logPath.empty() ? engine::Paths::persistentDataPath() + "/game.log" : options.logPath;
    if (engine::Log::AddFileSink(logPath)) engine::Log::Info("{} {} logging to {}", kGameName, kGameVersion, logPath);
    uint64_t seed = options.seed ? *options.seed : FreshSeed();
    engine::Random::InitState(seed);
    engine::Sprites::RegisterAssetLoaders();
    return seed;
}

// Headless: frames back to back with the fixed step, as fast as the machine goes. The start-up runs first
// (reporting its progress on standard output); a failed stage ends the run with exit code 1.
int RunHeadless(const GameOptions& options, uint64_t seed, int& exitCode) {
    int budget = FrameBudget(options, /*windowed=*/false);
    // Without a screenshot nothing draws (a screenshot has switched the software renderer on by now).
    engine::Graphics::SetNothingDraws(true);
    if (options.demo) {
        RegisterDemoScene();
        engine::SceneManager::LoadSceneNow(kDemoScene);
        while (engine::Time::frameCount() < budget && !engine::Application::quitRequested()) engine::Step(kFrameDt);
        return engine::Time::frameCount();
    }
    RegisterGameScene();
    SetDebugMode(options.debugMode);
    // A page preview shows the page over the home screen, not over a first start's tutorial battle.
    exitCode = RunHeadlessStartup(budget, stdout, /*withTutorial=*/options.page.empty());
    if (exitCode != 0) return engine::Time::frameCount();
    if (!options.page.empty() && !OpenPageByName(options.page, options.pageOverlay)) {
        exitCode = 1;
        return engine::Time::frameCount();
    }
    StartPlayer(options, seed);
    while (engine::Time::frameCount() < budget && !engine::Application::quitRequested()) engine::Step(kFrameDt);
    return engine::Time::frameCount();
}

// In the window: real time, `speed` frames per displayed frame, until the window closes (or `frames`).
int RunWindowed(const GameOptions& options, uint64_t seed) {
    // The window build plays through the sound device (silently when none opens); headless runs stay silent.
    engine::AudioSystem::Open(engine::AudioBackend::Sdl);
    if (options.demo) {
        RegisterDemoScene();
        engine::SceneManager::LoadSceneNow(kDemoScene);
    } else {
        RegisterGameScene();
        SetDebugMode(options.debugMode);
        engine::SceneManager::LoadSceneNow(kGameSceneName);
        StartPlayer(options, seed);
    }
    int budget = FrameBudget(options, /*windowed=*/true);
    return engine::Window::RunMainLoop(budget == std::numeric_limits<int>::max() ? 0 : budget, options.speed);
}

/// The window as the player wants it: the size asked for, else the one kept from the last start, else (0 x 0)
/// fitted to the desktop.
engine::WindowOptions WindowFor(const GameOptions& options) {
    engine::WindowOptions window;
    window.title = kGameName;
    if (options.windowWidth > 0 && options.windowHeight > 0) {
        window.width = options.windowWidth;
        window.height = options.windowHeight;
    } else {
        window.width = std::max(0, engine::Prefs::GetInt(kWindowWidthSetting, 0));
        window.height = std::max(0, engine::Prefs::GetInt(kWindowHeightSetting, 0));
    }
    return window;
}

/// Keeps the window's size, as the player left it, for the next start.
void KeepWindowSize() {
    engine::WindowSize size = engine::Window::size();
    if (size.width <= 0 || size.height <= 0) return;
    engine::Prefs::SetInt(kWindowWidthSetting, size.width);
    engine::Prefs::SetInt(kWindowHeightSetting, size.height);
}

}  // namespace

void AddCommandLineOptions(CLI::App& app, GameOptions& options) {
    // An option given twice takes its last value, so options appended to a default command line win
    // (`make play ARGS="--frames 100"`).
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.add_flag("--headless", options.headless, "run without a window (the default when there is no display)");
    app.add_option("--frames", options.frames,
                   "frames to run at 1/60 s each (headless default 600; a window runs until it is closed); 0 runs "
                   "until the game quits")
        ->check(CLI::Range(0, std::numeric_limits<int>::max()))
        ->each([&options](const std::string&) { options.framesGiven = true; });
    // Checked before the conversion, which would turn "-1" into the largest seed without a word.
    app.add_option("--seed", options.seed, "random seed, for a repeatable run")
        ->check(CLI::Validator(
            [](std::string& text) {
                uint64_t value = 0;
                auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
                bool whole = !text.empty() && ec == std::errc() && end == text.data() + text.size();
                return whole ? std::string() : "the seed must be a whole number from 0 to 18446744073709551615";
            },
            "UINT64"));
    app.add_option("--save-dir", options.saveDir, "folder for the save and the log (the persistent data folder)");
    app.add_option("--log", options.logPath, "log file (default: game.log in the persistent data folder)");
    app.add_option("--speed", options.speed, "simulated frames per wall-clock frame")
        ->check(CLI::Range(1, std::numeric_limits<int>::max()));
    app.add_flag("--autoplay", options.autoplay,
                 "let the built-in player play through the screen (one battle, or until --frames run out)");
    app.add_option("--battles", options.battles, "with --autoplay: battles to finish before quitting (0: no limit)")
        ->check(CLI::Range(0, std::numeric_limits<int>::max()));
    app.add_option("--gallery", options.gallery, "write a picture of every page into this folder, then quit");
    app.add_option("--screenshot", options.screenshot, "write a PNG of the last frame (works headless)");
    app.add_flag("--demo", options.demo, "show the engine's demonstration scene instead of the game");
    app.add_option("--page", options.page,
                   "headless: open this page after the start-up (a mode, a home page or any page by name)");
    app.add_flag("--page-overlay", options.pageOverlay, "open the --page as an overlay page");
    app.add_option_function<std::string>(
           "--window-size",
           [&options](const std::string& text) {
               std::sscanf(text.c_str(), "%dx%d", &options.windowWidth, &options.windowHeight);
           },
           "the window's size in points, WxH (default: the size it had when last closed, else as tall as the "
           "desktop allows); kept for the next start")
        ->check(CLI::Validator(
            [](std::string& text) {
                int w = 0, h = 0;
                char end = 0;
                bool ok = std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &end) == 2 && w >= 100 && h >= 100 &&
                          w <= 16384 && h <= 16384;
                return ok ? std::string() : "the window size must be WxH, each from 100 to 16384 (540x960)";
            },
            "WxH"));
    app.add_flag("--verbose", options.verbose,
                 "show the log's info lines on standard error too (warnings and errors always show)");
    app.add_flag("--debug", options.debugMode,
                 kDebugToolsBuiltIn ? "run in debug mode: the debug panel, the battle sandbox and the developer keys"
                                    : "debug mode (refused: this build has no debug tools)");
}

std::string FormatSummary(const RunSummary& s) {
    char line[256];
    std::snprintf(line, sizeof line, "%s %s: frames=%d time=%.2f seed=%llu mode=%s exit=%d", kGameName, VersionString(),
                  s.frames, s.gameTime, static_cast<unsigned long long>(s.seed), s.headless ? "headless" : "window",
                  s.exitCode);
    return line;
}

int RunGame(const GameOptions& options) {
    // Standard output tells what happens (the start-up, the rooms, the summary); the log file keeps every line.
    engine::Log::SetQuietConsole(!options.verbose);
    if (std::string refusal = DebugSwitchRefusal(options.debugMode, kDebugToolsBuiltIn); !refusal.empty()) {
        std::fprintf(stderr, "%s: %s\n", kGameName, refusal.c_str());
        return kExitDebugNotBuilt;
    }
    engine::Paths::SetApplicationName(kGameName);
    engine::Application::SetIdentity(kGameIdentifier, kGameVersion);
    std::string folderError;
    if (!ClaimDataFolder(options, folderError)) {
        std::fprintf(stderr, "%s: %s\n", kGameName, folderError.c_str());
        return kExitDataFolderUnusable;
    }
    RunSummary summary;
    summary.seed = ApplyOptions(options);
    if (!options.gallery.empty()) {
        int code = WriteGallery(options.gallery, summary.seed);
        DataFolderLock().reset();
        return code;
    }
    bool windowed =
        !options.headless && engine::Window::DisplayAvailable() && engine::Window::Open(WindowFor(options));
    if (windowed && !options.page.empty()) engine::Log::Warning("--page works in headless runs only");
    summary.headless = !windowed;
    // Headless, the software renderer draws only the frames that are captured.
    if (!windowed && !options.screenshot.empty()) engine::Graphics::InitSoftware();
    int exitCode = 0;
    summary.frames = windowed ? RunWindowed(options, summary.seed) : RunHeadless(options, summary.seed, exitCode);
    if (!options.screenshot.empty() && !engine::ScreenCapture::CaptureNow(options.screenshot)) {
        engine::Log::Error("the screenshot '{}' could not be written", options.screenshot);
        if (exitCode == 0) exitCode = 1;
    }
    if (!engine::Application::quitRequested()) engine::Application::Quit(exitCode);
    summary.gameTime = engine::Time::timeAsDouble();
    summary.exitCode = exitCode != 0 ? exitCode : engine::Application::exitCode();
    PrintPlayerSummary();
    engine::Log::Info("tweens: at most {} and {} sequences alive at once (room for {} and {})",
                      engine::Tweens::PeakTweenCount(), engine::Tweens::PeakSequenceCount(),
                      engine::Tweens::tweenCapacity(), engine::Tweens::sequenceCapacity());
    engine::ResetEngine();  // ends every task and destroys every object: a clean end, nothing left running
    engine::AudioSystem::Close();
    KeepWindowSize();
    engine::Window::Close();
    engine::Graphics::Shutdown();
    std::printf("%s\n", FormatSummary(summary).c_str());
    DataFolderLock().reset();
    return summary.exitCode;
}

}  // namespace game
