/*
 * Implements the shared battle store and its change notifications. The setters store a value first
 * and then call the subscribers, while the resets and UpdateBattleData mostly write the fields
 * directly. BattleReset prepares a run and empties the enemy selection, so the run's BaseData
 * record has to be stored after it, before an enemy lineup is built. ResetToStart goes further and
 * also drops the subscribers, the level and the unit maps.
 */
#include "battle/context/battle_context.h"

#include "engine/time/frame_loop.h"

namespace {
// A fresh engine (tests) starts with a fresh battle state.
[[maybe_unused]] const bool kResetHooked = [] {
    engine::FrameLoop::AddResetHook([] { BattleContext::ResetToStart(); });
    return true;
}();

template <class T>
const T* As(const std::any& data) {
    // The pointer form of any_cast returns null on a type mismatch instead of throwing, which is
    // what lets UpdateBattleData test each record with a plain if.
    return std::any_cast<T>(&data);  // exact type only, as a boxed record must be
}
}  // namespace

// ---------------------------------------------------------------- notifications

int IntNotification::Subscribe(Callback callback) {
    // Appending in place could reallocate the vector while Invoke walks it, so a copy is changed
    // and swapped in. Ids start at 1 and go on counting after Clear, so an old id does not match a
    // later callback.
    auto next = list_ ? std::make_shared<List>(*list_) : std::make_shared<List>();
    next->emplace_back(++nextId_, std::move(callback));
    list_ = std::move(next);
    return nextId_;
}

bool IntNotification::Unsubscribe(int id) {
    if (!list_) return false;
    auto next = std::make_shared<List>(*list_);
    for (auto it = next->begin(); it != next->end(); ++it)
        if (it->first == id) {
            next->erase(it);
            list_ = std::move(next);
            return true;
        }
    return false;
}

void IntNotification::Clear() { list_.reset(); }

void IntNotification::Invoke(int value) const {
    // A callback removed during the delivery is therefore still called this once, and one added
    // meanwhile first hears the next value.
    std::shared_ptr<const List> running = list_;  // later changes do not touch this delivery
    if (!running) return;
    for (const auto& [id, callback] : *running)
        if (callback) callback(value);
}

// ---------------------------------------------------------------- setters

void BattleContext::SetBattleCoin(int value) {
    if (battleCoin == value) return;
    // Stored before notifying, so a callback that reads the store sees the new value, and one that
    // sets the same value again stops at the check above.
    battleCoin = value;
    OnBattleCoinChanged.Invoke(value);
}

void BattleContext::SetBattleRoom(int value) {
    if (battleRoom == value) return;
    battleRoom = value;
    OnBattleRoomChanged.Invoke(value);
}

void BattleContext::SetTime(int value) {
    // There is no equality check, so a callback that always calls this setter again would recurse
    // without end.
    time = value;
    OnTimeChanged.Invoke(value);
}

void BattleContext::SetMyPawnCount(int value) {
    myPawnCount = value;
    OnMyPawnCountChanged.Invoke(value);
}

void BattleContext::SetEnemyPawnCount(int value) {
    enemyPawnCount = value;
    OnEnemyPawnCountChanged.Invoke(value);
}

void BattleContext::SetSelectTime(int value) {
    selectTime = value;
    OnSelectTimeChanged.Invoke(value);
}

// ---------------------------------------------------------------- operations

void BattleContext::BattleReset() {
    // The counts are written directly, so displays fed by the notifications hear nothing of this
    // reset.
    myPawnCount = 0;
    enemyPawnCount = 0;
    isTutBattle = false;
    killEnemyDict = std::make_shared<KillTally>();
    time = 0;
    isWin = false;
    isEnd = false;
    chestLevel = 0;
    // Subscribers run here in the middle of the reset, while the coins, the relic summary and the
    // armies still hold the last run's values; they should rely on the room number only.
    SetBattleRoom(1);
    isMyBaseWudi = isEnemyBaseWudi = false;
    // The relic summary is reset in place so that pointers held elsewhere stay current. The
    // talents get a new object instead, so LoadTalentData must be called after this reset or its
    // data is lost.
    if (battleItemBuff)
        battleItemBuff->Reset();
    else
        battleItemBuff = std::make_shared<BattleItemBuff>();
    talentBuff = std::make_shared<TalentBuff>();
    battleSlotMachine = 0;
    roundCoin = 0;
    battleCoin = 0;
    weatherType = WeatherType::Sunny;
    specialRoomCount = 0;
    hasShopAppeared = false;
    BattleRoomMax = 12;
    // A run starts its special rooms afresh, so the no-repeat rule and the relic conditions never see the
    // last run's room.
    specialType_ = BattleSpecialType::Merchant;
    specialCurrent_ = 0;
    ClearBattleData();
}

