// The knock-out tournament against generated players, run on the device and decided stage by stage. The
// user and PlayerCount - 1 bots (names from NameGenerator, avatars and trophies from TrophyHelper) are drawn
// into a bracket by an IMatchRule; each ProceedToNextRound decides the stage on show in one go (the user
// always wins under the default settings), moves the winners on and shows the next stage on the tournament
// page (UIMatch): the field, who is out, who advances, then the user's next duel, after which the page
// closes. Nothing is saved or sent anywhere, no battle starts and the game state stays as it is.
//   MatchSystem::Instance()->OnMatch();              // 32 entrants, shuffled bracket, the first stage shown
//   MatchSystem::Instance()->ProceedToNextRound();   // stage 1 decided, stage 2 shown
// The states: no tournament; stage k on show (CurrentRound() = k, from 1 to the number of stages); finished
// (CurrentRound() = stages + 1), where ProceedToNextRound throws. Before any tournament (and after the
// developer key ended one) ProceedToNextRound starts a tournament as OnMatch does. Nothing in the game calls
// OnMatch or TutOnMatech; in debug mode the developer key S calls TriggerNextRound.
// Random draws come from the engine's shared random source; main thread only.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "competition/match/i_match_rule.h"
#include "competition/match/match_events.h"
#include "competition/match/match_records.h"
#include "core/base/singleton.h"
#include "engine/task/task.h"

class MatchSystem : public Singleton<MatchSystem> {
public:
    /// Names of the tournament page and of the tutorial duel page (their addresses add the page prefix).
    static constexpr const char* kPageName = "Match";
    static constexpr const char* kTutDuelPageName = "TutDule";
    /// The tutorial's opponent.
    static constexpr const char* kTutOpponentName = "Sparring Knight";
    /// Entrants a tournament may have.
    static constexpr int kMinPlayers = 2;
    static constexpr int kMaxPlayers = 1024;
    /// Trophies a loser gives up (never below 0).
    static constexpr int kTrophyLoss = 30;
    /// Avatar seeds are drawn below this, bot delays below kBotDelayEnd, duel delays below kDuelDelayEnd.
    static constexpr int kAvatarSeedEnd = 999999;
    static constexpr int kBotDelayEnd = 10;
    static constexpr int kDuelDelayEnd = 3;

    MatchSystem() { wantsFrameCalls_ = false; }

    // ---- state (read-only) ----

    /// The stage on show, from 1; 0 without a tournament.
    int CurrentRound() const { return _currentRound; }
    /// The tree in the order the rule built it (the final first).
    const std::vector<MatchNode>& MatchTree() const { return _matchTree; }
    /// The entrants, entrant i at position i.
    const std::vector<MatchPlayer>& Players() const { return _players; }
    const MatchConfig& Config() const { return _config; }
    /// True from a start until the developer key ends the tournament.
    bool IsRunning() const { return running_; }

    // ---- start ----

    /// Does nothing; the start-up calls it once.
    void Init();
    /// Starts a tournament with the default settings and the shuffled rule, then shows its first stage.
    void OnMatch();
    /// Builds a new tournament, replacing any running one: no config means the defaults, no rule the fixed
    /// rule. A PlayerCount outside 2..1024 throws std::invalid_argument and leaves everything as it was.
    void Initialize(std::optional<MatchConfig> config = std::nullopt, std::shared_ptr<IMatchRule> rule = nullptr);
    /// Throws std::invalid_argument (too few or too many players) unless 2 <= PlayerCount <= 1024.
    static void ValidateConfig(const MatchConfig& config);
    /// Fills the entrants: the user at a random index, a bot at every other. Costs PlayerCount names.
    void GeneratePlayers();

    // ---- moving on ----

    /// Decides the stage on show, moves its winners on and shows the next stage. Past the final it throws
    /// std::logic_error and changes nothing; without a tournament it starts one (as OnMatch).
    void ProceedToNextRound();
    /// The first half of ProceedToNextRound: decides the stage on show and moves its winners on, showing
    /// nothing. Past the final it throws std::logic_error and changes nothing; without a tournament, nothing.
    void AdvanceRound();
    /// Decides every node of `round`: byes go to their one side, duels to DetermineWinner.
    void GenerateRoundResults(int round);
    /// A node with one side: that side wins after ByeDelay seconds; a node with none stays undecided.
    void HandleBye(MatchNode& node) const;
    /// The user wins with ForcePlayerWin; otherwise a coin flip (above 0.5: the first side).
    void DetermineWinner(MatchNode& node, const MatchPlayer& p1, const MatchPlayer& p2) const;
    /// The loser goes out and gives up kTrophyLoss trophies (not below 0). Throws std::invalid_argument
    /// naming a winner or loser index that names no entrant.
    void UpdatePlayerStatus(int winnerIndex, int loserIndex);
    /// Ends the tournament: back to "no tournament" (the developer key's answer to a stage that cannot go on).
    void EndTournament();

    // ---- queries ----

    /// The entrant with that Index; null, with a warning, when there is none.
    MatchPlayer* GetPlayer(int index);
    const MatchPlayer* GetPlayer(int index) const;
    /// The Delay of the first node of the stage just decided that holds `index`; 0 when there is none.
    int GetBattleDelay(int index) const;
    /// The user's opponent in the stage on show; null when the user has none there (a bye, out, finished).
    const MatchPlayer* GetCurrentOpponent() const;
    /// The user and that opponent as duel sides; empty without an opponent.
    std::optional<MatchBattleData> GetBattleData() const;
    /// The rule's number of stages for PlayerCount (0 without a rule).
    int GetTotalRounds() const;
    /// `p` as one side of a duel (its IsActive as isWin, delay 0).
    static MatchPlayerInfo ToInfo(const MatchPlayer& p);

    // ---- the pages ----

    /// Opens the tournament page as an overlay, then RefreshUI (runs on; nothing to await).
    void OnOpenUI();
    /// Raises EVENT_MATCH_REFRESH_UI with BuildRefreshArgs().
    void RefreshUI();
    /// The refresh of the stage on show: the grid, the three index lists, the user, callback = OnDuel.
    MatchRefreshArgs BuildRefreshArgs() const;
    /// Raises EVENT_MATCH_ON_DUEL with the user's next duel (callback = OnCloseUI). Without a duel (a bye,
    /// the user out, the tournament finished or ended) there is no card to show: the page closes instead,
    /// ByeDelay seconds (real time) later, unless another stage has been shown meanwhile.
    void OnDuel();
    /// Raises EVENT_MATCH_CLOSE_UI.
    void OnCloseUI();
    /// The tutorial's duel: opens the tutorial duel page and hands it the user against the tutorial's
    /// opponent; reads and changes no tournament state (runs on; nothing to await).
    void TutOnMatech();

    // ---- the developer key ----

    /// ProceedToNextRound on the live service. A stage that cannot go on (past the final) ends the tournament
    /// with a warning, so the next press starts a new one; nothing escapes. A warning without a service.
    static void TriggerNextRound();
    /// Makes the developer key S call TriggerNextRound (DeveloperKeys).
    static void RegisterDeveloperKey();

private:
    engine::Task<> OpenRoutine();
    engine::Task<> TutRoutine();
    engine::Task<> CloseWithoutDuel();
    const MatchPlayer* User() const;

    MatchConfig _config;
    std::shared_ptr<IMatchRule> _matchRule;
    std::vector<MatchPlayer> _players;
    std::vector<MatchNode> _matchTree;
    int _currentRound = 0;
    bool running_ = false;
    /// Counts the stages shown (OnOpenUI), so a close meant for one stage never closes the next.
    int shownStage_ = 0;
};
