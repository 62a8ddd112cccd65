// Trophies and ranks.
#pragma once

#include "core/base/singleton.h"

class RankSystem : public Singleton<RankSystem> {
public:
    /// Builds the rank-node list from the save.
    void Init();
};
