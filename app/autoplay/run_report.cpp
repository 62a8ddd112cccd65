/*
 * Turns battle events and the battle system's state changes into text lines: one for a finished
 * room, two for a finished run and one for a failure. The event handlers open a room and gather
 * its notes, while Update polls the state, since the fight's start, its result and the end of the
 * room are read from there. FinishRoom and OnRunEnd then format what was gathered. Lines go out
 * through Emit, which also keeps them in memory.
 */
#include "app/autoplay/run_report.h"

#include <fmt/format.h>

#include "battle/context/battle_context.h"
#include "battle/context/battle_ui_events.h"
#include "battle/field/battle_field_system.h"
#include "battle/items/battle_item_system.h"
#include "battle/run/battle_system.h"
#include "core/data/game_data.h"
#include "core/events/event_manager.h"
#include "core/save/player_action.h"
#include "core/save/user_save_data.h"
#include "core/save/user_trophy_data.h"

namespace autoplay {

namespace {
int RelicsHeld() {
    BattleSystem* battle = BattleSystem::Instance();
    return battle && battle->battleItemSystem ? static_cast<int>(battle->battleItemSystem->itemList.size()) : 0;
}

void Append(std::string& note, const std::string& more) {
    if (!note.empty()) note += ", ";
    note += more;
}

// Sums the counts over all keys; 0 while there is no dictionary.
int TotalKills() {
    int n = 0;
    if (BattleContext::killEnemyDict)
        for (const auto& [key, count] : *BattleContext::killEnemyDict) n += count;
    return n;
}
}  // namespace

void RunReport::Awake() {
    EventManager::StartListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_START_UI, this, &RunReport::OnStartRoom);
    EventManager::StartListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_CARDADD_UI, this, &RunReport::OnCardAdd);
    EventManager::StartListening<BattleSpecialRoomArgs>(BattleUIEvents::EVENT_BATTLE_ROOM_ITEM_ADD, this,
                                                        &RunReport::OnItemAdd);
    EventManager::StartListening<BattleFailedArgs>(BattleUIEvents::EVENT_BATTLE_FAILED_UI, this, &RunReport::OnFailed);
    EventManager::StartListening<PlayerActionArgs>(ActionEvents::EVENT_ON_ACTION, this, &RunReport::OnAction);
    // The starting rank is read once here; without a save or trophy data startRank_ keeps its
    // initial value.
    if (const UserSaveData* save = GameData::userData.get(); save && save->userTrophy)
        startRank_ = save->userTrophy->rank;
}

void RunReport::OnAction(PlayerActionArgs* args) {
    if (args && args->action == ActionType::ChestOpened) ++chests_;
}

// Mirrors Awake call for call: the handlers are bound to this object, so a listener added there
// must be removed here too.
void RunReport::OnDestroy() {
    EventManager::StopListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_START_UI, this, &RunReport::OnStartRoom);
    EventManager::StopListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_CARDADD_UI, this, &RunReport::OnCardAdd);
    EventManager::StopListening<BattleSpecialRoomArgs>(BattleUIEvents::EVENT_BATTLE_ROOM_ITEM_ADD, this,
                                                       &RunReport::OnItemAdd);
    EventManager::StopListening<BattleFailedArgs>(BattleUIEvents::EVENT_BATTLE_FAILED_UI, this, &RunReport::OnFailed);
    EventManager::StopListening<PlayerActionArgs>(ActionEvents::EVENT_ON_ACTION, this, &RunReport::OnAction);
}

// The flush after each line keeps the output current if the process dies mid-run. Printing comes
// before the move, which leaves `line` unusable.
void RunReport::Emit(std::string line) {
    if (out) {
        fmt::print(out, "{}\n", line);
        std::fflush(out);
    }
    lines_.push_back(std::move(line));
}

void RunReport::Note(const std::string& note) { Append(roomNote_, note); }

