/*
 * Drives a battle run from loading to its results. The state machine holds the phase, and the
 * steps that have to wait are coroutines handed to Run. A room goes from Ready to a fight, a chest
 * or a special room, then through the card and door choices to Leave, whose callback prepares the
 * next room and enters Ready again. A won boss fight, a defeat or FailRun leads to End.
 * BattleContext carries the room's data between steps, while failureReason_, left_ and isEnd stop
 * callbacks and routines that arrive after the run has moved on.
 */
#include "battle/run/battle_system.h"

#include <exception>
#include <stdexcept>

#include "battle/ai/battle_ai.h"
#include "battle/camera/camera_control.h"
#include "battle/coins/battle_scene_system.h"
#include "battle/context/battle_context.h"
#include "battle/field/battle_field_system.h"
#include "battle/grid/grid_system.h"
#include "battle/hooks/battle_hooks.h"
#include "battle/items/battle_item_system.h"
#include "battle/map/map_control.h"
#include "battle/map/map_data.h"
#include "battle/rooms/battle_room_system.h"
#include "battle/run/battle_input.h"
#include "battle/run/battle_debug_events.h"
#include "battle/run/battle_links.h"
#include "battle/units/pawn_unit.h"
#include "battle/units/skill_control.h"
#include "battle/weather/weather_manager.h"
#include "core/data/game_data.h"
#include "core/events/event_manager.h"
#include "core/flow/game.h"
#include "core/rules/battle_formula.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/owner_scope.h"
#include "engine/time/time.h"
#include "ui/shell/ui_main.h"

namespace {
BattleFieldSystem* Field() { return BattleFieldSystem::Instance(); }
MapControl* Map() { return MapControl::Instance(); }

// Gives the delay the type engine::Task<>, so that LoadingRoutine can hand it to WhenAll next to
// the load.
engine::Task<> WaitSeconds(float seconds) { co_await engine::Delay(seconds); }

bool IsFightRoom(BattleRoomType t) {
    return t == BattleRoomType::Monster || t == BattleRoomType::Boss || t == BattleRoomType::Elite;
}

// This reader and the two below give 0 when the save or the part they need is missing, so a run
// can be reported without one.
int SaveLevel() {
    return GameData::userData && GameData::userData->userProgress ? GameData::userData->userProgress->level : 0;
}
int SaveBattles() {
    return GameData::userData && GameData::userData->userProgress ? GameData::userData->userProgress->battle : 0;
}
int SaveRank() { return GameData::userData && GameData::userData->userTrophy ? GameData::userData->userTrophy->rank : 0; }
}  // namespace

// ---------------------------------------------------------------- start-up

BattleSystem::BattleSystem() { BattleRun::Fill(*this, *this); }
BattleSystem::~BattleSystem() = default;

engine::Task<> BattleSystem::Init() {
    engine::Time::SetFixedDeltaTime(kFixedStep);
    // The battle mode's first sub-page: the battle runs without it when the page manager cannot make it.
    engine::Ref<BattleSystem> self = this;
    if (UIMain* ui = UIMain::Instance()) {
        try {
            co_await ui->CreateModeSubPage(Game::kSceneName, UIMain::kBattleMode);
        } catch (const engine::OperationCanceled&) {
            // Passed on, so that a canceled Init stops here instead of logging a missing sub-page
            // and carrying on.
            throw;
        } catch (const std::exception& ex) {
            engine::Log::Error("the battle mode's sub-page could not be made: {}", ex.what());
        }
        // This object may have been destroyed during the wait. The Ref tells, and it has to be
        // asked before any member is touched again.
        if (!self) throw engine::OperationCanceled();
    } else {
        engine::Log::Warning("no page manager: the battle runs without its mode's sub-page");
    }
    BuildStateMachine();
    fsm.ChangeState(BattleState::None);
    aiControl = std::make_unique<BattleAI>();
    battleRoomSystem = &gameObject().AddComponent<BattleRoomSystem>();
    battleItemSystem = &gameObject().AddComponent<BattleItemSystem>();
    skillControl = &gameObject().AddComponent<SkillControl>();
    battleSceneSystem = &gameObject().AddComponent<BattleSceneSystem>();
    // The two Init calls come after all four components are added and their pointers stored, so
    // code they reach through this system finds its siblings in place.
    skillControl->Init();
    battleSceneSystem->Init();
    timeStop = false;
    co_return;
}

