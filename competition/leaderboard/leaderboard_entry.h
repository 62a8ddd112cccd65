// One row of the generated leaderboard.
#pragma once

#include <string>

struct LeaderboardEntry {
    std::string nickname;
    /// An avatar name of the profile's pool.
    std::string avatar;
    /// A flag name of the profile's pool.
    std::string flag;
    int trophy = 0;
    /// The player's own row (exactly one per board).
    bool isPlayer = false;

    bool operator==(const LeaderboardEntry&) const = default;
};
