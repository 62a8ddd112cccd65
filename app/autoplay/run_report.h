// The autoplay's record of what happened, kept beside the player and apart from it: it listens to the
// battle's announcements and reads the battle-wide state, only to write the lines of a run (one per room,
// the relics, the outcome) and to count the battles won and lost. It never acts; the player never decides
// by it.
//   RunReport report(stdout);   // lives on the player's object; StartListening happens in Attach
//   report.Attach(owner);  ...  report.Detach(owner);
//   report.Observe();           // once a frame: the room's start of the fight and its end
// Lines read "room 3 Monster own=17 enemy=26 win relics=1 coins=46 kills=26", "relics 2: a, b" and
// "run 1: win in room 12 of 12, coins 180, kills 178".
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "battle/context/battle_state.h"
#include "engine/core/component.h"

class BattleUIArgs;
class BattleSpecialRoomArgs;
class BattleFailedArgs;
class PlayerActionArgs;

namespace autoplay {

class RunReport : public engine::Component {
public:
    RunReport() = default;

    /// Where the lines go; null keeps them in `lines()` only.
    std::FILE* out = stdout;

    const std::vector<std::string>& lines() const { return lines_; }
    int battlesWon() const { return won_; }
    int battlesLost() const { return lost_; }
    int battlesEnded() const { return won_ + lost_; }
    /// Chests the chest page says were opened (its ChestOpened announcement, after the last item).
    int chestsOpened() const { return chests_; }
    /// The save's trophy rank when the report began (0 while no save is loaded), to count the rank-ups since.
    int startRank() const { return startRank_; }
    /// Grows with every line: the game moving on.
    int progress() const { return static_cast<int>(lines_.size()) + fights_; }
    /// The battle's own failure message, empty when none.
    const std::string& failure() const { return failure_; }
    /// Adds a note to the current room's line ("chose \"Buy for 29\" relic_x").
    void Note(const std::string& note);
    /// Writes a line of the player's own (a stall, the summary).
    void Emit(std::string line);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnStartRoom(BattleUIArgs* args);
    void OnCardAdd(BattleUIArgs* args);
    void OnItemAdd(BattleSpecialRoomArgs* args);
    void OnFailed(BattleFailedArgs* args);
    void OnAction(PlayerActionArgs* args);
    void OnRunEnd();
    void FinishRoom(const char* outcome);

    std::vector<std::string> lines_;
    std::string failure_;
    int won_ = 0, lost_ = 0, fights_ = 0, chests_ = 0, startRank_ = 0;
    BattleState lastState_ = BattleState::None;
    int room_ = 0, roomOwn_ = 0, roomEnemy_ = 0, killsBefore_ = 0;
    bool roomOpen_ = false, roomFought_ = false, roomDecided_ = false, roomWon_ = false, runOpen_ = false;
    std::string roomType_, roomNote_;
};

}  // namespace autoplay
