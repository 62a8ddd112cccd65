// The rules of trophies and ranks. The rank (0..MAX_RANK, in the save's trophy section) only rises, one
// step each time the player stands first on the leaderboard; it is never derived from the trophy count.
// Nine thresholds mark where each rank's trophy band begins: the rank road shows them, the leaderboard
// draws its players inside the band of the player's rank, and a trophy count can name the rank icon of
// a tournament row.
//   int band = TrophyHelper::GetTrophyRank(3);                         // 500
//   int bot  = TrophyHelper::GenerateTrophyViaRank(3, 4711);           // 510..745, the same every run
//   std::string icon = TrophyHelper::GetRankIcon(TrophyHelper::GetRankByTrophy(1200));
// Sums are worked out in 64 bits and saturate at the 32-bit limits, so no count near the limits wraps.
// Generators are our own seeded ones (engine::SeededRandom); each operation makes its own and draws in
// the order its steps are written.
#pragma once

#include <climits>
#include <string>

struct UserTrophyData;

class TrophyHelper {
public:
    /// The highest rank; loops over the ranks run 0..MAX_RANK inclusive.
    static constexpr int MAX_RANK = 8;
    /// The threshold of any rank outside 0..MAX_RANK.
    static constexpr int NO_THRESHOLD = INT_MAX;
    /// How far rank MAX_RANK's band reaches above its threshold.
    static constexpr int TOP_BAND_WIDTH = 800;
    /// Rank icon name: prefix, rank + 1, separator, rank name ("rank_1_Wood"); drawn with the icon prefix.
    static constexpr const char* RANK_ICON_PREFIX = "rank_";
    static constexpr const char* RANK_ICON_SEPARATOR = "_";
    /// The rank name of a rank outside 0..MAX_RANK.
    static constexpr const char* DEFAULT_RANK_NAME = "Unranked";

    /// The rank's fixed name (it also names the rank's icon); DEFAULT_RANK_NAME outside 0..MAX_RANK.
    static std::string GetRankName(int rank);
    /// The rank's name as the player reads it, in the player's language (the fixed name when untranslated).
    static std::string GetRankDisplayName(int rank);
    /// The trophy count where the rank's band begins; NO_THRESHOLD outside 0..MAX_RANK.
    static int GetTrophyRank(int rank);
    /// GetTrophyRank(rank + 1): NO_THRESHOLD when rank + 1 lies outside 0..MAX_RANK.
    static int GetTrophyNextRank(int rank);
    /// The highest rank whose threshold `trophyCount` reaches; 0 otherwise (negative counts too).
    static int GetRankByTrophy(int trophyCount);
    /// The rank's icon name (see RANK_ICON_PREFIX).
    static std::string GetRankIcon(int rank);

    /// The save's trophy section; null when no save is loaded.
    static UserTrophyData* GetUserData();
    /// The player's saved rank, clamped into 0..MAX_RANK (0 without a save).
    static int GetPlayerRank();
    /// The player's count of the trophy item (0 when none, or without an item service).
    static int GetPlayerTrophy();
    /// The profile's name, avatar and flag (the new-profile defaults when a field is missing).
    static std::string GetPlayerName();
    static std::string GetPlayerAvatar();
    static std::string GetPlayerFlag();

    /// A tournament opponent's trophies near the player's: the player's count plus -20..20 (70 %) or
    /// -50..50, never below 0. Draws from the engine's shared random source.
    static int GetEnemyTrophy();
    /// A generated player's avatar: an entry of the profile's avatar pool.
    static std::string GenerateAvatar(int seed);
    /// A generated player's flag: the default flag 60 % of the time, else any entry of the flag pool.
    static std::string GenerateFlag(int seed);
    /// A generated player's trophies inside the band of `rank` (10..95 at rank 0, 3010..3795 at rank 8);
    /// a rank outside 0..MAX_RANK is taken as the nearest rank inside.
    static int GenerateTrophyViaRank(int rank, int seed);
    /// The trophy change of a battle by the player's rank: a win gives 40 + delta / 10, a loss the rank's
    /// loss (0 down to -40) + delta / 10 but never more than 0; 0 for a saved rank outside 0..MAX_RANK.
    /// Nothing in the game calls it: the trophies of a battle come from the battle formulas.
    static int GetTrophyResult(bool isWin, int delta);
};
