// The generated leaderboard. Not built yet: Init finishes at once.
#pragma once

#include "core/base/singleton.h"
#include "engine/task/task.h"

class LeaderboardSystem : public Singleton<LeaderboardSystem> {
public:
    /// Not built yet: finishes at once.
    engine::Task<> Init();
};
