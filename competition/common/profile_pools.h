// The avatars and flags a profile can wear, in their fixed order: the player's profile picks from them and
// the generated players of the leaderboard and the tournaments are dressed from them.
#pragma once

#include <string>
#include <vector>

struct ProfilePools {
    /// The 6 avatars; the first is a new profile's.
    static const std::vector<std::string> avatars;
    /// The 23 flags; the last is the default flag (a new profile's).
    static const std::vector<std::string> flags;
    static const std::string& DefaultFlag() { return flags.back(); }
};
