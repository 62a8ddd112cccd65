#include "app/autoplay/battle_driver.h"

#include <fmt/format.h>

#include <algorithm>

#include "battle/context/battle_context.h"
#include "battle/field/battle_field_system.h"
#include "battle/items/battle_item_system.h"
#include "battle/run/battle_system.h"
#include "battle/run/battle_ui_events.h"
#include "battle/units/pawn_unit.h"
#include "core/events/event_manager.h"
#include "core/flow/game.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/time/time.h"
#include "lobby/end/end_events.h"
#include "lobby/end/end_system.h"
#include "lobby/end/ui_end.h"
#include "lobby/levels/level_system.h"

namespace {
constexpr int kFailedExitCode = 2;
/// Frames after a tap on the claim button before it is pressed again.
constexpr int kClaimRetryFrames = 30;

BattleSystem* Battle() { return BattleSystem::Instance(); }
}  // namespace

BattleDriver& BattleDriver::Install(const Options& options) {
    engine::GameObject& go = engine::GameObject::Create("BattleDriver");
    engine::DontDestroyOnLoad(go);
    // The options go in before Awake subscribes: the component is added to a fresh object.
    auto& driver = go.AddComponent<BattleDriver>();
    driver.options_ = options;
    driver.rng_ = engine::SeededRandom(options.seed);
    return driver;
}

void BattleDriver::Awake() {
    EventManager::StartListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_START_UI, this, &BattleDriver::OnStartRoom);
    EventManager::StartListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_CARDADD_UI, this, &BattleDriver::OnCardAdd);
    EventManager::StartListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_SELECTBUFF_UI, this,
                                               &BattleDriver::OnSelectBuff);
    EventManager::StartListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_NEXT_REFRESH_UI, this,
                                               &BattleDriver::OnNextRefresh);
    EventManager::StartListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_GOHOME_UI, this, &BattleDriver::OnGoHome);
    EventManager::StartListening<BattleSpecialRoomArgs>(BattleUIEvents::EVENT_BATTLE_ROOM_SPECIAL_UI, this,
                                                        &BattleDriver::OnSpecialRoom);
    EventManager::StartListening<BattleSpecialRoomArgs>(BattleUIEvents::EVENT_BATTLE_ROOM_ITEM_ADD, this,
                                                        &BattleDriver::OnItemAdd);
    EventManager::StartListening<BattleFailedArgs>(BattleUIEvents::EVENT_BATTLE_FAILED_UI, this,
                                                   &BattleDriver::OnFailed);
    EventManager::StartListening<EndArgs>(EndEvents::EVENT_END_REFRESH_UI, this, &BattleDriver::OnResults);
}

void BattleDriver::OnDestroy() {
    EventManager::StopListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_START_UI, this, &BattleDriver::OnStartRoom);
    EventManager::StopListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_CARDADD_UI, this, &BattleDriver::OnCardAdd);
    EventManager::StopListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_SELECTBUFF_UI, this,
                                              &BattleDriver::OnSelectBuff);
    EventManager::StopListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_NEXT_REFRESH_UI, this,
                                              &BattleDriver::OnNextRefresh);
    EventManager::StopListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_GOHOME_UI, this, &BattleDriver::OnGoHome);
    EventManager::StopListening<BattleSpecialRoomArgs>(BattleUIEvents::EVENT_BATTLE_ROOM_SPECIAL_UI, this,
                                                       &BattleDriver::OnSpecialRoom);
    EventManager::StopListening<BattleSpecialRoomArgs>(BattleUIEvents::EVENT_BATTLE_ROOM_ITEM_ADD, this,
                                                       &BattleDriver::OnItemAdd);
    EventManager::StopListening<BattleFailedArgs>(BattleUIEvents::EVENT_BATTLE_FAILED_UI, this,
                                                  &BattleDriver::OnFailed);
    EventManager::StopListening<EndArgs>(EndEvents::EVENT_END_REFRESH_UI, this, &BattleDriver::OnResults);
}

void BattleDriver::Emit(std::string line) {
    if (options_.out) {
        fmt::print(options_.out, "{}\n", line);
        std::fflush(options_.out);
    }
    lines_.push_back(std::move(line));
    sinceLine_ = 0;
}

namespace {
int RelicsHeld() {
    BattleSystem* battle = Battle();
    return battle && battle->battleItemSystem ? static_cast<int>(battle->battleItemSystem->itemList.size()) : 0;
}

void Append(std::string& note, const std::string& more) {
    if (!note.empty()) note += ", ";
    note += more;
}
}  // namespace

int BattleDriver::TotalKills() const {
    int n = 0;
    if (BattleContext::killEnemyDict)
        for (const auto& [key, count] : *BattleContext::killEnemyDict) n += count;
    return n;
}