void BattleContext::ClearBattleData() {
    // New lists replace the old ones rather than being cleared, so code still holding a former
    // army or selection keeps its contents.
    enemyArray_ = std::make_shared<PawnArmy>();
    deadUnits = std::make_shared<PawnArmy>();
    enemySelectList_ = std::make_shared<std::vector<std::string>>();
}

void BattleContext::UpdateBattleData(BattleDataUpdateType updateType, const std::any& data) {
    switch (updateType) {
        case BattleDataUpdateType::AIDifficulty:
            if (auto* d = As<AIDifficulty>(data)) aiDifficulty_ = *d;
            break;
        case BattleDataUpdateType::RoomType:
            if (auto* d = As<BattleRoomData>(data)) {
                roomType_ = d->roomType;
                closeDoorType_ = d->doorChoice1;
            }
            break;
        case BattleDataUpdateType::DoorState:
            if (auto* d = As<DoorStateData>(data)) {
                doorChoice1_ = d->DoorChoice1;
                openDoorType_ = d->OpenDoor;
                isDoubleDoor = d->isDoubleDoor;
                doorChoice2_ = d->DoorChoice2;
            }
            break;
        case BattleDataUpdateType::BaseData:
            // The shared pointers themselves are stored, so the sender and the store then work on
            // the same maps and lists. The whole group is overwritten, and a null pointer in the
            // record replaces the stored one too.
            if (auto* d = As<BattleBaseData>(data)) {
                myDataDict_ = d->myDataDict;
                enemyDataDict_ = d->enemyDataDict;
                mySelectList_ = d->mySelectList;
                enemySelectList_ = d->enemySelectList;
                levelData_ = d->levelData;
                levelID_ = d->levelID;
            }
            break;
        case BattleDataUpdateType::MyArray:
            if (auto* d = As<MyArrayData>(data)) myArray_ = d->myArray;
            break;
        case BattleDataUpdateType::EnemyArray:
            if (auto* d = As<EnemyArrayData>(data)) enemyArray_ = d->enemyArray;
            break;
        case BattleDataUpdateType::SpecialType:
            if (auto* d = As<BattleSpecialData>(data)) {
                specialType_ = d->specialType;
                specialCurrent_ = d->specialCurrent;
            }
            break;
    }
}

// These values repeat the member initializers in the class and must be kept in step with them; a
// new member not added here would carry its value across an engine reset.
void BattleContext::ResetToStart() {
    isInfinitePower = false;
    isSandBox = false;
    BattleRoomMax = 12;
    // Unlike BattleReset, this replaces the relic object, so pointers taken earlier no longer
    // follow the store.
    battleItemBuff = std::make_shared<BattleItemBuff>();
    talentBuff = std::make_shared<TalentBuff>();
    roundCoin = 0;
    battleCoin = 0;
    battleRoom = 1;
    time = 0;
    isWin = isEnd = false;
    myPawnCount = enemyPawnCount = 0;
    selectTime = 30;
    // The values above were written without notifying, and the subscribers are now dropped without
    // a last call, so they must subscribe again after an engine reset.
    for (IntNotification* n : {&OnBattleCoinChanged, &OnBattleRoomChanged, &OnTimeChanged, &OnMyPawnCountChanged,
                               &OnEnemyPawnCountChanged, &OnSelectTimeChanged})
        n->Clear();
    killEnemyDict = std::make_shared<KillTally>();
    chestLevel = 0;
    weatherType = WeatherType::Sunny;
    specialRoomCount = 0;
    isDoubleDoor = false;
    deadUnits = std::make_shared<PawnArmy>();
    isTutBattle = false;
    SandBoxDifficulty = AIDifficulty::Easy;
    battleSlotMachine = 0;
    hasShopAppeared = false;
    enemyPower = 0;
    isMyBaseWudi = isEnemyBaseWudi = false;
    levelID_ = 0;
    levelData_.reset();
    myDataDict_ = std::make_shared<UserUnitDict>();
    enemyDataDict_ = std::make_shared<UserUnitDict>();
    aiDifficulty_ = AIDifficulty::Easy;
    myArray_ = std::make_shared<PawnArmy>();
    enemyArray_ = std::make_shared<PawnArmy>();
    mySelectList_ = std::make_shared<std::vector<std::string>>();
    enemySelectList_ = std::make_shared<std::vector<std::string>>();
    roomType_ = BattleRoomType::None;
    openDoorType_ = DoorType::Bottom;
    closeDoorType_ = DoorType::Top;
    doorChoice1_ = {DoorType::Bottom, BattleRoomType::None};
    doorChoice2_ = {DoorType::Top, BattleRoomType::None};
    specialType_ = BattleSpecialType::Merchant;
    specialCurrent_ = 0;
}
