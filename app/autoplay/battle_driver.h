// A small bot that plays battle runs the way the battle screens will let a player: it starts a level once the
// game is at home, taps the confirm button of a card offer (now and then the re-roll button of an offered
// card first), drags every card of the hand from the card bar onto the field over an own pawn it picks
// (injected finger events through the real drag input), picks doors by its own seeded draws and taps their
// buttons over the doors, answers every special room by tapping its panel's buttons (it pays or takes when
// the panel allows it, else it leaves), taps Claim on the end page and goes home. It writes one line per room
// (room, type and special room, own and enemy pawns, the outcome, the special room's choice and price, the
// relics held, coins, kills), a line with the relics of the run and a final line, and quits the application
// when its runs are done (exit code 0; 2 when a run failed or stalled).
//   BattleDriver::Options o;  o.seed = 7;
//   BattleDriver& bot = BattleDriver::Install(o);          // after the game scene has loaded
//   while (!bot.done()) engine::Step(1.0f / 60);
// The same seed gives the same lines: the bot draws from its own generator and acts on frame counts only.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "battle/run/battle_state.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

class BattleUIArgs;
class BattleSpecialRoomArgs;
class BattleFailedArgs;
class EndArgs;

class BattleDriver : public engine::Component {
public:
    struct Options {
        uint64_t seed = 1;
        int levelID = 1;
        /// Runs to play before quitting.
        int runs = 1;
        /// Where the lines go; null keeps them in `lines()` only.
        std::FILE* out = stdout;
        /// Quit the application when done.
        bool quitWhenDone = true;
        /// Frames between two actions of the bot (a card, a door), as a player needs a moment.
        int framesPerAction = 10;
        /// Game time without a line after which the bot reports the run as stalled.
        float stallSeconds = 300;
    };

    /// Creates the bot on an object of its own in the running scene.
    static BattleDriver& Install(const Options& options);

    const std::vector<std::string>& lines() const { return lines_; }
    bool done() const { return done_; }
    int exitCode() const { return exitCode_; }
    /// The failure the last run ended with, empty when none.
    const std::string& failure() const { return failure_; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnStartRoom(BattleUIArgs* args);
    void OnCardAdd(BattleUIArgs* args);
    void OnSelectBuff(BattleUIArgs* args);
    void OnNextRefresh(BattleUIArgs* args);
    void OnSpecialRoom(BattleSpecialRoomArgs* args);
    void OnItemAdd(BattleSpecialRoomArgs* args);
    void OnGoHome(BattleUIArgs* args);
    void OnFailed(BattleFailedArgs* args);
    void OnResults(EndArgs* args);
    /// Taps the end page's claim button while results wait to be claimed.
    void PressClaim();
    void Emit(std::string line);
    void ObserveRoom();
    void FinishRoom(const char* outcome);
    /// Taps the confirm button of the staged cards once it takes clicks; false while it does not yet.
    bool ConfirmCards();
    /// Drags the first card of the hand onto the field; false while the hand is not ready for it.
    bool PlayNextCard();
    /// Taps the button of the picked door once it takes taps; false while it does not yet.
    bool TapDoor();
    /// Taps the special room's chosen button once its panel has slid in; false while it has not.
    bool TapSpecial();
    /// Queues one drag of finger 0: down at `from`, moves to `to` over a few frames, a short hold, up.
    /// Gives the number of frames it takes.
    int InjectDrag(engine::Vec2 from, engine::Vec2 to);
    /// At home before a run: waits for an acting overlay, closes the unlock page and taps what the tutorial
    /// points at; true while it did something (the run waits).
    bool AnswerHomePages();
    int TotalKills() const;

    enum class Pending { None, Select, PlayCards, Door, Results, Special };
    Options options_;
    engine::SeededRandom rng_{1};
    Pending pending_ = Pending::None;
    int waitFrames_ = 0;
    std::function<void()> specialAction_;
    /// The chosen special-room button is the panel's first (else its second); the picked door is the second.
    bool specialFirst_ = false, secondDoor_ = false;
    std::vector<std::string> lines_;
    bool done_ = false, started_ = false, inRun_ = false;
    /// The run under way is the tutorial battle of a first start (not one of the bot's own runs).
    bool tutorialRun_ = false;
    int exitCode_ = 0, runsPlayed_ = 0;
    std::string failure_;
    float sinceLine_ = 0;
    // The room being reported.
    BattleState lastState_ = BattleState::None;
    int room_ = 0, roomOwn_ = 0, roomEnemy_ = 0, killsBefore_ = 0;
    bool roomOpen_ = false, roomFought_ = false, roomDecided_ = false, roomWon_ = false;
    std::string roomType_;
    // The card being dragged: how many cards the hand held, and how often this card came back.
    const void* dragCard_ = nullptr;
    size_t handBefore_ = 0;
    int returns_ = 0;
    /// What happened in the room's special offer or chest, for its line.
    std::string roomNote_;
};
