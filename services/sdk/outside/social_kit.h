// Our stand-in for the social network's app-events kit, with the calls its wrapper makes: initialise (with
// a callback and a handler for when the kit's own screens hide or show the game), the advertiser-tracking,
// advertiser-id and automatic app-event switches, and activating the app. Each call that a real kit would
// report is one "Social" record in the outbox.
//   SocialKit::Init([] { ... }, [](bool gameShown) { ... });
//   SocialKit::ActivateApp();
#pragma once

#include <functional>

class SocialKit {
public:
    static constexpr const char* kServiceName = "Social";

    static bool IsInitialized();
    /// Initialises the kit and runs `onInitialized` at once; `onHideUnity` hears the kit's screens hide
    /// (false) or show (true) the game.
    static void Init(std::function<void()> onInitialized, std::function<void(bool)> onHideUnity);
    /// Forgets the initialisation (consent withdrawn).
    static void Shutdown();
    static void SetAdvertiserTrackingEnabled(bool enabled);
    static void SetAdvertiserIDCollectionEnabled(bool enabled);
    static void SetAutoLogAppEventsEnabled(bool enabled);
    static bool advertiserTrackingEnabled();
    static bool advertiserIDCollectionEnabled();
    static bool autoLogAppEventsEnabled();
    /// Records the app's activation (the kit's "app opened" event).
    static void ActivateApp();
    /// What the kit does when its own screen covers the game or goes away (tests stand in for that screen).
    static void NotifyGameShown(bool shown);
};