// None gets no handlers, so entering it runs nothing. Play is the one state with work of its own
// in each fsm.Update.
void BattleSystem::BuildStateMachine() {
    fsm.On(BattleState::Ready).Enter([this] { Ready_Enter(); }).Exit([this] { Ready_Exit(); });
    fsm.On(BattleState::Play).Enter([this] { Play_Enter(); }).Update([this] { Play_Update(); });
    fsm.On(BattleState::Special).Enter([this] { Special_Enter(); });
    fsm.On(BattleState::Select).Enter([this] { Select_Enter(); }).Exit([this] { Select_Exit(); });
    fsm.On(BattleState::SelectDoor).Enter([this] { SelectDoor_Enter(); }).Exit([this] { SelectDoor_Exit(); });
    fsm.On(BattleState::Leave).Enter([this] { Leave_Enter(); });
    fsm.On(BattleState::End).Enter([this] { End_Enter(); });
}

void BattleSystem::OnChangeState(BattleState s) {
    // Asking for the current state again does not rerun its Enter handler. The HasState test lets
    // the very first change through even when GetState already reports that value.
    if (s == GetState() && fsm.HasState()) return;
    engine::Log::Info("battle state {}", BattleStateName(s));
    // Cleared before the change, because Enter handlers such as Select_Enter set it again;
    // clearing it afterwards would let the stall watch in Update fail a run that is waiting for
    // the player.
    awaitingPlayer_ = false;
    NoteProgress();
    fsm.ChangeState(s);
}

// ---------------------------------------------------------------- running the steps

engine::Task<> BattleSystem::Guarded(engine::Task<> task, std::string what) {
    // Turns an exception from a step into a failed run, with the step's name in front: "preparing
    // the next room" and "the scene has no room map" give "preparing the next room failed: the
    // scene has no room map". Cancellation passes through, since a step that was ended on purpose
    // is no failure.
    try {
        co_await task;
    } catch (const engine::OperationCanceled&) {
        throw;
    } catch (const std::exception& ex) {
        FailRun(fmt::format("{} failed: {}", what, ex.what()));
    }
}

void BattleSystem::RaiseUI(const char* key, BattleUIArgs& args) {
    try {
        // An exception from a handler is logged and goes no further, so a broken panel does not
        // end the step that raised the event. Handlers get a pointer to the caller's args, often a
        // local, and must copy what they need later.
        EventManager::TriggerEvent(key, &args);
    } catch (const std::exception& ex) {
        engine::Log::Error("a handler of {} failed: {}", key, ex.what());
    }
}

// Ends the run as lost, with the first reason given; later reasons are only logged. The reason is
// stored before the event goes out, so a handler that fails the run again is caught by the test at
// the top. The function returns normally, so a caller has to stop by itself or check
// failureReason_ after a wait.
void BattleSystem::FailRun(std::string_view reason) {
    if (!failureReason_.empty()) {
        engine::Log::Error("battle run: {} (after the run had already failed)", reason);
        return;
    }
    failureReason_ = std::string(reason);
    engine::Log::Error("battle run failed: {}", reason);
    BattleFailedArgs args;
    args.message = failureReason_;
    // Looks the system up when the message is closed instead of capturing this, because the
    // message can outlive the battle.
    args.callbackClose = [] {
        if (BattleSystem* battle = BattleSystem::Instance()) battle->OnFailureMessageClosed();
    };
    try {
        EventManager::TriggerEvent(BattleUIEvents::EVENT_BATTLE_FAILED_UI, &args);
    } catch (const std::exception& ex) {
        engine::Log::Error("announcing the battle failure failed: {}", ex.what());
    }
    // The player reads why before the defeat page (results already open stay as they are).
    resultsHeld_ = args.shown && GetState() != BattleState::End;
    BattleContext::isWin = false;
    BattleContext::isEnd = true;
    // By now resultsHeld_ must be set, since End_Enter reads it to decide whether to open the
    // results at once. With isEnd already true, a win or defeat reported late is ignored.
    if (GetState() != BattleState::End) OnEnd();
    ReportRunFinished(false);
}

void BattleSystem::Update() {
    fsm.Update();
    BattleState s = GetState();
    // Time counts only while the run should move on by itself. Waiting for the player and a
    // stopped time reset the count, and so does state None, which covers the first load. Later
    // rooms are prepared in Leave, so that work is watched.
    if (!running_ || s == BattleState::End || s == BattleState::None || awaitingPlayer_ || timeStop) {
        idleSeconds_ = 0;
        return;
    }
    idleSeconds_ += engine::Time::deltaTime();
    if (idleSeconds_ >= kStallSeconds) {
        idleSeconds_ = 0;
        // The field's description of who holds up the exit is logged first, before FailRun takes
        // the run out of Leave.
        if (s == BattleState::Leave)
            if (BattleFieldSystem* field = Field()) engine::Log::Warning("leaving stalled: {}", field->DescribeStragglers());
        FailRun(fmt::format("stalled: no progress for {:.0f} s in state {} of room {}", kStallSeconds,
                            BattleStateName(s), BattleContext::battleRoom));
    }
}