// Resets what is kept per room. `args` may be null, as when Update opens a room itself; the type
// then comes from BattleContext.
void RunReport::OnStartRoom(BattleUIArgs* args) {
    runOpen_ = true;
    room_ = BattleContext::battleRoom;
    BattleRoomType type = args ? args->battleType : BattleContext::RoomType();
    roomType_ = std::string(EnumName(type));
    if (type == BattleRoomType::Special) roomType_ += "/" + std::string(EnumName(BattleContext::SpecialType()));
    roomNote_.clear();
    // Provisional counts: entering Play replaces both with the living units, so a room without a
    // fight reports enemy=0.
    roomOwn_ = BattleContext::MyArray() ? static_cast<int>(BattleContext::MyArray()->size()) : 0;
    roomEnemy_ = 0;
    // Baseline for the room's own kills: with 12 here and 15 in FinishRoom, the room's line says
    // kills=3.
    killsBefore_ = TotalKills();
    roomOpen_ = true;
    roomFought_ = roomDecided_ = roomWon_ = false;
}

void RunReport::OnCardAdd(BattleUIArgs* args) {
    if (BattleContext::RoomType() == BattleRoomType::Special)
        Note(fmt::format("cards {}", args && args->cardList ? args->cardList->size() : 0));
}

void RunReport::OnItemAdd(BattleSpecialRoomArgs* args) {
    if (args && args->item) Note("got " + args->item->itemName);
}

// Only records the failure; the room and run stay open until Update sees their states.
void RunReport::OnFailed(BattleFailedArgs* args) {
    failure_ = args && !args->message.empty() ? args->message : std::string("unknown");
    Emit("run failed: " + failure_);
}

void RunReport::FinishRoom(const char* outcome) {
    roomOpen_ = false;
    Emit(fmt::format("room {} {} own={} enemy={} {}{} relics={} coins={} kills={}", room_, roomType_, roomOwn_,
                     roomEnemy_, outcome, roomNote_.empty() ? std::string() : " [" + roomNote_ + "]", RelicsHeld(),
                     BattleContext::battleCoin, TotalKills() - killsBefore_));
}

void RunReport::OnRunEnd() {
    runOpen_ = false;
    // A room already closed on Leave is not written again. "-" marks a room where no fight began.
    if (roomOpen_) FinishRoom(roomFought_ ? (roomDecided_ && roomWon_ ? "win" : "defeat") : "-");
    std::string relics;
    if (BattleSystem* battle = BattleSystem::Instance(); battle && battle->battleItemSystem)
        for (const auto& item : battle->battleItemSystem->itemList)
            if (item) Append(relics, item->itemName);
    bool win = BattleContext::isWin;
    (win ? won_ : lost_)++;
    Emit(fmt::format("relics {}: {}", RelicsHeld(), relics.empty() ? std::string("none") : relics));
    Emit(fmt::format("run {}: {} in room {} of {}, coins {}, kills {}", won_ + lost_, win ? "win" : "defeat",
                     BattleContext::battleRoom, BattleContext::BattleRoomMax, BattleContext::battleCoin, TotalKills()));
}

void RunReport::Update() {
    BattleSystem* battle = BattleSystem::Instance();
    if (!battle) return;
    BattleState s = battle->GetState();
    // A run that began before the record was there (a first start goes straight into its battle).
    if (!runOpen_ && !roomOpen_ && s != BattleState::None && s != BattleState::End && lastState_ == BattleState::None)
        OnStartRoom(nullptr);
    if (s != lastState_) {
        if (s == BattleState::Play) {
            if (BattleFieldSystem* field = BattleFieldSystem::Instance()) {
                roomOwn_ = field->LivingCount(false);
                roomEnemy_ = field->LivingCount(true);
            }
            roomFought_ = true;
            ++fights_;
        }
        if (s == BattleState::Leave && roomOpen_) FinishRoom(roomFought_ ? (roomWon_ ? "win" : "defeat") : "-");
        if (s == BattleState::End && runOpen_) {
            // The check at the bottom of Update has not run yet this frame, so a fight ending
            // together with the run takes its result here, before OnRunEnd prints it.
            if (roomFought_ && !roomDecided_) roomDecided_ = true, roomWon_ = BattleContext::isWin;
            OnRunEnd();
        }
        lastState_ = s;
    }
    // Latches the result the first time isEnd is seen after Play; later changes to isWin no longer
    // affect this room. OnStartRoom clears the latch.
    if (roomFought_ && !roomDecided_ && BattleContext::isEnd) {
        roomDecided_ = true;
        roomWon_ = BattleContext::isWin;
    }
}

}  // namespace autoplay
