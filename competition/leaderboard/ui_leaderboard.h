// The leaderboard page, a sub-page of the home mode: the player's rank (a tap on it opens the rank road),
// three tabs (only the main tab has content), and on the main tab a podium of the first three rows above a
// window of 20 rows around the player. After a passed battle the main view walks the player's row from its old
// place to its new one:
//   1. input is blocked; it waits (at most kMaxRowWaitFrames frames) for the window's new rows;
//   2. the player's row is put back at its old place t (the rows between move one place towards its
//      new place p), the scroll view jumps to t and glides to p;
//   3. one step every 0.1 s, the row swaps with its neighbour until it stands at p;
//   4. 0.6 s later the layout takes over again, the done callback runs and input is free again.
// When the rows do not arrive in time (the page was never shown, a frame loop stalled) the walk is skipped
// and step 4 runs at once, so input is never blocked for good and the rank-up check still happens.
#pragma once

#include <vector>

#include "competition/leaderboard/leaderboard_events.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/task/task.h"
#include "ui/shell/ui_base.h"

namespace engine {
class Image;
class ScrollRect;
class Text;
class VerticalLayoutGroup;
}  // namespace engine

/// One row of the board (also the three podium places).
class LeaderboardViewSlot : public engine::Component {
public:
    /// Template address of a list row.
    static constexpr const char* kTemplateAddress = "LeaderboardViewSlot";
    /// Icon prefixes of the flags and of the podium badges ("icon_" + flag, "icon_top_" + place).
    static constexpr const char* kFlagIconPrefix = "icon_";
    static constexpr const char* kTop3IconPrefix = "icon_top_";

    LeaderboardViewSlot() { wantsFrameCalls_ = false; }

    engine::Ref<engine::GameObject> objIsPlayer;
    engine::Ref<engine::Image> imgTop3;
    engine::Ref<engine::Text> leaderboardRank;
    engine::Ref<engine::Text> trophy;
    engine::Ref<engine::Text> nickname;
    engine::Ref<engine::Image> imgAvatar;
    engine::Ref<engine::Image> imgFlag;
    bool isPlayer = false;
    LeaderboardEntry args;

    bool IsPlayer() const { return args.isPlayer; }
    /// Shows the row at the 1-based `rank`; the player's row shows the current profile.
    void Init(const LeaderboardEntry& entry, int rank);
};

/// The rows of the window the main view shows around the player's row.
struct LeaderboardWindow {
    /// First board index shown.
    int start = 0;
    /// Rows shown.
    int count = 0;
    /// Vertical scroll position that brings the player's row into view (1 is the window's top).
    float scrollTarget = 1;
};

/// How the main view walks the player's row after an update.
struct LeaderboardWalk {
    /// Window index of the player's row now (p) and before the battle (t).
    int newPlace = 0;
    int oldPlace = 0;
    /// The rows the player's row passes, in the order it passes them.
    std::vector<int> steps;
    /// Scroll positions at the old and the new place, and the glide's delay and duration in seconds.
    float scrollFrom = 1;
    float scrollTo = 1;
    float scrollDelay = 0.3f;
    float scrollDuration = 0;
};

class LeaderboardViewMain : public engine::Component {
public:
    /// Rows of the window.
    static constexpr int kWindowRows = 20;
    /// Rows shown above the player's row when the board allows.
    static constexpr int kRowsAbove = 10;
    /// The longest wait for the window's rows before a walk is given up.
    static constexpr int kMaxRowWaitFrames = 120;
    // Timings of the walk, seconds.
    static constexpr float kRefreshScrollDuration = 0.5f;
    static constexpr float kStepDuration = 0.1f;
    static constexpr float kEndPause = 0.6f;

    LeaderboardViewMain() { wantsFrameCalls_ = false; }

    /// Template address of the rows.
    std::string rowTemplate = LeaderboardViewSlot::kTemplateAddress;
    engine::Ref<engine::Transform> container;
    engine::Ref<engine::VerticalLayoutGroup> layout;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::Transform> top;
    engine::Ref<engine::Image> imgRank;
    engine::Ref<engine::Text> textRank;
    LeaderboardMainArgs args;

    /// The window around `playerIndex` on a board of `boardSize` rows.
    static LeaderboardWindow WindowFor(int playerIndex, int boardSize);
    /// The walk of a row now at window index `newPlace` that moved by `rankChange` places, in a window of
    /// `rowCount` rows.
    static LeaderboardWalk PlanWalk(int newPlace, int rankChange, int rowCount);

    /// Shows the player's rank, the podium and a new window of rows around the player.
    void Refresh(const LeaderboardMainArgs& mainArgs);
    /// Starts the walk (see the top of the file); returns at once.
    void UpdateLeaderboard(const LeaderboardMainArgs& mainArgs);
    /// The walk itself.
    engine::Task<> UpdateRoutine(LeaderboardMainArgs mainArgs);
    /// Exchanges the local positions of two rows now.
    static void SwapTransformStatic(engine::Transform& a, engine::Transform& b);
    /// Moves two rows to each other's local position over `animationDuration` seconds.
    static void SwapTransform(engine::Transform& a, engine::Transform& b, float animationDuration);
    void Open();
    void Close();

private:
    int expectedRows_ = 0;
};

/// The summary tab: shows and hides itself.
class LeaderboardViewSummary : public engine::Component {
public:
    LeaderboardViewSummary() { wantsFrameCalls_ = false; }
    LeaderboardSummaryArgs args;
    void Open() { gameObject().SetActive(true); }
    void Close() { gameObject().SetActive(false); }
};

/// The lead tab: shows and hides itself.
class LeaderboardViewLead : public engine::Component {
public:
    LeaderboardViewLead() { wantsFrameCalls_ = false; }
    LeaderboardLeadArgs args;
    void Open() { gameObject().SetActive(true); }
    void Close() { gameObject().SetActive(false); }
};

class UILeaderboard : public UIBase {
public:
    /// The banner of the player's rank, which opens the rank road.
    static constexpr const char* kRankBannerName = "BtnRankRoad";

    UILeaderboard() { wantsFrameCalls_ = false; }

    engine::Ref<LeaderboardViewMain> mainView;
    engine::Ref<LeaderboardViewSummary> summaryView;
    engine::Ref<LeaderboardViewLead> leadView;
    engine::Ref<engine::GameObject> tabMain;
    engine::Ref<engine::GameObject> tabSummary;
    engine::Ref<engine::GameObject> tabLead;

    void OnRefresh(LeaderboardRefreshArgs* args);
    void OnUpdateLeaderboard(LeaderboardMainArgs* args);
    /// Hides the three views and the three tab highlights.
    void Reset();
    /// Reset, then shows the tab's view and highlight (nothing for a value outside the three).
    void OnTab(LeaderboardTabArgs* args);
    /// The tab buttons.
    void OnTabMain();
    void OnTabSummary();
    void OnTabLead();
    /// The rank banner: opens the rank road (RankSystem::Open).
    void OnRankRoad();

protected:
    void Awake() override;
    void OnDestroy() override;
};

/// Builds the leaderboard page's template into `root`.
void BuildUILeaderboard(engine::GameObject& root);
/// Builds a row's template into `root`.
void BuildLeaderboardViewSlot(engine::GameObject& root);