// ---------------------------------------------------------------- loading a run

void BattleSystem::OnLoadingBattle() { Run([this] { return LoadingRoutine(); }, "loading the battle"); }

// Loads the first room behind the loading screen and shows it for at least kMinLoadSeconds. The
// load and the minimum wait are awaited together, so a short load is padded and a long one gets
// nothing added.
engine::Task<> BattleSystem::LoadingRoutine() {
    double start = engine::Time::realtimeSinceStartup();
    // These flags still hold the outcome of the previous run. A reason left over would make
    // FailRun treat this run as failed already, and left_ would make ReadyComplete, OnWin and
    // OnDefeat return at once.
    failureReason_.clear();
    resultsHeld_ = false;
    running_ = true;
    left_ = false;
    RaiseUI(BattleUIEvents::EVENT_BATTLE_INIT_UI);
    engine::Task<> load = LoadData();
    engine::Task<> minimum = WaitSeconds(kMinLoadSeconds);
    co_await engine::WhenAll(std::move(load), std::move(minimum));
    double elapsed = engine::Time::realtimeSinceStartup() - start;
    // Makes up what is still missing in real time once both tasks are done.
    if (elapsed < kMinLoadSeconds) co_await engine::Delay(static_cast<float>(kMinLoadSeconds - elapsed));
    RaiseUI(BattleUIEvents::EVENT_BATTLE_START_INIT_UI);
    BattleUIArgs started;
    started.battleType = BattleContext::RoomType();
    RaiseUI(BattleUIEvents::EVENT_BATTLE_START_UI, started);
    co_await StartBattle();
    // StartBattle can fail the run without throwing, for instance on an empty enemy army. Going on
    // would pull the run out of End and back into Ready.
    if (!failureReason_.empty()) co_return;
    if (Game* game = Game::Instance(); game && game->isDebugMode) RaiseUI(BattleDebugEvents::EVENT_BATTLE_LOADED_DEBUG);
    StartReady();
    ReportRunStarted();
}

// The order matters. The context is reset before anything is stored in it, DataInit stores the
// level and the select list that LoadFirstStaticData reads, and that call sets the room type which
// BuildRoom passes to the map.
engine::Task<> BattleSystem::LoadData() {
    BattleContext::BattleReset();
    // The run's weather, among Sunny and the weathers the award track has unlocked.
    if (WeatherManager* weather = WeatherManager::Instance()) BattleContext::weatherType = weather->RollRunWeather();
    if (battleItemSystem) battleItemSystem->Reset();
    DataInit();
    if (battleItemSystem) battleItemSystem->LoadData();
    LoadFirstStaticData();
    co_await BuildRoom();
    if (BattleFieldSystem* field = Field()) co_await field->BattleStart();
}

// Weather and grid start only when the map has finished refreshing. Either may be absent and is
// then skipped, but without a map the step throws.
engine::Task<> BattleSystem::BuildRoom() {
    const auto& level = BattleContext::LevelData();
    MapControl* map = Map();
    if (!map) throw std::runtime_error("the scene has no room map");
    // Named first: g++ 12 mishandles temporaries built inside a co_await expression.
    std::string mapName = level ? level->mapName : std::string();
    BattleRoomType roomType = BattleContext::RoomType();
    BattleSpecialType specialType = BattleContext::SpecialType();
    co_await map->RefreshMap(std::move(mapName), roomType, specialType);
    if (WeatherManager* weather = WeatherManager::Instance()) weather->StartBattle();
    if (GridSystem* grids = GridSystem::Instance()) grids->NuoGrid(BattleConfig::MyBasePos, BattleConfig::EnemyBasePos);
}

