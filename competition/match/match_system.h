// Bracket tournaments against generated players.
#pragma once

#include "core/base/singleton.h"

class MatchSystem : public Singleton<MatchSystem> {
public:
    /// Does nothing.
    void Init();
};
