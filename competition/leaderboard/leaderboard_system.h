// The generated leaderboard. Not built yet: Init only creates its home page (an empty page for now).
#pragma once

#include "core/base/singleton.h"
#include "engine/task/task.h"

class LeaderboardSystem : public Singleton<LeaderboardSystem> {
public:
    /// Name of the leaderboard page (a home page) and of its footer tab.
    static constexpr const char* kPageName = "Leaderboard";

    /// Generates the leaderboard, then creates its page as a sub-page of the home mode and waits for it.
    engine::Task<> Init();
};