// ---------------------------------------------------------------- what the battle asks

void BattleDriver::OnStartRoom(BattleUIArgs* args) {
    room_ = BattleContext::battleRoom;
    BattleRoomType type = args ? args->battleType : BattleContext::RoomType();
    roomType_ = std::string(EnumName(type));
    if (type == BattleRoomType::Special) roomType_ += "/" + std::string(EnumName(BattleContext::SpecialType()));
    roomNote_.clear();
    roomOwn_ = BattleContext::MyArray() ? static_cast<int>(BattleContext::MyArray()->size()) : 0;
    roomEnemy_ = 0;
    killsBefore_ = TotalKills();
    roomOpen_ = true;
    roomFought_ = roomDecided_ = roomWon_ = false;
}

void BattleDriver::OnCardAdd(BattleUIArgs* args) {
    if (BattleContext::RoomType() == BattleRoomType::Special)
        Append(roomNote_, fmt::format("cards {}", args && args->cardList ? args->cardList->size() : 0));
    pending_ = Pending::Select;
    waitFrames_ = options_.framesPerAction;
}

void BattleDriver::OnSelectBuff(BattleUIArgs*) {
    pending_ = Pending::PlayCards;
    waitFrames_ = options_.framesPerAction;
}

void BattleDriver::OnNextRefresh(BattleUIArgs* args) {
    if (!args || !args->isShowNextRound) return;
    pending_ = Pending::Door;
    waitFrames_ = options_.framesPerAction;
}

void BattleDriver::OnSpecialRoom(BattleSpecialRoomArgs* args) {
    specialAction_ = nullptr;
    if (args && !args->listAction.empty()) {
        specialAction_ = args->isAllow ? args->listAction.front() : args->listAction.back();
        // The panel's first button names the price (the thief's panel has no texts).
        std::string offer = args->buttonInList.empty() ? std::string("take") : args->buttonInList.front();
        std::string item = args->item ? args->item->itemName : std::string("no relic");
        Append(roomNote_, fmt::format("{} \"{}\" {}", args->isAllow ? "chose" : "left", offer, item));
    }
    pending_ = Pending::Special;
    waitFrames_ = options_.framesPerAction;
}

void BattleDriver::OnItemAdd(BattleSpecialRoomArgs* args) {
    if (args && args->item) Append(roomNote_, "got " + args->item->itemName);
}

void BattleDriver::OnFailed(BattleFailedArgs* args) {
    failure_ = args ? args->message : std::string("unknown");
    exitCode_ = kFailedExitCode;
    Emit("run failed: " + failure_);
}

void BattleDriver::OnResults(EndArgs* args) {
    if (roomOpen_) FinishRoom(roomFought_ ? (roomDecided_ && roomWon_ ? "win" : "defeat") : "-");
    std::string relics;
    if (BattleSystem* battle = Battle(); battle && battle->battleItemSystem)
        for (const auto& item : battle->battleItemSystem->itemList)
            if (item) Append(relics, item->itemName);
    Emit(fmt::format("relics {}: {}", RelicsHeld(), relics.empty() ? std::string("none") : relics));
    Emit(fmt::format("run {}: {} in room {} of {}, coins {}, kills {}", runsPlayed_ + 1,
                     args && args->isWin ? "win" : "defeat", BattleContext::battleRoom, BattleContext::BattleRoomMax,
                     BattleContext::battleCoin, TotalKills()));
    pending_ = Pending::Results;
    waitFrames_ = options_.framesPerAction;
}

void BattleDriver::OnGoHome(BattleUIArgs*) {
    inRun_ = false;
    pending_ = Pending::None;
    ++runsPlayed_;
    if (runsPlayed_ < options_.runs) {
        started_ = false;
        return;
    }
    done_ = true;
    if (options_.quitWhenDone) engine::Application::Quit(exitCode_);
}

// ---------------------------------------------------------------- each frame

void BattleDriver::PressClaim() {
    EndSystem* end = EndSystem::Instance();
    if (!end || !end->HasUnclaimedResults()) return;
    UIEnd* page = engine::World::Get().FindObjectOfType<UIEnd>();
    engine::Transform* button = page ? page->transform().Find(UIEnd::kClaimButtonPath) : nullptr;
    engine::RectTransform* rect = engine::RectTransform::Of(button);
    if (!rect || !button->gameObject().activeInHierarchy()) {
        // No page to press (a scene without the page manager): claim the way its button would.
        end->OnClaim();
        return;
    }
    // A tap in the middle of the button, through the input path a player's finger takes; pressed again
    // a moment later should it not have landed.
    engine::Vec3 corners[4];
    rect->GetWorldCorners(corners);
    engine::Vec3 centre = (corners[0] + corners[2]) * 0.5f;
    engine::Input::InjectClick({centre.x, centre.y});
    pending_ = Pending::Results;
    waitFrames_ = kClaimRetryFrames;
}

