// The controller of one battle run: a state machine over BattleState from the first room to the end, holding
// the hand of cards, the enemy lineup and the door picker (battle/cards, battle/rooms), whose operations it
// forwards, and three companions on its object (special rooms, relic items, coin drops). It is the run the
// parts below it report to (BattleRun); what it needs from above the battle comes through BattleLinks (the
// level, the talents, the results) and BattleInput (the drag input of the card phase).
//   BattleSystem::Instance()->OnLoadingBattle();   // Battle entered: loads the run (at least 2 s) and
//                                                   // walks the party into room 1
//   ...the battle screens answer: OnSelect(), OnSelectDoor(), DetermineRoomType(door), UseCard(...)
// A room: Ready (the party walks in) -> Play (fight rooms) or Special -> chest, cards (Select) and doors
// (SelectDoor) -> Leave (the party walks out) -> Ready of the next room; the boss room or a lost fight ends
// in End. Every step that can fail (a missing template, an empty army, a lost completion) ends the run with
// an error that is logged and announced (EVENT_BATTLE_FAILED_UI); a run that makes no progress (no state
// change, spawn, death or damage dealt) for 60 s of game time while it is not waiting for the player is
// reported as stalled the same way.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/cards/battle_hand.h"
#include "battle/cards/enemy_lineup.h"
#include "battle/context/battle_run.h"
#include "battle/context/battle_state.h"
#include "battle/context/battle_types.h"
#include "battle/context/battle_ui_events.h"
#include "battle/rooms/door_picker.h"
#include "core/base/singleton.h"
#include "engine/core/owner_scope.h"
#include "engine/fsm/state_machine.h"
#include "engine/task/task.h"

class BattleAI;
class BattleRoomSystem;
class BattleItemSystem;
class BattleSceneSystem;
class SkillControl;
class PawnUnit;
struct UserUnit;
class BattlePawnData;

class BattleSystem : public Singleton<BattleSystem>, public BattleRun {
public:
    /// The shortest loading of a run (game time, checked against real time too).
    static constexpr float kMinLoadSeconds = 2.0f;
    /// A run that makes no progress this long (game time) while it is not waiting for the player has stalled.
    static constexpr float kStallSeconds = 60.0f;
    /// The fixed step of the game's physics and movers (seconds): 30 steps a second, one a frame at the fastest
    /// battle speed. Everything stepped in it counts in seconds, so only how often the world is resolved changes.
    static constexpr float kFixedStep = 1.0f / 30;

    engine::StateMachine<BattleState> fsm;
    float currentTime = 0;
    /// The computer opponent's settings; made by Init, used by nothing else yet.
    std::unique_ptr<BattleAI> aiControl;
    BattleRoomSystem* battleRoomSystem = nullptr;
    BattleItemSystem* battleItemSystem = nullptr;
    BattleSceneSystem* battleSceneSystem = nullptr;
    SkillControl* skillControl = nullptr;
    /// Cleared by the tutorial at the end of each step.
    bool timeStop = false;
    /// The hand of cards, the enemy armies and the doors between rooms.
    BattleHand hand;
    EnemyLineup lineup;
    DoorPicker doors;
    /// The hand's list.
    std::shared_ptr<CardHand>& cardList = hand.cardList;

    // ---- start-up and loading ----
    /// Start-up set-up; awaited by the start-up.
    engine::Task<> Init();
    /// Loads and starts a normal run (in the background).
    void OnLoadingBattle();
    /// Loads and starts the tutorial battle (in the background).
    void OnTutBattle();

    // ---- states ----
    /// A run is loaded and not closed.
    bool isRunning() const { return running_; }
    /// The player leaves the run where it is: its steps stop (their waits end without resuming), the battle
    /// is cleared and the state goes back to None; nothing is won, lost or rewarded and the results never
    /// open. Nothing happens without a run.
    void QuitRun();
    /// What the run's steps wait as; it goes with a quit, and with it every wait of the quitted run.
    engine::Object* RunOwner() override;
    BattleState GetState() const override { return fsm.HasState() ? fsm.CurrentState() : BattleState::None; }
    void OnChangeState(BattleState s);
    void StartReady() { OnChangeState(BattleState::Ready); }
    void StartPlay() { OnChangeState(BattleState::Play); }
    void OnSpecial() { OnChangeState(BattleState::Special); }
    void OnSelect() { OnChangeState(BattleState::Select); }
    void OnSelectDoor() override { OnChangeState(BattleState::SelectDoor); }
    void OnNextRound() { OnChangeState(BattleState::Leave); }
    void OnEnd() { OnChangeState(BattleState::End); }
    void CloseSpecial() { OnChangeState(BattleState::Leave); }

    // ---- the rooms ----
    // The reports below come from the battlefield and the map; once the player has left the run they are
    // late and change nothing.
    engine::Task<> StartBattle();
    /// The party has walked in (called by the battlefield).
    void ReadyComplete();
    /// The last enemy / own pawn died (called by the battlefield); only the first report of a room counts.
    void OnWin() override;
    void OnDefeat() override;
    /// A chest's opening has ended.
    void OnOpenChest() override;
    /// The party has walked out (called by the battlefield).
    void NextRound();
    engine::Task<> OnContinueBattleData();
    void OnContinueBattle();
    void DataInit();
    void LoadFirstStaticData();
    void StartRoom();
    void GetNextRoomData();
    void Close();
    void CloseUI();

    // ---- cards and enemy armies (the hand's and the lineup's) ----
    using StageTable = EnemyLineup::StageTable;
    static constexpr const auto& kDesignatedUnits = BattleHand::kDesignatedUnits;
    static constexpr const char* kAddBuffName = BattleHand::kAddBuffName;
    static constexpr const char* kTutorialUnit = BattleHand::kTutorialUnit;
    static constexpr const auto& kTutorialCards = BattleHand::kTutorialCards;

