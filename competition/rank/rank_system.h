// Trophies and ranks. Not built yet: Init does nothing.
#pragma once

#include "core/base/singleton.h"

class RankSystem : public Singleton<RankSystem> {
public:
    /// Not built yet: does nothing.
    void Init();
};
