// Events of the tournament's pages and the records they carry. MatchSystem raises the refresh, the duel and
// the close of the tournament page (UIMatch) and the tutorial duel (UITutDule); the views turn the records
// into what the player sees. Every payload is a fresh object per raise; its callbacks belong to the
// tournament and may be empty.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/events/ui_args.h"

struct MatchEvents {
    /// Nothing raises or hears it.
    static constexpr const char* EVENT_MATCH_OPEN_UI = "EVENT_MATCH_OPEN_UI";
    /// An empty MatchRefreshArgs: the tournament page zooms out and closes.
    static constexpr const char* EVENT_MATCH_CLOSE_UI = "EVENT_MATCH_CLOSE_UI";
    /// Nothing raises or hears it.
    static constexpr const char* EVENT_MATCH_UPDATE_COUNTER_UI = "EVENT_MATCH_UPDATE_COUNTER_UI";
    /// MatchRefreshArgs: the stage on show, for the tournament page.
    static constexpr const char* EVENT_MATCH_REFRESH_UI = "EVENT_MATCH_REFRESH_UI";
    /// MatchRefreshArgs with `player`, `opponent` and `callback`: the user's next duel.
    static constexpr const char* EVENT_MATCH_ON_DUEL = "EVENT_MATCH_ON_DUEL";
    /// MatchRefreshArgs with `player`, `opponent` and `callback`: the tutorial's duel.
    static constexpr const char* EVENT_MATCH_TUT_DUEL_UI = "EVENT_MATCH_TUT_DUEL_UI";
};

/// One side of a duel as the views see it.
struct MatchPlayerInfo {
    std::string nickname;
    /// Avatar name (its icon is "icon_" + this).
    std::string avatar;
    int trophy = 0;
    int index = 0;
    /// Still in the tournament.
    bool isWin = false;
    float delay = 0;
    bool isPlayer = false;
};

/// The user's next duel.
struct MatchBattleData {
    MatchPlayerInfo opponent;
    MatchPlayerInfo player;
};

/// One slot of the page's grid of entrants.
struct MatchGridSlotData {
    /// The entrant's Index.
    int index = 0;
    std::string avatar;
    bool isPlayer = false;
    /// Out of the tournament.
    bool isOut = false;
    /// Seconds before the slot shows its result (its node's delay).
    float delay = 0;
    /// The first stage is on show: the avatar drops in.
    bool isFind = false;
    /// Lost in the stage just decided.
    bool isCurrentOut = false;
    /// Lost in an earlier stage.
    bool isLastOut = false;
};

/// One node of a bracket-tree view (MatchViewNode); the tournament builds none.
struct MatchNodeData {
    int index = 0;
    float delay = 0;
    int winIndex = 0;
    bool isOut = false;
    std::string avatar;
    bool showAvatar = false;
    int playerIndex1 = 0;
    int playerIndex2 = 0;
};

class MatchRefreshArgs : public UIArgs {
public:
    /// Never filled by the tournament.
    MatchBattleData matchArgs;
    /// Never filled by the tournament.
    std::vector<MatchPlayerInfo> listPlayer;
    /// Never filled by the tournament.
    std::vector<MatchNodeData> listNode;
    /// The stage on show, from 1.
    int round = 0;
    MatchPlayerInfo player;
    MatchPlayerInfo opponent;
    /// What the page calls when its part is done.
    std::function<void()> callback;
    /// One slot per entrant, entrant i at position i.
    std::vector<MatchGridSlotData> listGrid;
    /// Indexes of the entrants who lost the stage just decided, of those out earlier, and of those going on.
    std::vector<int> listCurrentOut;
    std::vector<int> listLastOut;
    std::vector<int> listAdvance;
};

/// A counter update for the waiting views (MatchLoading, MatchViewMatching); nothing raises it.
class MatchCounterArgs : public UIArgs {
public:
    int counter = 0;
    bool isDone = false;
};
