// The tournament's own records: its settings, one entrant, one match of the bracket. MatchSystem keeps them
// and the bracket rules (IMatchRule) build and fill the nodes; the pages never see them, only the view
// records of match_events.h made from them.
#pragma once

#include <optional>
#include <string>

/// The tournament's settings.
struct MatchConfig {
    /// Entrants, the user included; MatchSystem accepts 2 to 1024.
    int PlayerCount = 32;
    /// A starting trophy count that nothing reads: each entrant's trophies come from the trophy rules.
    int InitialTrophy = 1000;
    /// Seconds the views wait on a node decided without a duel.
    int ByeDelay = 2;
    /// The user wins every duel they are in.
    bool ForcePlayerWin = true;
};

/// One entrant. Entrant i sits at position i of the tournament's list.
struct MatchPlayer {
    /// Position in the player list, 0 to PlayerCount - 1; also the number of its slot on the page.
    int Index = 0;
    std::string Name;
    /// Avatar name (its icon is "icon_" + this).
    std::string AvatarPath;
    /// The tournament's own copy of the trophies; a loss takes some away, the save never changes.
    int Trophy = 0;
    bool IsPlayer = false;
    /// Still in the tournament.
    bool IsActive = true;
    /// Drawn when made (0 for the user, 0 to 9 for a bot); nothing reads it.
    int Delay = 0;
};

/// A side of a node that holds "no opponent" (the first side plays alone).
inline constexpr int kNoOpponent = -1;

/// One match of the bracket.
struct MatchNode {
    /// The stage that plays it: 1 is the first, the highest is the final.
    int Round = 0;
    /// Always equal to Round.
    int Depth = 0;
    /// Position in the tree list.
    int NodeIndex = 0;
    /// Index of the winner; empty until the stage is decided.
    std::optional<int> WinnerIndex;
    /// Index of the first side; empty when nobody was drawn there.
    std::optional<int> Player1Index;
    /// Index of the second side; empty when nobody was drawn there, kNoOpponent when the first side has none.
    std::optional<int> Player2Index;
    /// Seconds the views wait before showing the node's result.
    int Delay = 0;
    /// Never filled by the tournament.
    std::string AvatarPath;

    /// True when `side` names an entrant (neither empty nor kNoOpponent).
    static bool HasPlayer(const std::optional<int>& side) { return side.has_value() && *side != kNoOpponent; }
    /// True when `index` plays on either side.
    bool Holds(int index) const {
        return (HasPlayer(Player1Index) && *Player1Index == index) || (HasPlayer(Player2Index) && *Player2Index == index);
    }
};