void BattleDriver::FinishRoom(const char* outcome) {
    roomOpen_ = false;
    Emit(fmt::format("room {} {} own={} enemy={} {}{} relics={} coins={} kills={}", room_, roomType_, roomOwn_,
                     roomEnemy_, outcome, roomNote_.empty() ? std::string() : " [" + roomNote_ + "]", RelicsHeld(),
                     BattleContext::battleCoin, TotalKills() - killsBefore_));
}

void BattleDriver::ObserveRoom() {
    BattleSystem* battle = Battle();
    if (!battle) return;
    BattleState s = battle->GetState();
    if (s != lastState_) {
        if (s == BattleState::Play) {
            if (BattleFieldSystem* field = BattleFieldSystem::Instance()) {
                roomOwn_ = field->LivingCount(false);
                roomEnemy_ = field->LivingCount(true);
            }
            roomFought_ = true;
        }
        if (s == BattleState::Leave && roomOpen_) FinishRoom(roomFought_ ? (roomWon_ ? "win" : "defeat") : "-");
        lastState_ = s;
    }
    if (roomFought_ && !roomDecided_ && BattleContext::isEnd) {
        roomDecided_ = true;
        roomWon_ = BattleContext::isWin;
    }
}

void BattleDriver::PlayNextCard() {
    BattleSystem* battle = Battle();
    if (!battle) return;
    if (battle->cardList->empty()) {
        pending_ = Pending::None;
        battle->OnSelectDoor();
        return;
    }
    std::shared_ptr<BattleCardArgs> card = battle->cardList->front();
    // Now and then a card is re-rolled first, as a player unhappy with it would.
    if (card->cardRefreshCount > 0 && rng_.Next(4) == 0) {
        battle->OnRefreshCard(card);
        waitFrames_ = options_.framesPerAction;
        return;
    }
    std::vector<PawnUnit*> own;
    if (BattleFieldSystem* field = BattleFieldSystem::Instance())
        for (auto& p : field->MyUnits)
            if (PawnUnit* pawn = p.get(); pawn && pawn->IsLiving()) own.push_back(pawn);
    engine::Vec3 at{0, -3, 0};
    if (!own.empty()) at = own[static_cast<size_t>(rng_.Next(static_cast<int>(own.size())))]->transform().position();
    float radius = (card->cardData ? card->cardData->effectRadius : 0) +
                   (BattleContext::battleItemBuff ? BattleContext::battleItemBuff->cardRange : 0) / 100.0f;
    std::vector<PawnUnit*> inRange;
    for (PawnUnit* pawn : own)
        if ((pawn->transform().position() - at).sqrMagnitude() <= radius * radius) inRange.push_back(pawn);
    battle->UseCard(card, at, std::move(inRange));
    waitFrames_ = options_.framesPerAction;
}

void BattleDriver::Update() {
    if (done_) return;
    if (inRun_) {
        sinceLine_ += engine::Time::deltaTime();
        if (sinceLine_ > options_.stallSeconds) {
            failure_ = fmt::format("stalled: nothing happened for {:.0f} s", options_.stallSeconds);
            exitCode_ = kFailedExitCode;
            Emit("run failed: " + failure_);
            done_ = true;
            if (options_.quitWhenDone) engine::Application::Quit(exitCode_);
            return;
        }
    }
    if (!started_) {
        Game* game = Game::Instance();
        LevelSystem* levels = LevelSystem::Instance();
        if (game && levels && game->CurrentState() == GameStates::Home) {
            started_ = inRun_ = true;
            sinceLine_ = 0;
            levels->RefreshLevelData(LevelType::Chapter, options_.levelID);
            levels->OnPlayLevel(LevelType::Chapter, options_.levelID);
        }
        return;
    }
    ObserveRoom();
    if (pending_ == Pending::None) return;
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    BattleSystem* battle = Battle();
    if (!battle) return;
    Pending what = pending_;
    pending_ = Pending::None;
    switch (what) {
        case Pending::Select: battle->OnSelect(); break;
        case Pending::PlayCards:
            pending_ = Pending::PlayCards;
            PlayNextCard();
            break;
        case Pending::Door: {
            DoorChoice door = BattleContext::DoorChoice1();
            if (BattleContext::isDoubleDoor && rng_.Next(2) == 1) door = BattleContext::DoorChoice2();
            battle->DetermineRoomType(door.doorType);
            break;
        }
        case Pending::Special:
            if (auto action = std::move(specialAction_)) action();
            break;
        case Pending::Results: PressClaim(); break;
        case Pending::None: break;
    }
}
