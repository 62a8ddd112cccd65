// Starts the social network's app events: with consent it initialises the kit (or, when it is up already,
// runs the init callback at once), which turns advertiser tracking and advertiser-id collection on as the
// consent says, switches automatic app-event logging on and activates the app. Without consent it starts
// nothing, and a kit that runs has all three switched off and is shut down.
// The kit's hide handler (its own screen covering the game) only logs: it never touches the time scale, so
// it can neither unpause a paused game nor undo the chosen game speed.
#pragma once

#include "services/sdk/providers/tracker.h"

class SocialTrackerWrapper : public ITracker {
public:
    static constexpr const char* kNotInitialisedMessage = "the social kit did not come up: app events stay off";

    void Init(bool consent) override;
    bool idfaConsent() const { return _idfaConsent; }

    /// What the kit calls once it is initialised.
    void InitCallback();
    /// What the kit calls when its screen hides (false) or shows (true) the game.
    static void OnHideUnity(bool isGameShown);

private:
    bool _idfaConsent = false;
};