    void CardRefresh(int num) override { hand.CardRefresh(num); }
    std::shared_ptr<CardData> GenerateNewCard(Rarity rarity, const CardData* cardData) {
        return hand.GenerateNewCard(rarity, cardData);
    }
    void OnRefreshCard(std::shared_ptr<BattleCardArgs> cardData) { hand.OnRefreshCard(std::move(cardData)); }
    void AddCard(const std::string& cardName, const std::string& unitName, int num) {
        hand.AddCard(cardName, unitName, num);
    }
    void PrepareCardsForTutorial() { hand.PrepareCardsForTutorial(); }
    void CloseCard() { hand.CloseCard(); }
    /// Plays a card at `worldPos` on the distinct own pawns in its area (in the background); the card leaves
    /// the hand before this returns.
    void UseCard(std::shared_ptr<BattleCardArgs> battleCardData, engine::Vec3 worldPos,
                 std::vector<PawnUnit*> unitsInRange);
    Rarity DetermineCardRarity() { return BattleHand::DetermineCardRarity(); }
    void GenerateEnemyPawns(float basePower, BattleRoomType roomType) {
        lineup.GenerateEnemyPawns(basePower, roomType);
    }
    int CalculatePawnCount(float targetPower, const UserUnit& unitData, float& errorAccumulator) {
        return lineup.CalculatePawnCount(targetPower, unitData, errorAccumulator);
    }
    StageTable GetStageProbabilities(BattleRoomType roomType) { return lineup.GetStageProbabilities(roomType); }
    std::shared_ptr<BattlePawnData> CreatePawnData(const std::string& cardname,
                                                   std::shared_ptr<const UnitArgs> unitArgs,
                                                   const UserUnit& unitData) {
        return lineup.CreatePawnData(cardname, std::move(unitArgs), unitData);
    }
    static EnemyLineup::Weights LineupWeights(int pattern, int n) { return EnemyLineup::LineupWeights(pattern, n); }
    static std::vector<int> OfferedPatterns(int n) { return EnemyLineup::OfferedPatterns(n); }
    static float ExpectedStageWeight(const StageTable& table) { return EnemyLineup::ExpectedStageWeight(table); }

    // ---- doors (the door picker's) ----
    void DetermineDoors() { doors.DetermineDoors(); }
    BattleRoomType DetermineNextRoomType() { return doors.DetermineNextRoomType(); }
    /// The player's door choice; then the run leaves the room.
    void DetermineRoomType(DoorType selectedDoorType) override;
    void SpecialProcess() { doors.SpecialProcess(); }

    // ---- failures ----
    /// Ends the run with an error that is logged and announced; later failures of the same run are logged.
    /// When a screen shows the message, the results open only once the player has closed it.
    void FailRun(std::string_view reason);
    /// The results wait for the failure's message to be closed.
    bool resultsHeld() const { return resultsHeld_; }
    /// The reason the last run failed, empty when it did not.
    const std::string& failureReason() const { return failureReason_; }
    /// The run is waiting for the player (a card offer, the cards, the doors, a special room).
    bool awaitingPlayer() const { return awaitingPlayer_; }
    /// Game time since the run last moved on.
    float secondsWithoutProgress() const { return idleSeconds_; }
    /// Something moved the run on (a state, a spawn, a death): the stall clock starts again.
    void NoteProgress() override { idleSeconds_ = 0; }

    BattleSystem();
    ~BattleSystem() override;

protected:
    void Update() override;

private:
    void BuildStateMachine();
    engine::Task<> LoadingRoutine();
    engine::Task<> LoadData();
    engine::Task<> TutRoutine();
    engine::Task<> ReadyCompleteRoutine();
    engine::Task<> WinRoutine();
    engine::Task<> DefeatRoutine();
    engine::Task<> NextRoundRoutine();
    engine::Task<> OpenExitDoorsAndChest(bool isCardChest);
    engine::Task<> BuildRoom();
    /// Starts the task `make` makes, owned by this component (made inside the owner's scope, so its waits
    /// end only with the battle run, not with whoever called); an exception ends the run as a failure.
    template <class Make>
    void Run(Make make, const char* what) {
        engine::TaskOwnerScope scope(RunOwner());
        Guarded(make(), what).Forget();
    }
    engine::Task<> Guarded(engine::Task<> task, std::string what);
    void RaiseUI(const char* key, BattleUIArgs& args);
    void RaiseUI(const char* key) {
        BattleUIArgs args;
        RaiseUI(key, args);
    }

    void Ready_Enter();
    void Ready_Exit();
    void Play_Enter();
    void Play_Update();
    void Special_Enter();
    void Select_Enter();
    void Select_Exit();
    void SelectDoor_Enter();
    void SelectDoor_Exit();
    void Leave_Enter();
    void End_Enter();
    void OpenResults();
    /// The failure's message was closed: the held results open.
    void OnFailureMessageClosed();
    /// A dead pawn's coin (nothing once the run has ended).
    void DropCoin(engine::Vec3 position) override;

    std::string failureReason_;
    bool awaitingPlayer_ = false;
    float idleSeconds_ = 0;
    bool running_ = false;  // a run is loaded and not closed
    std::unique_ptr<engine::Object> runLife_;  // made on the first step of a run, dropped by a quit
    bool left_ = false;  // the player left the run; late reports of its steps are ignored until the next run
    /// The analytics hear one start and one finish per run: the start once the run is ready, the finish when
    /// the run ends (boss won, a room lost, or the run failed), never after a room won on the way.
    void ReportRunStarted();
    void ReportRunFinished(bool won);
    bool runReported_ = false;  // a start was reported and its finish is still due
    bool resultsHeld_ = false;
};
