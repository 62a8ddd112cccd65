// Bracket tournaments against generated players. Not built yet: only the empty Init the start-up calls.
#pragma once

#include "core/base/singleton.h"

class MatchSystem : public Singleton<MatchSystem> {
public:
    /// Does nothing.
    void Init();
};
