// Bracket tournaments against generated players. Not built yet: only the empty Init the start-up calls and
// the round step the debug key asks for.
#pragma once

#include "core/base/singleton.h"

class MatchSystem : public Singleton<MatchSystem> {
public:
    /// Does nothing.
    void Init();
    /// Decides the current round of the running tournament. Not built yet: does nothing.
    void ProceedToNextRound();
};