void BattleSystem::DataInit() {
    std::shared_ptr<LevelData> level = BattleLinks::SelectedLevel();
    if (!level) throw std::runtime_error("no level is selected");
    if (!GameData::userData || !GameData::userData->userUnit) throw std::runtime_error("no save is loaded");
    auto& units = *GameData::userData->userUnit;
    // A save without these containers gets empty ones, stored in the save itself.
    // LoadFirstStaticData dereferences the select list without a null test and relies on this.
    if (!units.unitDict) units.unitDict = std::make_shared<UserUnitDict>();
    if (!units.selectList) units.selectList = std::make_shared<std::vector<std::string>>();
    auto enemyNames = std::make_shared<std::vector<std::string>>(level->unitNames);
    auto enemyDict = std::make_shared<UserUnitDict>();
    for (size_t i = 0; i < enemyNames->size(); ++i) {
        auto u = std::make_shared<UserUnit>((*enemyNames)[i], 0);
        // The level list may be shorter than the name list: three names with two levels leave the
        // third at level 1. The dictionary has one entry per name, so for a name listed twice the
        // later level counts.
        u->level = i < level->unitLevels.size() ? level->unitLevels[i] : 1;
        (*enemyDict)[(*enemyNames)[i]] = u;
    }
    BattleContext::UpdateBattleData(BattleDataUpdateType::BaseData,
                                    BattleBaseData(units.unitDict, enemyDict, units.selectList, enemyNames,
                                                   level->levelID, level));
    std::shared_ptr<TalentBuff> talents = BattleLinks::GetTalentBuff();
    if (!talents) engine::Log::Info("no talent bonuses for this run");
    // The context is given an object in either case; without talents it is a default-built
    // TalentBuff.
    BattleContext::LoadTalentData(talents ? std::move(talents) : std::make_shared<TalentBuff>());
}

// Gives the first room its fixed type, a campfire entered by the top door. In later rooms it does
// nothing, as their type comes from the door choice.
void BattleSystem::StartRoom() {
    if (BattleContext::battleRoom != 1) return;
    BattleContext::UpdateBattleData(BattleDataUpdateType::RoomType,
                                    BattleRoomData(BattleRoomType::Campfire, DoorType::Top));
}

// Sets up room 1 and builds the player's army from the selected units. A name without a unit row,
// or one the player does not own, is logged and skipped, so the army can end up smaller than the
// selection or empty.
void BattleSystem::LoadFirstStaticData() {
    StartRoom();
    DetermineDoors();
    auto army = std::make_shared<PawnArmy>();
    const auto& dict = BattleContext::MyDataDict();
    for (const std::string& name : *BattleContext::MySelectList()) {
        auto rowIt = GameData::AllUnit().find(name);
        if (rowIt == GameData::AllUnit().end() || !rowIt->second) {
            engine::Log::Error("the selected unit '{}' has no unit row; it stays at home", name);
            continue;
        }
        const auto& row = rowIt->second;
        std::shared_ptr<UserUnit> owned;
        if (dict)
            if (auto it = dict->find(name); it != dict->end()) owned = it->second;
        if (!owned) {
            // A stale or edited save: only owned units go into battle.
            engine::Log::Error("the selected unit '{}' is not owned; it stays at home", name);
            continue;
        }
        // A unit enters as baseNum separate pawns: a row with 3 adds three entries. They share the
        // row, but each has its own BuffList object, so adding a buff to one pawn's list leaves
        // the others' lists alone. Stage and level are raised to at least 1, so a saved 0 counts
        // as 1.
        for (int i = 0; i < row->baseNum; ++i) {
            auto pawn = std::make_shared<BattlePawnData>();
            pawn->unitArgs = row;
            pawn->unitName = name;
            pawn->stage = std::max(owned->stage, 1);
            pawn->lv = std::max(owned->level, 1);
            pawn->buffList = std::make_shared<BuffList>(row->GetBuffList());
            army->push_back(pawn);
        }
    }
    BattleContext::UpdateBattleData(BattleDataUpdateType::MyArray, MyArrayData(army));
}

// ---------------------------------------------------------------- the tutorial battle

void BattleSystem::OnTutBattle() { Run([this] { return TutRoutine(); }, "loading the tutorial battle"); }

// The tutorial's counterpart of LoadingRoutine. It has no minimum loading time, rolls no weather
// and does not go through StartBattle, so it prepares the cards and starts the campfire music
// itself.
engine::Task<> BattleSystem::TutRoutine() {
    failureReason_.clear();
    resultsHeld_ = false;
    running_ = true;
    left_ = false;
    BattleHooks::TutTrigger(TutType::Tut1);
    RaiseUI(BattleUIEvents::EVENT_BATTLE_INIT_UI);
    BattleContext::BattleReset();
    // Must stand before LoadFirstStaticData, whose door draw compares the room number with this
    // maximum, and after the reset of the context.
    BattleContext::BattleRoomMax = 8;
    if (battleItemSystem) battleItemSystem->Reset();
    DataInit();
    if (battleItemSystem) battleItemSystem->LoadData();
    LoadFirstStaticData();
    // Replaces the exits that LoadFirstStaticData has just drawn by a single door to a monster
    // room, so it has to come after that call.
    BattleContext::UpdateBattleData(
        BattleDataUpdateType::DoorState,
        DoorStateData(DoorType::Bottom, false, DoorChoice(DoorType::Top, BattleRoomType::Monster),
                      DoorChoice(DoorType::None, BattleRoomType::None)));
    co_await BuildRoom();
    RaiseUI(BattleUIEvents::EVENT_BATTLE_START_INIT_UI);
    BattleUIArgs started;
    started.battleType = BattleContext::RoomType();
    RaiseUI(BattleUIEvents::EVENT_BATTLE_START_UI, started);
    PrepareCardsForTutorial();
    BattleHooks::PlayMusic(BattleHooks::kCampfireMusic);
    StartReady();
    ReportRunStarted();
}

