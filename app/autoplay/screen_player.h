// The player of --autoplay: it looks at the screen (autoplay::Screen: the page in front, the buttons a tap
// reaches, the texts, the cards of the hand, the pawns and the doors' arrows on the field) and acts only by
// injected finger events, as the mouse would: it taps Play, places and moves cards on the formation grid,
// confirms or re-rolls offered cards, drags the cards of its hand onto its pawns, taps the doors (or the
// arrows in front of them), the special rooms' buttons and the results' buttons, and closes what pops up; once a run it pauses the
// first fight and resumes it from the popup; between battles it looks around the home screen
// (one place at a time, back at the lobby after each). It keeps going until its battle count is
// reached or the frames run out.
//   autoplay::ScreenPlayer::Options o;  o.seed = 7;  o.battles = 2;
//   autoplay::ScreenPlayer& player = autoplay::ScreenPlayer::Install(o);   // after the game scene loaded
//   while (!player.done()) engine::Step(1.0f / 60);
// A stall ends the run with exit code 2 and a line naming the page on screen: no progress for 60 s of game
// time, a page with nothing to tap, or a dialog that reports a fault. The same seed plays the same game:
// the player draws from its own generator and acts on frame counts only.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/autoplay/run_report.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

namespace autoplay {

class Screen;
struct ScreenButton;

/// The name of what the screen shows, finer than its page: "Lobby" becomes "Home-Lobby" or
/// "Home-UnitSelector", the battle screen "Battle-CardOffer", "Battle-Hand", "Battle-Doors",
/// "Battle-Room-<panel>" (a special room's panel), "Battle-Fight" or "Battle";
/// other pages go by their page name without its "UI" prefix ("MsgConfirm", "Reward").
std::string ViewName(const Screen& screen);

class ScreenPlayer : public engine::Component {
public:
    static constexpr int kStalledExitCode = 2;

    struct Options {
        uint64_t seed = 1;
        /// Battles to finish (the results closed) before quitting, besides a battle the tutorial guides; 0
        /// plays on until the frames run out.
        int battles = 1;
        /// Where the lines go; null keeps them in `lines()` only.
        std::FILE* out = stdout;
        /// Quit the application when done or stalled.
        bool quitWhenDone = true;
        /// Frames between two looks at the screen, as a player needs a moment.
        int framesPerAction = 10;
        /// Game time without progress after which the run counts as stalled.
        float stallSeconds = 60;
        /// Game time a page in front (not the lobby or the battle) may show no button before it counts as
        /// a page with nothing to tap.
        float nothingToTapSeconds = 10;
        /// Looks around the home screen (the leaderboard, the settings, the shop, the tower, the profile, a
        /// formation card's detail, the rank road) between two battles, each visit the next in turn (the rank
        /// road first after a rank-up), from the second battle on.
        int visitsPerStay = 1;
    };

    /// Creates the player on an object of its own in the running scene.
    static ScreenPlayer& Install(const Options& options);

    const std::vector<std::string>& lines() const;
    const RunReport& report() const { return *report_; }
    bool done() const { return done_; }
    int exitCode() const { return exitCode_; }
    /// Why the run stopped early, empty when it did not.
    const std::string& failure() const { return failure_; }
    /// The pages the player has seen, in the order first seen.
    const std::vector<std::string>& pagesSeen() const { return pagesSeen_; }
    /// Battles whose results the player has closed, besides those the tutorial guided.
    int battlesFinished() const { return battlesFinished_; }
    /// Called with every new page in front, after it has stood still for a look (the gallery's camera).
    std::function<void(const std::string& page)> onNewPage;
    /// Card level-ups the player made on the card page (each seen on the card's level line).
    int upgrades() const { return upgrades_; }
    /// The places the player has looked at on its visits ("leaderboard", "settings", ...), each once, in the
    /// order first visited.
    const std::vector<std::string>& visited() const { return visited_; }

protected:
    void Update() override;

private:
    void Fail(const std::string& why, const std::string& page);
    void Finish();
    /// One decision on what the screen shows; true when it acted.
    bool Act(const Screen& screen);
    bool ActHome(const Screen& screen);
    bool ActBattle(const Screen& screen);
    bool ActOther(const Screen& screen);
    bool ChangeFormation(const Screen& screen);
    bool PlayHandCard(const Screen& screen);
    /// Takes one of the doors the battle screen offers (a seeded draw between two): by its button, or every
    /// other time by a tap on the arrow in front of it.
    bool ChooseDoor(const Screen& screen);
    /// Taps the special room panel's first button when it takes taps (pay, take), else its second (leave).
    bool AnswerSpecialRoom(const Screen& screen);
    /// Once a run, in its first fight: taps the pause button, checks the popup is up and the game stands
    /// still, taps Resume and says so in a line. Both taps are handled on the spot, within the look, so not a
    /// frame of the game passes paused and the run plays on as it would have.
    void PauseOnce(const Screen& screen);
    /// A tap handled by the UI at once rather than in the next frame's input (on a finger slot of its own).
    static void TapNow(engine::Vec2 at);
    /// Taps the lobby's big card once its progress reads full.
    bool ClaimBigCard(const Screen& screen);
    /// Goes to the card page when its tab shows the level-up badge, once after each battle and big card.
    bool OpenCards(const Screen& screen);
    /// On the card page: puts a clearly better card into the team, then levels up the team's cards (or,
    /// when none is affordable, a card that outranks the team's weakest) while the coins pay; false when done.
    bool ActCards(const Screen& screen);
    /// The progression pages, visited once after each finished battle before Play, in this order: buys the
    /// talents the talent page marks affordable, takes the upgrade steps its red dots offer, and claims what
    /// the award track's red dots allow, then closes it. True when it acted.
    bool ActProgression(const Screen& screen);
    bool BuyTalent(const Screen& screen);
    bool TakeUpgrade(const Screen& screen);
    bool ClaimAward(const Screen& screen);
    /// The visits between battles: open a place, look, close it, back at the lobby; true when it acted.
    bool ActVisit(const Screen& screen);
    /// Starts the next visit in turn when the lobby is reached after a battle; true when it acted.
    bool StartVisit(const Screen& screen);
    bool VisitFormationCard(const Screen& screen);
    bool VisitRankRoad(const Screen& screen);
    void EndVisit(const std::string& what);
    /// Taps a resting button; false (and a short wait) while it still moves.
    bool Tap(const ScreenButton& button, int settleFrames = 0);
    /// True when `button` stood at the same place at the last look (nothing slides it).
    bool Resting(const ScreenButton& button) const;
    /// True while `button` is the one tapped a moment ago.
    bool JustTapped(const ScreenButton& button) const;
    void Tap(engine::Vec2 at, int settleFrames = 0);
    /// A drag of finger 0: down at `from`, moves to `to` over a few frames, a short rest, up.
    void Drag(engine::Vec2 from, engine::Vec2 to);
    /// A draw from the player's own generator in [0, n).
    int Draw(int n);

