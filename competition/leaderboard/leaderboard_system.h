// The generated leaderboard: 99 generated players and the player, ranked by trophies. The generated rows
// come from one seed kept in the save (the trophy section), so the same seed and rank give the same board
// after a restart, with trophies inside the band of the player's rank. After a passed battle the end of
// battle calls OpenAndUpdateLeaderboard: the player's row takes the new trophy count, the board re-ranks
// and the page walks the row up; when the walk ends with the player first, the rank rises by one
// (RankSystem::RankUp) and a new board is drawn for the new band.
//   co_await LeaderboardSystem::Instance()->Init();                  // start-up: board, then its page
//   LeaderboardSystem::Instance()->OpenAndUpdateLeaderboard();       // after the claim of a won battle
// Order: trophies, highest first; rows with equal trophies keep their order, and the player's row comes
// after every generated row with the same count, so a tie never makes the player first.
#pragma once

#include <memory>

#include "competition/leaderboard/leaderboard_events.h"
#include "core/base/singleton.h"
#include "engine/task/task.h"

class LeaderboardSystem : public Singleton<LeaderboardSystem> {
public:
    /// Name of the leaderboard page (a home page) and of its footer tab.
    static constexpr const char* kPageName = "Leaderboard";
    /// The localization key of its title (the footer tab's label).
    static constexpr const char* kTitleKey = "home/leaderboard";
    /// Registers the page's footer tab (FooterTabs), before the footer is built.
    static void RegisterFooterTab();
    /// Generated rows of a board.
    static constexpr int kGeneratedRows = 99;
    /// Seeds of boards and rows are drawn below this.
    static constexpr int kSeedEnd = 999999;
    /// The name seed a row uses when it drew 0, which would ask for a fresh name each time (kSeedEnd itself,
    /// which no draw gives).
    static constexpr int kZeroNameSeed = kSeedEnd;

    LeaderboardSystem() { wantsFrameCalls_ = false; }

    /// The board, index 0 first; exactly one row is the player's.
    std::shared_ptr<LeaderboardRows> currentLeaderboard = std::make_shared<LeaderboardRows>();

    /// Draws the board, then creates the leaderboard page as a sub-page of the home mode and waits for it.
    engine::Task<> Init();
    /// Slides the home screen to the board (footer shown, its tab selected), redraws it, main tab.
    void Open();
    /// Raises the page's redraw with the board and its first three rows.
    void RefreshUI();
    /// Raises the tab event.
    void OnTab(LeaderboardTabType tabType);
    /// A copy of the first min(3, count) rows (empty without a board).
    LeaderboardRows GetTop3() const;
    /// Index of the player's row; -1 when there is none.
    int GetPlayerLeaderboardRank() const;
    /// Draws the board from the saved seed (drawing and keeping a seed first when there is none) in the
    /// band of the player's rank, then adds the player's row and sorts. Saves nothing. Costs 99 names.
    void GenerateLeaderboard();
    /// After a passed battle: shows the board, re-ranks the player's row by the current trophies, redraws
    /// and asks the page to animate the move; CheckRankUp runs when the animation ends.
    void OpenAndUpdateLeaderboard();
    /// When the player stands first: the rank rises (with its popup and save; nothing at the top rank), and
    /// a new seed and board are drawn and shown.
    void CheckRankUp();

    /// Sorts `rows` into board order (see the top of the file).
    static void SortLeaderboard(LeaderboardRows& rows);
    /// A board seed from the engine's shared random source, never 0 (0 means "none drawn").
    static int DrawSeed();
};
