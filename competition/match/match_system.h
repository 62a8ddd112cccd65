// Bracket tournaments against generated players. Not built yet: only the empty Init the start-up calls and
// the round step of the developer key S (debug mode), which the tournament registers itself.
#pragma once

#include "core/base/singleton.h"

class MatchSystem : public Singleton<MatchSystem> {
public:
    /// Does nothing.
    void Init();
    /// Decides the current round of the running tournament. Not built yet: does nothing.
    void ProceedToNextRound();

    /// Advances the tournament by a round when one exists (a warning otherwise).
    static void TriggerNextRound();
    /// Makes the developer key S advance the running tournament (DeveloperKeys).
    static void RegisterDeveloperKey();
};
