// The one-line summary of an autoplayed game, read from the player's save and the autoplay's record:
//   "summary: battles 3 (won 2, lost 1), level 3, rank 0, units 4, coins 210, trophies 24, upgrades 2,
//    talents 2, upgrades-base 18, awards 1, chests 2, rank-ups 1"
// The same seed gives the same line.
#pragma once

#include <string>

namespace autoplay {

struct GameSummary {
    int battlesWon = 0, battlesLost = 0;
    /// From the save: the level to play next, the trophy rank, the units owned, coins and trophies.
    int level = 0, rank = 0, units = 0;
    long long coins = 0, trophies = 0;
    /// Card level-ups the player made (the caller's count).
    int upgrades = 0;
    /// The progression pages: talents bought, attack and health steps taken above a new game's levels, awards
    /// claimed on the award track.
    int talents = 0, upgradesBase = 0, awards = 0;
    /// Chests opened on the chest page (the caller's record of the game's announcements) and the trophy
    /// ranks gained: the save's rank above the rank it held when the run began.
    int chests = 0, rankUps = 0;
};

/// The save's side of the summary (zeros while no save is loaded), with the battles, level-ups and chests
/// counted by the caller and the rank the save held at the start.
GameSummary ReadGameSummary(int battlesWon, int battlesLost, int upgrades = 0, int chests = 0, int startRank = 0);
std::string FormatGameSummary(const GameSummary& summary);
/// The progression part of the line: ", talents 2, upgrades-base 18, awards 1, chests 2, rank-ups 1".
std::string FormatProgressionSummary(const GameSummary& summary);

}  // namespace autoplay