// ---------------------------------------------------------------- a room

engine::Task<> BattleSystem::StartBattle() {
    BattleRoomType type = BattleContext::RoomType();
    switch (type) {
        case BattleRoomType::Campfire:
            CardRefresh(2);
            BattleHooks::PlayMusic(BattleHooks::kCampfireMusic);
            break;
        case BattleRoomType::Monster:
        case BattleRoomType::Boss:
        case BattleRoomType::Elite: {
            // The enemies have to be set up before the emptiness test below, which otherwise would
            // find no army and fail the run.
            if (BattleFieldSystem* field = Field()) co_await field->EnemyStartBattle();
            // A fight room without enemies could never be won: the run ends on it instead of waiting.
            // (The boss arrives on its own, a frame later.)
            bool boss = type == BattleRoomType::Boss && BattleContext::LevelData() &&
                        !BattleContext::LevelData()->bossName.empty();
            if (!boss && (!Field() || Field()->EnemyUnits.empty())) {
                FailRun(fmt::format("the enemy army of room {} ({}) is empty", BattleContext::battleRoom,
                                    EnumName(type)));
                co_return;
            }
            BattleHooks::PlayMusic(BattleHooks::kBattleMusic);
            break;
        }
        case BattleRoomType::Special:
            if (battleRoomSystem) co_await battleRoomSystem->SpecialStartBattle();
            break;
        case BattleRoomType::None:
        case BattleRoomType::Random: break;
    }
}

void BattleSystem::ReadyComplete() {
    // The battlefield's walk-in may still end after the player has left the run.
    if (left_) return;
    Run([this] { return ReadyCompleteRoutine(); }, "the end of the walk-in");
}

// Opens the exits, waits for their animation and then opens the chest. The map's data is read
// after the wait, so it is the current one. A missing map and missing data both end in the throw:
// with no chest to open, nothing would carry the room on.
engine::Task<> BattleSystem::OpenExitDoorsAndChest(bool isCardChest) {
    if (MapControl* map = Map()) {
        co_await map->DoorsAnimationAsync(false, true);
        if (MapData* data = map->map.get()) {
            data->OpenChest(isCardChest);
            co_return;
        }
    }
    throw std::runtime_error("the room has no chest to open");
}

engine::Task<> BattleSystem::ReadyCompleteRoutine() {
    // The walk-in can end after the run has failed. Going on would start a fight or open a chest
    // on top of the End state.
    if (!failureReason_.empty()) co_return;
    switch (BattleContext::RoomType()) {
        case BattleRoomType::None: OnNextRound(); break;
        case BattleRoomType::Campfire: co_await OpenExitDoorsAndChest(true); break;
        case BattleRoomType::Monster:
        case BattleRoomType::Boss:
        case BattleRoomType::Elite:
            if (BattleFieldSystem* field = Field()) field->AllEnemySurprise();
            co_await engine::DelayMs(1000);
            StartPlay();
            break;
        case BattleRoomType::Special: OnSpecial(); break;
        case BattleRoomType::Random: break;
    }
}

// Sets isEnd at once, before the routine waits, so the first outcome of a fight stands and a
// second win or defeat call returns. Ready_Enter lowers the flag for the next room.
void BattleSystem::OnWin() {
    if (BattleContext::isEnd || left_) return;
    BattleContext::isWin = true;
    BattleContext::isEnd = true;
    Run([this] { return WinRoutine(); }, "the end of a won fight");
}

engine::Task<> BattleSystem::WinRoutine() {
    switch (BattleContext::RoomType()) {
        case BattleRoomType::Monster:
            // The cards are drawn before the chest opens, because OnOpenChest offers whatever
            // cardList holds. Two cards are the base: a cardCount of 1 makes it three.
            CardRefresh((BattleContext::battleItemBuff ? BattleContext::battleItemBuff->cardCount : 0) + 2);
            co_await OpenExitDoorsAndChest(true);
            break;
        case BattleRoomType::Elite: co_await OpenExitDoorsAndChest(false); break;
        case BattleRoomType::Boss:
            co_await engine::DelayMs(1000);
            OnEnd();
            ReportRunFinished(true);
            break;
        default: break;
    }
}

