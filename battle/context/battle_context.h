// The one process-wide store of the battle run in progress: room, coins, armies, doors, the special room, the
// run's talent and relic bonuses, the kill and death tallies and whether the current fight is decided.
// Every member is static. The battle run resets it at the start of each run (BattleReset) and feeds it
// through UpdateBattleData; the other battle code reads and writes the members directly.
//   BattleContext::BattleReset();
//   BattleContext::UpdateBattleData(BattleDataUpdateType::RoomType, BattleRoomData(BattleRoomType::Monster, DoorType::Top));
//   int id = BattleContext::OnBattleCoinChanged.Subscribe([](int coins) { ... });
//   BattleContext::SetBattleCoin(12);    // notifies only when the value changes
// Six integer values are published through notifications; direct writes of the members notify nobody.
// Main thread only. An engine reset puts every member back to its start value.
#pragma once

#include <tsl/ordered_map.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/context/battle_item_buff.h"
#include "battle/context/battle_pawn_data.h"
#include "battle/context/battle_types.h"
#include "core/data/level_data.h"
#include "core/save/user_save_data.h"

/// A list of callbacks taking the new value, called in subscription order. Subscribing and unsubscribing
/// replace the whole list, so a notification that is running keeps the list it started with.
class IntNotification {
public:
    using Callback = std::function<void(int)>;
    /// Adds a callback (the same one twice is called twice); returns an id for Unsubscribe.
    int Subscribe(Callback callback);
    /// Removes the callback with that id; false when there is none.
    bool Unsubscribe(int id);
    void Clear();
    bool empty() const { return !list_ || list_->empty(); }
    void Invoke(int value) const;

private:
    using List = std::vector<std::pair<int, Callback>>;
    std::shared_ptr<const List> list_;
    int nextId_ = 0;
};

// ---- the records UpdateBattleData carries (copied when passed) ----

struct DoorStateData {
    DoorType OpenDoor = DoorType::None;
    DoorChoice DoorChoice1;
    DoorChoice DoorChoice2;
    bool isDoubleDoor = false;
    DoorStateData(DoorType openDoor, bool isDoubleDoor, DoorChoice doorChoice1, DoorChoice doorChoice2)
        : OpenDoor(openDoor), DoorChoice1(doorChoice1), DoorChoice2(doorChoice2), isDoubleDoor(isDoubleDoor) {}
};

struct BattleBaseData {
    std::shared_ptr<UserUnitDict> myDataDict;
    std::shared_ptr<UserUnitDict> enemyDataDict;
    std::shared_ptr<std::vector<std::string>> mySelectList;
    std::shared_ptr<std::vector<std::string>> enemySelectList;
    int levelID = 0;
    std::shared_ptr<LevelData> levelData;
    BattleBaseData(std::shared_ptr<UserUnitDict> myDataDict, std::shared_ptr<UserUnitDict> enemyDataDict,
                   std::shared_ptr<std::vector<std::string>> mySelectList,
                   std::shared_ptr<std::vector<std::string>> enemySelectList, int levelID,
                   std::shared_ptr<LevelData> levelData)
        : myDataDict(std::move(myDataDict)), enemyDataDict(std::move(enemyDataDict)),
          mySelectList(std::move(mySelectList)), enemySelectList(std::move(enemySelectList)), levelID(levelID),
          levelData(std::move(levelData)) {}
};

struct MyArrayData {
    std::shared_ptr<PawnArmy> myArray;
    explicit MyArrayData(std::shared_ptr<PawnArmy> myArray) : myArray(std::move(myArray)) {}
};

struct EnemyArrayData {
    std::shared_ptr<PawnArmy> enemyArray;
    explicit EnemyArrayData(std::shared_ptr<PawnArmy> enemyArray) : enemyArray(std::move(enemyArray)) {}
};

/// The type of the room entered next and the door the party leaves through (`doorChoice1` names it).
struct BattleRoomData {
    BattleRoomType roomType = BattleRoomType::None;
    DoorType doorChoice1 = DoorType::None;
    BattleRoomData(BattleRoomType roomType, DoorType doorChoice1) : roomType(roomType), doorChoice1(doorChoice1) {}
};

struct BattleSpecialData {
    BattleSpecialType specialType = BattleSpecialType::Merchant;
    int specialCurrent = 0;
    BattleSpecialData(BattleSpecialType specialType, int specialCurrent)
        : specialType(specialType), specialCurrent(specialCurrent) {}
};

class BattleContext {
public:
    using KillTally = tsl::ordered_map<std::string, int>;

    // ---- debug switches ----
    /// Every hit a unit takes is raised by 1e9 damage (the debug panel's cheat; nothing in the game sets it).
    static inline bool isInfinitePower = false;
    static inline bool isSandBox = false;

