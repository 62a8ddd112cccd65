// Application-wide facts and switches: identity and version, keep-awake and run-in-background flags,
// quitting, and forwarding of pause/focus changes to every component.
//   engine::Application::SetIdentity("com.studio.game", "1.2.0");
//   engine::Application::SetRunInBackground(false);
#pragma once

#include <string>

namespace engine {

class Application {
public:
    static void SetIdentity(std::string identifier, std::string version);
    static const std::string& identifier();
    static const std::string& version();
    /// Keep the screen from dimming while the game runs (applied at once when a window is up).
    static void SetKeepAwake(bool keepAwake);
    static bool keepAwake();
    /// Applies the keep-awake flag to the display; the window code calls it once the window exists.
    static void ApplyDisplayFlags();
    /// Whether the game keeps running while its window is in the background.
    static void SetRunInBackground(bool run);
    static bool runInBackground();
    /// True while the application is paused (in the background without run-in-background).
    static bool isPaused();
    /// Sends OnApplicationPause(paused) to every component once per change.
    static void NotifyPause(bool paused);
    /// Sends OnApplicationFocus(focused) to every component.
    static void NotifyFocus(bool focused);
    /// Asks the main loop to end after this frame; sends OnApplicationQuit first.
    static void Quit(int exitCode = 0);
    static bool quitRequested();
    static int exitCode();
    /// Back to the start state (tests).
    static void ResetFlags();
};

}  // namespace engine
