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
#include <utility>
#include <vector>

#include "battle/context/battle_state.h"
#include "battle/context/battle_types.h"
#include "battle/context/battle_ui_events.h"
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
    /// The stage odds of a room: (stage, probability) in the order 1, 2, 3, 4 (the boss room: stage 4 only).
    using StageTable = std::vector<std::pair<int, float>>;
    /// Pawns of the designated big units come in smaller numbers from add-pawn cards.
    static constexpr const char* kDesignatedUnits[] = {"rock_golem", "demon_brute", "stone_giant"};
    /// The buff (and skill) an add-buff card gives the pawns in its area.
    static constexpr const char* kAddBuffName = "buff_battle_cry";
    static constexpr const char* kTutorialUnit = "footman";
    static constexpr const char* kTutorialCards[] = {"card_add_pawn_common", "card_copy_common",
                                                     "card_rank_up_common"};

    /// Replaces the hand with `num` new cards (fewer when the card table runs out of rows).
    void CardRefresh(int num);
    /// Draws one card of `rarity` (stepping down when none is left); when re-rolling, `cardData` is the old
    /// card and the new one differs from it. Null when no row is left.
    std::shared_ptr<CardData> GenerateNewCard(Rarity rarity, const CardData* cardData);
    /// Re-rolls one card of the hand in place; spends one re-roll. A card without re-rolls left is not
    /// re-rolled, and a draw that gives nothing (or an add-pawn card with no unit) keeps the old card.
    void OnRefreshCard(std::shared_ptr<BattleCardArgs> cardData);
    /// Appends a copy of the named card (for an add-pawn card, of `unitName`) with `num` re-rolls.
    void AddCard(const std::string& cardName, const std::string& unitName, int num);
    /// The tutorial's fixed hand of three cards.
    void PrepareCardsForTutorial();
    /// Empties the hand and announces it (EVENT_BATTLE_CARD_REFRESH).
    void CloseCard();
    /// Plays a card at `worldPos` on the distinct own pawns in its area (in the background).
    void UseCard(std::shared_ptr<BattleCardArgs> battleCardData, engine::Vec3 worldPos,
                 std::vector<PawnUnit*> unitsInRange);
    /// The rarity of an offered card: Common below 0.34, Rare below 0.67, else Epic.
    Rarity DetermineCardRarity();
    /// Builds and stores the room's enemy army.
    void GenerateEnemyPawns(float basePower, BattleRoomType roomType);
    /// Pawns of one kind for a share of the power; `errorAccumulator` takes the rounding remainder.
    int CalculatePawnCount(float targetPower, const UserUnit& unitData, float& errorAccumulator);
    /// The stage odds of the current room for a room of `roomType`.
    StageTable GetStageProbabilities(BattleRoomType roomType);
    /// One enemy pawn of a kind, its stage drawn from the current room's odds.
    std::shared_ptr<BattlePawnData> CreatePawnData(const std::string& cardname,
                                                   std::shared_ptr<const UnitArgs> unitArgs,
                                                   const UserUnit& unitData);
    /// The kinds (indexes into the enemy kinds) and weights of lineup pattern `pattern` over `n` kinds,
    /// drawing its random kinds from the engine's random source.
    static std::vector<std::pair<int, float>> LineupWeights(int pattern, int n);
    /// The lineup patterns offered with `n` enemy kinds.
    static std::vector<int> OfferedPatterns(int n);
    /// The expected stage weight of a stage table (1 + 0.8 (s - 1) per stage).
    static float ExpectedStageWeight(const StageTable& table);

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
    engine::Task<> UseCardRoutine(std::shared_ptr<BattleCardArgs> card, engine::Vec3 worldPos,
                                  std::vector<engine::Ref<PawnUnit>> unitsInRange);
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
