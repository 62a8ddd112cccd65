// The controller of one battle run: a state machine over BattleState from the first room to the end, the hand
// of cards and three companions on its object (special rooms, relic items, coin drops).
//   BattleSystem::Instance()->OnLoadingBattle();   // Battle entered: loads the run (at least 2 s) and
//                                                   // walks the party into room 1
//   ...the battle screens answer: OnSelect(), OnSelectDoor(), DetermineRoomType(door), UseCard(...)
// A room: Ready (the party walks in) -> Play (fight rooms) or Special -> chest, cards (Select) and doors
// (SelectDoor) -> Leave (the party walks out) -> Ready of the next room; the boss room or a lost fight ends
// in End. Every step that can fail (a missing template, an empty army, a lost completion) ends the run with
// an error that is logged and announced (EVENT_BATTLE_FAILED_UI); a run that makes no progress for 60 s of
// game time while it is not waiting for the player is reported as stalled the same way.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "battle/context/battle_types.h"
#include "battle/run/battle_state.h"
#include "battle/run/battle_ui_events.h"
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

class BattleSystem : public Singleton<BattleSystem> {
public:
    /// The shortest loading of a run (game time, checked against real time too).
    static constexpr float kMinLoadSeconds = 2.0f;
    /// A run that makes no progress this long (game time) while it is not waiting for the player has stalled.
    static constexpr float kStallSeconds = 60.0f;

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
    /// The hand.
    std::shared_ptr<CardHand> cardList = std::make_shared<CardHand>();

    // ---- start-up and loading ----
    /// Start-up set-up; awaited by the start-up.
    engine::Task<> Init();
    /// Loads and starts a normal run (in the background).
    void OnLoadingBattle();
    /// Loads and starts the tutorial battle (in the background).
    void OnTutBattle();

    // ---- states ----
    BattleState GetState() const { return fsm.HasState() ? fsm.CurrentState() : BattleState::None; }
    void OnChangeState(BattleState s);
    void StartReady() { OnChangeState(BattleState::Ready); }
    void StartPlay() { OnChangeState(BattleState::Play); }
    void OnSpecial() { OnChangeState(BattleState::Special); }
    void OnSelect() { OnChangeState(BattleState::Select); }
    void OnSelectDoor() { OnChangeState(BattleState::SelectDoor); }
    void OnNextRound() { OnChangeState(BattleState::Leave); }
    void OnEnd() { OnChangeState(BattleState::End); }
    void CloseSpecial() { OnChangeState(BattleState::Leave); }

    // ---- the rooms ----
    engine::Task<> StartBattle();
    /// The party has walked in (called by the battlefield).
    void ReadyComplete();
    /// The last enemy / own pawn died (called by the battlefield); only the first report of a room counts.
    void OnWin();
    void OnDefeat();
    /// A chest's opening has ended.
    void OnOpenChest();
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

    // ---- cards and enemy armies ----
    /// Replaces the hand with `num` new cards.
    void CardRefresh(int num);
    /// Re-rolls one card of the hand in place.
    void OnRefreshCard(std::shared_ptr<BattleCardArgs> card);
    void AddCard(const std::string& cardName, const std::string& unitName, int num);
    void PrepareCardsForTutorial();
    void CloseCard();
    /// Plays a card at `worldPos` on the distinct own pawns in its area (in the background).
    void UseCard(std::shared_ptr<BattleCardArgs> battleCardData, engine::Vec3 worldPos,
                 std::vector<PawnUnit*> unitsInRange);
    /// Builds and stores the room's enemy army.
    void GenerateEnemyPawns(float basePower, BattleRoomType roomType);

    // ---- doors ----
    /// Draws the exits of the room being prepared.
    void DetermineDoors();
    BattleRoomType DetermineNextRoomType();
    /// The player's door choice.
    void DetermineRoomType(DoorType selectedDoorType);
    /// Resolves a Random room.
    void SpecialProcess();

    // ---- failures ----
    /// Ends the run with an error that is logged and announced; later failures of the same run are logged.
    void FailRun(std::string_view reason);
    /// The reason the last run failed, empty when it did not.
    const std::string& failureReason() const { return failureReason_; }
    /// The run is waiting for the player (a card offer, the cards, the doors, a special room).
    bool awaitingPlayer() const { return awaitingPlayer_; }
    /// Game time since the run last moved on.
    float secondsWithoutProgress() const { return idleSeconds_; }
    /// Something moved the run on (a state, a spawn, a death): the stall clock starts again.
    void NoteProgress() { idleSeconds_ = 0; }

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
        engine::TaskOwnerScope scope(this);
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

    std::string failureReason_;
    bool awaitingPlayer_ = false;
    float idleSeconds_ = 0;
    bool running_ = false;  // a run is loaded and not closed
};