void BattleSystem::OnDefeat() {
    if (BattleContext::isEnd || left_) return;
    BattleContext::isWin = false;
    BattleContext::isEnd = true;
    Run([this] { return DefeatRoutine(); }, "the end of a lost fight");
}

engine::Task<> BattleSystem::DefeatRoutine() {
    co_await engine::DelayMs(1000);
    OnEnd();
    ReportRunFinished(false);
}

void BattleSystem::ReportRunStarted() {
    // A run that started anew without its finish (a restart mid-run) just starts again: the hub restarts
    // its stopwatch.
    runReported_ = true;
    BattleHooks::ReportGameStarted(SaveLevel(), BattleContext::battleRoom, SaveRank(), SaveBattles());
}

void BattleSystem::ReportRunFinished(bool won) {
    // Allows one finish for each reported start. A failure after a reported win adds no second
    // finish, and a run that fails while loading reports none.
    if (!runReported_) return;
    runReported_ = false;
    BattleHooks::ReportGameFinished(won, BattleContext::battleRoom, SaveLevel(), BattleContext::battleRoom, SaveRank(),
                                    SaveLevel());
}

void BattleSystem::OnOpenChest() {
    if (left_) return;
    BattleRoomType type = BattleContext::RoomType();
    BattleSpecialType special = BattleContext::SpecialType();
    bool cardOffer = type == BattleRoomType::Campfire || type == BattleRoomType::Monster ||
                     (type == BattleRoomType::Special && special == BattleSpecialType::CardChest);
    if (cardOffer) {
        BattleUIArgs args;
        args.cardList = cardList;
        args.chestPos = transform().position();
        // Set before the event, because a handler may answer at once and change the state, which
        // clears the flag. Set afterwards, it would switch the stall watch off in the new state.
        awaitingPlayer_ = true;
        RaiseUI(BattleUIEvents::EVENT_BATTLE_CARDADD_UI, args);
        if (type == BattleRoomType::Campfire) BattleHooks::TutTrigger(TutType::SelectCard);
        return;
    }
    if (type == BattleRoomType::Elite || (type == BattleRoomType::Special && special == BattleSpecialType::RelicChest)) {
        engine::Vec3 at{};
        if (MapControl* map = Map())
            if (MapData* data = map->map.get())
                if (engine::Transform* chest = data->itemChest.get()) at = chest->position();
        // The item is added straight away and the run goes on to the doors, with no offer to
        // answer. If the map, its data or the chest is missing, the position keeps its default
        // value.
        if (battleItemSystem) battleItemSystem->AddRandomItem(at);
        OnSelectDoor();
    }
}

void BattleSystem::NextRound() {
    if (left_) return;
    Run([this] { return NextRoundRoutine(); }, "preparing the next room");
}

engine::Task<> BattleSystem::NextRoundRoutine() {
    CameraControl::Ensure().ExitRoomCamera();
    RaiseUI(BattleUIEvents::EVENT_BATTLE_NEXTROUNG_UI);
    co_await engine::DelayMs(200);
    co_await OnContinueBattleData();
    if (!failureReason_.empty()) co_return;
    CameraControl::Ensure().EnterRoomCamera();
    OnContinueBattle();
}

// SpecialProcess comes first because the later steps act on the room type: one still at Random
// would get no enemies from GetNextRoomData and no start from StartBattle.
engine::Task<> BattleSystem::OnContinueBattleData() {
    SpecialProcess();
    GetNextRoomData();
    co_await BuildRoom();
    co_await StartBattle();
}

void BattleSystem::GetNextRoomData() {
    // Room 1 is set up by LoadFirstStaticData. Leave_Enter has raised the number before this runs,
    // so the first regular call sees 2.
    if (BattleContext::battleRoom == 1) {
        engine::Log::Error("the next room's data was asked for in room 1");
        return;
    }
    // Drawn with the number of the room being entered, so these are the exits the player will see
    // after clearing it.
    DetermineDoors();
    float power = BattleFormula::GetEnmeyPower(BattleContext::battleRoom, BattleContext::specialRoomCount);
    if (IsFightRoom(BattleContext::RoomType())) GenerateEnemyPawns(power, BattleContext::RoomType());
}

void BattleSystem::OnContinueBattle() {
    RaiseUI(BattleUIEvents::EVENT_BATTLE_START_INIT_UI);
    BattleUIArgs started;
    started.battleType = BattleContext::RoomType();
    RaiseUI(BattleUIEvents::EVENT_BATTLE_START_UI, started);
    StartReady();
}