    Options options_;
    engine::SeededRandom rng_{1};
    engine::Ref<RunReport> report_;
    int waitFrames_ = 0;
    engine::Ref<engine::GameObject> lastTapped_;
    /// Where each reachable button (by path) stood at this look and at the one before.
    std::unordered_map<std::string, engine::Vec2> restingNow_, restingBefore_;
    int looksSinceTap_ = 0;
    bool done_ = false;
    int exitCode_ = 0;
    std::string failure_;
    // Progress: what the screen showed at the last look, and since when nothing changed.
    std::string lastSignature_;
    float sinceProgress_ = 0, sinceButton_ = 0;
    std::string lastPage_;
    int pageLooks_ = 0;
    std::vector<std::string> pagesSeen_;
    // The lobby.
    int battlesFinished_ = 0, formationFor_ = -1, rerollsThisOffer_ = 0;
    // Battles in which the tutorial showed (the first start's), told apart by its mask over the battle.
    int battlesSeenEnded_ = 0, tutorialBattles_ = 0;
    bool tutorialInBattle_ = false;
    bool pickingUnit_ = false;
    // The card page: the visit, the level-up waiting to show on its card, the card to equip and its slot,
    // the cards found too dear in this visit.
    int upgrades_ = 0, cardVisitFor_ = -1, upgradeLevel_ = 0, equipSlot_ = -1;
    bool cardVisit_ = false, cardScrolled_ = false, upgradePending_ = false;
    std::string upgradeCard_, equipCard_;
    std::vector<std::string> cardsTried_;
    // The battle's doors and special room answered, until their buttons are gone.
    bool doorChosen_ = false, specialAnswered_ = false;
    // The doors: the offers met so far, the one drawn in this offer (-1: none yet), whether it goes by its
    // arrow, and the looks spent waiting on the arrow.
    int doorChoices_ = 0, doorPick_ = -1, doorLooks_ = 0;
    bool doorByArrow_ = false;
    /// This run's fight was paused (tried once, until the player is home again: a run that has ended still
    /// shows its last fight, and its pause button then takes no tap).
    bool pausedThisRun_ = false;
    // The hand: the card being dragged, where it rested at the last look, and how often it came back.
    engine::Vec2 cardRest_{-1, -1};
    std::string dragCard_;
    int handBefore_ = 0, returns_ = 0;
    // The progression pages: the battle count of the last visit, its step (talents, upgrades, awards, done)
    // and the looks spent on the step, so a page that does not come is given up.
    int progressionFor_ = -1, progressionStep_ = 0, progressionLooks_ = 0;
    /// Drags of the award track's list this visit, to bring the ranks below the player's into view, and where
    /// its buttons stood before the last one (unchanged: the list is at its end).
    int awardDrags_ = 0;
    std::string awardView_;
    // The visits: the battle count they were made for, how many this stay, the next in turn, the one under
    // way (-1: none), its step and the looks spent on it (a visit that does not come to its end is given up),
    // the drags down a list, what it saw, the formation card's unit and cell.
    int visitFor_ = -1, visitsThisStay_ = 0, visitNext_ = 0, visit_ = -1, visitStep_ = 0, visitLooks_ = 0;
    int visitDrags_ = 0;
    bool visitSawReward_ = false;
    std::string visitView_, visitUnit_;
    engine::Vec2 visitCell_{-1, -1};
    /// A rank-up popup was seen: the next visit is the rank road.
    bool rankRoadDue_ = false;
    std::vector<std::string> visited_;
};

}  // namespace autoplay