    // ---- the run ----
    /// Rooms of a run; the room with this number is the boss room (8 in the tutorial battle).
    static inline int BattleRoomMax = 12;
    /// The relic summary of the run (the same object for the whole process, reset with each run).
    static inline std::shared_ptr<BattleItemBuff> battleItemBuff = std::make_shared<BattleItemBuff>();
    static inline std::shared_ptr<TalentBuff> talentBuff = std::make_shared<TalentBuff>();
    /// Coins dropped in the current room and not yet collected.
    static inline float roundCoin = 0;
    static inline int battleCoin = 0;
    static inline IntNotification OnBattleCoinChanged;
    /// 1-based number of the current room.
    static inline int battleRoom = 1;
    static inline IntNotification OnBattleRoomChanged;
    /// Battle time in whole seconds, written on each entry to the ready state.
    static inline int time = 0;
    static inline IntNotification OnTimeChanged;
    /// Outcome of the last decided fight, and whether the current fight is decided.
    static inline bool isWin = false;
    static inline bool isEnd = false;
    static inline int myPawnCount = 0;
    static inline IntNotification OnMyPawnCountChanged;
    static inline int enemyPawnCount = 0;
    static inline IntNotification OnEnemyPawnCountChanged;
    static inline int selectTime = 30;
    static inline IntNotification OnSelectTimeChanged;
    /// Enemies killed in this run, by unit name and stage (see the battlefield's kill key).
    static inline std::shared_ptr<KillTally> killEnemyDict = std::make_shared<KillTally>();
    static inline int chestLevel = 0;
    static inline WeatherType weatherType = WeatherType::Sunny;
    /// Special rooms entered in this run.
    static inline int specialRoomCount = 0;
    static inline bool isDoubleDoor = false;
    /// Own pawns that died in this run, kept for the spring room's revival.
    static inline std::shared_ptr<PawnArmy> deadUnits = std::make_shared<PawnArmy>();

    // ---- declared for the debug panel and the lobby; nothing in the battle reads them ----
    static inline bool isTutBattle = false;
    static inline AIDifficulty SandBoxDifficulty = AIDifficulty::Easy;
    static inline int battleSlotMachine = 0;
    static inline bool hasShopAppeared = false;
    static inline int enemyPower = 0;
    static inline bool isMyBaseWudi = false;
    static inline bool isEnemyBaseWudi = false;

    // ---- notifying setters ----
    /// Store and notify only when the value changes.
    static void SetBattleCoin(int value);
    static void SetBattleRoom(int value);
    /// Store and notify on every write.
    static void SetTime(int value);
    static void SetMyPawnCount(int value);
    static void SetEnemyPawnCount(int value);
    static void SetSelectTime(int value);
    static int BattleCoin() { return battleCoin; }
    static int BattleRoom() { return battleRoom; }
    static int Time() { return time; }
    static int MyPawnCount() { return myPawnCount; }
    static int EnemyPawnCount() { return enemyPawnCount; }
    static int SelectTime() { return selectTime; }

    // ---- read-only views (the stored objects themselves) ----
    static int LevelID() { return levelID_; }
    static const std::shared_ptr<::LevelData>& LevelData() { return levelData_; }
    static const std::shared_ptr<UserUnitDict>& MyDataDict() { return myDataDict_; }
    static const std::shared_ptr<UserUnitDict>& EnemyDataDict() { return enemyDataDict_; }
    static AIDifficulty GetAIDifficulty() { return aiDifficulty_; }
    static const std::shared_ptr<PawnArmy>& MyArray() { return myArray_; }
    static const std::shared_ptr<PawnArmy>& EnemyArray() { return enemyArray_; }
    static const std::shared_ptr<std::vector<std::string>>& MySelectList() { return mySelectList_; }
    static const std::shared_ptr<std::vector<std::string>>& EnemySelectList() { return enemySelectList_; }
    static BattleRoomType RoomType() { return roomType_; }
    static DoorType OpenDoorType() { return openDoorType_; }
    static DoorType CloseDoorType() { return closeDoorType_; }
    static DoorChoice DoorChoice1() { return doorChoice1_; }
    static DoorChoice DoorChoice2() { return doorChoice2_; }
    static BattleSpecialType SpecialType() { return specialType_; }
    static int SpecialCurrent() { return specialCurrent_; }

    // ---- operations ----
    /// Starts a new run: the tallies, the fight flags, the coins, the room (1, notified when it was not 1),
    /// the relic summary and the talents, the special-room state and the enemy army are put back; the own
    /// army, the selection, the unit maps, the level, the room type and the doors are kept.
    static void BattleReset();
    /// New empty enemy army, dead list and enemy selection.
    static void ClearBattleData();
    static void LoadTalentData(std::shared_ptr<TalentBuff> buff) { talentBuff = std::move(buff); }
    /// Copies one record into the store. The record must be exactly the type its kind needs (a std::any of
    /// BattleRoomData for RoomType, of AIDifficulty for AIDifficulty, ...); anything else changes nothing.
    /// Notifies nobody.
    static void UpdateBattleData(BattleDataUpdateType updateType, const std::any& data);

    /// Every member back to its start value (the engine reset calls it).
    static void ResetToStart();

private:
    static inline int levelID_ = 0;
    static inline std::shared_ptr<::LevelData> levelData_;
    static inline std::shared_ptr<UserUnitDict> myDataDict_ = std::make_shared<UserUnitDict>();
    static inline std::shared_ptr<UserUnitDict> enemyDataDict_ = std::make_shared<UserUnitDict>();
    static inline AIDifficulty aiDifficulty_ = AIDifficulty::Easy;
    static inline std::shared_ptr<PawnArmy> myArray_ = std::make_shared<PawnArmy>();
    static inline std::shared_ptr<PawnArmy> enemyArray_ = std::make_shared<PawnArmy>();
    static inline std::shared_ptr<std::vector<std::string>> mySelectList_ =
        std::make_shared<std::vector<std::string>>();
    static inline std::shared_ptr<std::vector<std::string>> enemySelectList_ =
        std::make_shared<std::vector<std::string>>();
    static inline BattleRoomType roomType_ = BattleRoomType::None;
    static inline DoorType openDoorType_ = DoorType::Bottom;
    static inline DoorType closeDoorType_ = DoorType::Top;
    static inline DoorChoice doorChoice1_{DoorType::Bottom, BattleRoomType::None};
    static inline DoorChoice doorChoice2_{DoorType::Top, BattleRoomType::None};
    static inline BattleSpecialType specialType_ = BattleSpecialType::Merchant;
    static inline int specialCurrent_ = 0;
};