void BattleSystem::Close() {
    if (battleSceneSystem) battleSceneSystem->Clear();
    if (BattleFieldSystem* field = Field()) field->OnClear();
    if (MapControl* map = Map()) map->Clear();
    if (GridSystem* grids = GridSystem::Instance()) grids->ResetAllGrids();
    if (WeatherManager* weather = WeatherManager::Instance()) weather->CloseWeather();
    BattleHooks::StopMusic();
    // With running_ down, Update stops watching for stalls and a later QuitRun returns at once.
    running_ = false;
}

engine::Object* BattleSystem::RunOwner() {
    // Created on demand: after QuitRun has dropped the owner, the next run's steps get a fresh
    // one.
    if (!runLife_) runLife_ = std::make_unique<engine::Object>();
    return runLife_.get();
}

void BattleSystem::QuitRun() {
    if (!running_) return;
    engine::Log::Info("battle run left by the player in room {}", BattleContext::battleRoom);
    // The steps under way wait as the run's owner: dropping it ends them where they are.
    runLife_.reset();
    left_ = true;
    awaitingPlayer_ = false;
    resultsHeld_ = false;
    // Neither a win nor a defeat: the hub hears of no finish, and a next run's start begins its clock anew.
    runReported_ = false;
    CloseCard();
    // Done before Close, so the Exit handler of the state being left runs while the room still
    // stands; leaving Select this way switches the drag input off too.
    fsm.ChangeState(BattleState::None);
    Close();
}

void BattleSystem::CloseUI() { RaiseUI(BattleUIEvents::EVENT_BATTLE_GOHOME_UI); }

// ---------------------------------------------------------------- states

void BattleSystem::Ready_Enter() {
    CameraControl::Ensure().BattleCamera();
    if (GridSystem* grids = GridSystem::Instance()) grids->ShowGrid();
    BattleContext::SetTime(static_cast<int>(currentTime));
    // Still true from the previous room's win; left so, OnWin and OnDefeat would ignore this
    // room's fight.
    BattleContext::isEnd = false;
    RaiseUI(BattleUIEvents::EVENT_BATTLE_READY_UI);
    // The callback captures nothing and looks the system up when the walk-in ends, as the system
    // may be gone by then. Leave_Enter does the same for the walk-out.
    if (BattleFieldSystem* field = Field())
        field->StartBattleAsync([] {
            if (BattleSystem* battle = BattleSystem::Instance()) battle->ReadyComplete();
        });
    else
        FailRun("the scene has no battlefield");
}

void BattleSystem::Ready_Exit() {
    currentTime = 0;
    if (GridSystem* grids = GridSystem::Instance()) grids->HideAllGrids();
}

void BattleSystem::Play_Enter() {
    BattleFieldSystem* field = Field();
    if (!field) {
        FailRun("the scene has no battlefield");
        return;
    }
    // A side without pawns can never lose its last one: the fight would wait forever.
    if (field->LivingCount(false) == 0) {
        FailRun(fmt::format("no own pawn reached room {}", BattleContext::battleRoom));
        return;
    }
    // The argument of LivingCount picks the side: false counts the player's pawns, true the
    // enemy's.
    if (field->LivingCount(true) == 0) {
        FailRun(fmt::format("no enemy stands in room {}", BattleContext::battleRoom));
        return;
    }
    if (WeatherManager* weather = WeatherManager::Instance()) weather->OnBattle();
    field->StartBattle();
}

void BattleSystem::Play_Update() {
    if (WeatherManager* weather = WeatherManager::Instance()) weather->UpdataBattle();
}

void BattleSystem::Special_Enter() {
    if (GridSystem* grids = GridSystem::Instance()) grids->ShowGrid();
    // A spring, sacrifice, thief or merchant waits on the player's answer to its panel, however long they
    // think; the chest rooms go on by themselves to their offer (which waits in its turn).
    switch (BattleContext::SpecialType()) {
        case BattleSpecialType::Spring:
        case BattleSpecialType::Sacrifice:
        case BattleSpecialType::Thief:
        // Without a room system no panel is raised and no answer can come, so the flag stays down
        // and the stall watch can end the run.
        case BattleSpecialType::Merchant: awaitingPlayer_ = battleRoomSystem != nullptr; break;
        case BattleSpecialType::CardChest:
        case BattleSpecialType::RelicChest: break;
    }
    if (battleRoomSystem) battleRoomSystem->InRoom();
}

