// The end of a battle run, won or lost. When the run ends the battle calls Open: two seconds later the
// battle is counted in the player's progress, the coin and trophy rewards are worked out, a win advances
// the level, everything is saved and the end page shows the results. The rewards are granted only by the
// claim (the end page's button), which then closes the page and the battle, goes home and, after a win,
// walks the player up the leaderboard and unlocks the next unit.
//   EndSystem::Instance()->Open();      // the battle's end state
//   EndSystem::Instance()->OnClaim();   // the end page's claim button
// Until the claim the rewards also wait in the save (the progress section's unclaimedReward), so a game
// that ends while the end page is open pays them at its next start (Init). Coin sums are 64-bit and stop at
// the largest 32-bit count.
#pragma once

#include <string>
#include <vector>

#include "core/base/singleton.h"
#include "core/data/reward_args.h"
#include "engine/task/task.h"

class EndSystem : public Singleton<EndSystem> {
public:
    /// Game time between the end of the run and its results.
    static constexpr int kOpenDelayMs = 2000;
    /// The sounds of a win, a defeat and the claim.
    static constexpr const char* kVictorySfx = "win";
    static constexpr const char* kDefeatSfx = "lose";
    static constexpr const char* kClaimSfx = "claim";

    EndSystem() { wantsFrameCalls_ = false; }

    /// The last run's rewards in grant order (coins, then trophies after a win); a new list each Open.
    std::vector<RewardArgs> listItemObjectArgs;
    /// Trophies won; 0 after a defeat.
    int addTrophy = 0;
    /// The level's coin reward.
    int addCoin = 0;
    /// The coins collected during the run.
    int addUnitCoin = 0;
    /// addCoin + addUnitCoin.
    int addAllCoin = 0;
    /// Nothing wins gems: always 0.
    int addGem = 0;
    /// The run was won.
    bool isPass = false;

    /// Empties the reward list, then pays a reward the save still holds from a game that ended before its
    /// results were claimed (and saves).
    void Init();
    /// Starts the results of the run that just ended (in the background; see the top of the file).
    void Open();
    /// Opens the end page, waits for it, then Refresh (in the background). Nothing calls it.
    void OnOpenUI();
    /// Raises the end page's redraw with the last run's results.
    void Refresh();
    /// Grants the rewards, saves, flies them, then Close and the claim sound. When no results wait to be
    /// claimed (a second press) it only closes the end page (and warns): nothing is paid twice.
    void OnClaim();
    /// Closes the end page and the battle, then RefreshLeaderboard.
    void Close();
    /// The battle screen goes home; after a win the leaderboard is updated and the next unit unlocked; the
    /// tutorial hears Tut6 either way.
    void RefreshLeaderboard();

    /// True from the moment the results are counted until they are claimed.
    bool HasUnclaimedResults() const { return unclaimed_; }
    /// Grants and clears a reward the save holds from results never claimed, then saves; false when there
    /// was none (or no item service to grant it: it then stays in the save).
    static bool GrantUnclaimedReward();

private:
    engine::Task<> OpenRoutine();
    engine::Task<> OpenUIRoutine();
    /// Counts the run in the progress, works out the rewards, keeps them in the save, saves.
    void CountResults();

    bool unclaimed_ = false;
};
