/*
 * Keeps the application's state in one struct built on first use and passes pause, focus and quit
 * changes on to World. Pause and quit store their flag before notifying, so a handler that asks
 * already sees the new value, and a repeated call with the same state sends nothing. The first
 * access also registers a reset hook that restores everything except the identity.
 */
#include "engine/platform/application.h"

#include <SDL.h>

#include "engine/core/world.h"
#include "engine/time/frame_loop.h"

namespace engine {

namespace {
struct AppState {
    std::string identifier = "com.studio.game";
    std::string version = "0.0.0";
    bool keepAwake = false;
    bool runInBackground = true;
    bool paused = false;
    bool quit = false;
    int exitCode = 0;
};
AppState& A() {
    static AppState a;
    // A static initialiser runs once, so the hook is registered a single time however often A() is
    // called.
    static const bool hooked = [] {
        // Quitting, pausing and the switches a game sets at its start belong to that run; the identity stays.
        FrameLoop::AddResetHook([] { Application::ResetFlags(); });
        return true;
    }();
    (void)hooked;
    return a;
}
}  // namespace

void Application::SetIdentity(std::string identifier, std::string version) {
    A().identifier = std::move(identifier);
    A().version = std::move(version);
}
const std::string& Application::identifier() { return A().identifier; }
const std::string& Application::version() { return A().version; }
void Application::SetKeepAwake(bool keepAwake) {
    A().keepAwake = keepAwake;
    ApplyDisplayFlags();
}
void Application::ApplyDisplayFlags() {
    // Before video is up the flag is just stored, and a later call applies it.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (A().keepAwake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}
bool Application::keepAwake() { return A().keepAwake; }
void Application::SetRunInBackground(bool run) { A().runInBackground = run; }
bool Application::runInBackground() { return A().runInBackground; }
bool Application::isPaused() { return A().paused; }

void Application::NotifyPause(bool paused) {
    if (A().paused == paused) return;
    A().paused = paused;
    World::Get().SendApplicationPause(paused);
}

void Application::NotifyFocus(bool focused) { World::Get().SendApplicationFocus(focused); }

void Application::Quit(int exitCode) {
    // The first call wins: Quit(2) followed by Quit(0) leaves exit code 2.
    if (A().quit) return;
    A().quit = true;
    A().exitCode = exitCode;
    World::Get().SendApplicationQuit();
}
bool Application::quitRequested() { return A().quit; }
int Application::exitCode() { return A().exitCode; }

void Application::ResetFlags() {
    A().keepAwake = false;
    A().runInBackground = true;
    A().paused = false;
    A().quit = false;
    A().exitCode = 0;
}

}  // namespace engine