void BattleSystem::Select_Enter() {
    // A hand that no drop can play would hold the card phase for ever: with no own pawn left, the cards that
    // need pawns go, and an empty hand goes on to the doors.
    BattleFieldSystem* field = Field();
    if (!field || field->LivingCount(false) == 0) {
        hand.DropCardsThatNeedPawns();
        if (!cardList || cardList->empty()) {
            engine::Log::Warning("no card of the hand can be played in room {}: on to the doors",
                                 BattleContext::battleRoom);
            OnSelectDoor();
            // Returns before the drag input is enabled and awaitingPlayer_ is set, since both
            // belong to a card phase that has just been skipped.
            return;
        }
    }
    CameraControl::Ensure().SelectCamera();
    if (BattleInput* input = BattleInput::Current())
        input->OnEnableControl();
    else
        engine::Log::Warning("no drag input: the cards of this phase cannot be played");
    if (GridSystem* grids = GridSystem::Instance()) grids->ShowGrid();
    BattleUIArgs args;
    args.cardList = cardList;
    awaitingPlayer_ = true;
    RaiseUI(BattleUIEvents::EVENT_BATTLE_SELECTBUFF_UI, args);
    BattleHooks::TutTrigger(TutType::Tut2);
}

// Runs on every way out of Select, and the input may be gone by then.
void BattleSystem::Select_Exit() {
    if (BattleInput* input = BattleInput::Current()) input->OnDisableControl();
}

void BattleSystem::SelectDoor_Enter() {
    CameraControl::Ensure().BattleCamera();
    engine::Log::Info("door choice: {} / {}", EnumName(BattleContext::DoorChoice1().roomType),
                      EnumName(BattleContext::DoorChoice2().roomType));
    BattleUIArgs args;
    args.isShowNextRound = true;
    awaitingPlayer_ = true;
    RaiseUI(BattleUIEvents::EVENT_BATTLE_NEXT_REFRESH_UI, args);
    BattleHooks::TutTrigger(TutType::SelectLevel);
}

void BattleSystem::SelectDoor_Exit() {
    // Sends the event of SelectDoor_Enter again with the flag down, so its handlers learn that the
    // choice is over however the state was left.
    BattleUIArgs args;
    args.isShowNextRound = false;
    RaiseUI(BattleUIEvents::EVENT_BATTLE_NEXT_REFRESH_UI, args);
}

void BattleSystem::Leave_Enter() {
    if (battleSceneSystem) battleSceneSystem->CollectAllCoin();
    CameraControl::Ensure().BattleCamera();
    // Raised before the pawns walk out, so that everything NextRound prepares uses the new number.
    // With a maximum of 8, entering room 7 draws the boss door and leaving it makes room 8 the
    // boss room.
    BattleContext::SetBattleRoom(BattleContext::battleRoom + 1);
    if (BattleFieldSystem* field = Field())
        field->OnLevel([] {
            if (BattleSystem* battle = BattleSystem::Instance()) battle->NextRound();
        });
    else
        FailRun("the scene has no battlefield");
}

void BattleSystem::End_Enter() {
    engine::Log::Info("battle run ended: {} in room {}", BattleContext::isWin ? "won" : "lost",
                      BattleContext::battleRoom);
    if (battleSceneSystem) battleSceneSystem->CollectAllCoin();
    // Set by FailRun while its message is on screen; OnFailureMessageClosed then opens the results
    // in place of this call.
    if (resultsHeld_) {
        engine::Log::Info("the results wait until the failure's message is closed");
        return;
    }
    OpenResults();
}

void BattleSystem::OpenResults() {
    if (!BattleLinks::OpenResults()) engine::Log::Warning("no end of battle is installed; the results do not open");
}

void BattleSystem::OnFailureMessageClosed() {
    // The flag is lowered on the first close, so a second one opens nothing. If the message is
    // closed before End is reached, End_Enter finds the flag down and opens the results itself.
    if (!resultsHeld_) return;
    resultsHeld_ = false;
    if (GetState() == BattleState::End) OpenResults();
}

void BattleSystem::DropCoin(engine::Vec3 position) {
    if (battleSceneSystem) battleSceneSystem->DropCoin(position);
}

// ---------------------------------------------------------------- cards and doors

void BattleSystem::UseCard(std::shared_ptr<BattleCardArgs> card, engine::Vec3 worldPos,
                           std::vector<PawnUnit*> unitsInRange) {
    // The raw pointers become Refs before the step starts, because a pawn can be destroyed while
    // the card's routine waits, and a Ref can be tested for that.
    std::vector<engine::Ref<PawnUnit>> pawns(unitsInRange.begin(), unitsInRange.end());
    Run([this, card = std::move(card), worldPos, pawns = std::move(pawns)]() mutable {
        return hand.UseCardRoutine(std::move(card), worldPos, std::move(pawns));
    }, "playing a card");
}

void BattleSystem::DetermineRoomType(DoorType selectedDoorType) {
    doors.DetermineRoomType(selectedDoorType);
    // Comes after the choice is stored: preparing the next room starts from the room type in
    // BattleContext.
    OnNextRound();
}
