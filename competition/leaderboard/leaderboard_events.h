// Events of the leaderboard page and their payloads.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "competition/leaderboard/leaderboard_entry.h"
#include "core/events/ui_args.h"

enum class LeaderboardTabType { Main = 0, Summary = 1, Lead = 2 };

struct LeaderboardEvents {
    static constexpr const char* EVENT_LEADERBOARD_TAB_UI = "EVENT_LEADERBOARD_TAB_UI";
    static constexpr const char* EVENT_LEADERBOARD_REFRESH_UI = "EVENT_LEADERBOARD_REFRESH_UI";
    static constexpr const char* EVENT_LEADERBOARD_UPDATE_UI = "EVENT_LEADERBOARD_UPDATE_UI";
};

using LeaderboardRows = std::vector<LeaderboardEntry>;

/// The main tab: the board, its first three rows, and for an update the player's move and what follows it.
class LeaderboardMainArgs : public UIArgs {
public:
    /// The service's own rows (shared, not copied).
    std::shared_ptr<LeaderboardRows> leaderboard;
    /// A copy of the first three rows.
    LeaderboardRows top3;
    /// New index - old index of the player's row: negative when the player climbed.
    int rankChange = 0;
    /// Run when the update animation ends.
    std::function<void()> doneCallback;
};

/// The two other tabs carry nothing.
struct LeaderboardSummaryArgs {};
struct LeaderboardLeadArgs {};

class LeaderboardRefreshArgs : public UIArgs {
public:
    LeaderboardMainArgs mainArgs;
    LeaderboardSummaryArgs summaryArgs;
    LeaderboardLeadArgs leadArgs;
};

class LeaderboardTabArgs : public UIArgs {
public:
    LeaderboardTabType tabType = LeaderboardTabType::Main;
};
