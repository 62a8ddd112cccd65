// The battle state record: notifications, the run's reset, the typed updates and the pawn record.
#include "battle/context/battle_context.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/time/frame_loop.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks the static battle state: who is notified of a write, what the reset at the start of a run
// clears or keeps, which typed updates are accepted and when two pawn records count as the same.
// That state outlives a single test, so the fixture resets the engine before and after each one,
// and the tests rely on starting from the default values.
class BattleContextTest : public ::testing::Test {
protected:
    void SetUp() override { engine::ResetEngine(); }
    void TearDown() override { engine::ResetEngine(); }
};

TEST_F(BattleContextTest, CoinsAndRoomNotifyOnChangeTheOthersOnEveryWrite) {
    std::vector<int> coins, times, rooms;
    // Each handler stores the value it is given, so the lists show both how often it was told and
    // what.
    BattleContext::OnBattleCoinChanged.Subscribe([&](int v) { coins.push_back(v); });
    BattleContext::OnTimeChanged.Subscribe([&](int v) { times.push_back(v); });
    BattleContext::OnBattleRoomChanged.Subscribe([&](int v) { rooms.push_back(v); });
    BattleContext::SetBattleCoin(0);  // unchanged: nobody hears
    BattleContext::SetBattleCoin(5);
    BattleContext::SetBattleCoin(5);
    BattleContext::SetTime(0);
    BattleContext::SetTime(0);  // every write is told
    BattleContext::SetBattleRoom(5);
    EXPECT_THAT(coins, ElementsAre(5));
    EXPECT_THAT(times, ElementsAre(0, 0));
    // The reset zeroes the coins silently and tells the room only because it was not 1.
    BattleContext::BattleReset();
    EXPECT_EQ(BattleContext::battleCoin, 0);
    EXPECT_THAT(coins, ElementsAre(5));
    EXPECT_THAT(rooms, ElementsAre(5, 1));
    // The room is already 1 here, so this reset adds no entry.
    BattleContext::BattleReset();
    EXPECT_THAT(rooms, ElementsAre(5, 1));
}

TEST_F(BattleContextTest, ARunningNotificationKeepsTheListItStartedWith) {
    std::vector<int> calls;
    // Declared before the first handler so that the handler can capture it by reference; the id is
    // filled in by the second Subscribe, before any notification runs.
    int second = 0;
    BattleContext::OnSelectTimeChanged.Subscribe([&](int) {
        calls.push_back(1);
        BattleContext::OnSelectTimeChanged.Unsubscribe(second);  // taken out while it runs: it still runs now
    });
    second = BattleContext::OnSelectTimeChanged.Subscribe([&](int) { calls.push_back(2); });
    BattleContext::SetSelectTime(30);
    BattleContext::SetSelectTime(30);
    // The first write calls 1, which removes the second handler, and still calls 2 from the list
    // it started with. The second write finds only 1, and removing the id again changes nothing.
    EXPECT_THAT(calls, ElementsAre(1, 2, 1));
}

TEST_F(BattleContextTest, ResetStartsTheRunAfreshAndKeepsTheArmyAndDoors) {
    // Keeps hold of the old run's dictionary. The reset has to put a new one in its place;
    // clearing this one would wipe the 3 for everyone who still holds it.
    auto oldKills = BattleContext::killEnemyDict;
    (*oldKills)["skeleton_1"] = 3;
    auto army = std::make_shared<PawnArmy>(1, std::make_shared<BattlePawnData>());
    BattleContext::UpdateBattleData(BattleDataUpdateType::MyArray, MyArrayData(army));
    BattleContext::UpdateBattleData(BattleDataUpdateType::SpecialType, BattleSpecialData(BattleSpecialType::Spring, 4));
    BattleContext::isEnd = BattleContext::isWin = true;
    BattleContext::BattleRoomMax = 8;
    BattleContext::BattleReset();
    EXPECT_EQ(oldKills->at("skeleton_1"), 3);  // a held reference keeps the old tally
    EXPECT_THAT(*BattleContext::killEnemyDict, IsEmpty());
    EXPECT_FALSE(BattleContext::isEnd);
    EXPECT_EQ(BattleContext::BattleRoomMax, 12);
    // Compares pointers: the army survives as the same object, not as a copy.
    EXPECT_EQ(BattleContext::MyArray(), army);
    // The special rooms of a run start afresh (the same as at the start of the program).
    EXPECT_EQ(BattleContext::SpecialType(), BattleSpecialType::Merchant);
    EXPECT_EQ(BattleContext::SpecialCurrent(), 0);
}

TEST_F(BattleContextTest, UpdatesTakeOnlyTheirExactRecord) {
    BattleContext::UpdateBattleData(BattleDataUpdateType::RoomType,
                                    BattleRoomData(BattleRoomType::Monster, DoorType::Top_Left));
    EXPECT_EQ(BattleContext::RoomType(), BattleRoomType::Monster);
    EXPECT_EQ(BattleContext::CloseDoorType(), DoorType::Top_Left);
    EXPECT_EQ(BattleContext::DoorChoice1(), DoorChoice(DoorType::Bottom, BattleRoomType::None));
    auto before = BattleContext::EnemyArray();
    // Both records wrap a PawnArmy, but std::any matches only the exact type stored. A record of
    // the wrong type, an empty any and an update type of 9 are each ignored without an exception,
    // so the array stays as it was.
    BattleContext::UpdateBattleData(BattleDataUpdateType::EnemyArray, MyArrayData(std::make_shared<PawnArmy>()));
    BattleContext::UpdateBattleData(BattleDataUpdateType::EnemyArray, std::any());
    BattleContext::UpdateBattleData(static_cast<BattleDataUpdateType>(9), EnemyArrayData(std::make_shared<PawnArmy>()));
    EXPECT_EQ(BattleContext::EnemyArray(), before);
    // The difficulty is passed as the bare enum value, without a record around it.
    BattleContext::UpdateBattleData(BattleDataUpdateType::AIDifficulty, AIDifficulty::Hard);
    EXPECT_EQ(BattleContext::GetAIDifficulty(), AIDifficulty::Hard);
}

TEST_F(BattleContextTest, PawnRecordsCompareRowsAndBuffListsByIdentity) {
    auto a = std::make_shared<BattlePawnData>();
    a->unitName = "footman";
    a->stage = 2;
    a->lv = 3;
    // Copies every field, so after the next line the buff list is the only difference between the
    // two.
    auto b = std::make_shared<BattlePawnData>(*a);
    b->buffList = std::make_shared<BuffList>();  // equal contents, another list
    EXPECT_FALSE(SamePawnData(a, b));
    // The clone has to keep the very same buff list pointer, since an equal list at another
    // address has just failed the comparison.
    auto c = a->Clone();
    EXPECT_TRUE(SamePawnData(a, c));
    // Records that compare equal must also hash equal, or a hashed container would not find them.
    EXPECT_EQ(a->Hash(), c->Hash());
    // Two nulls count as the same, while a null and a record do not; neither case may read through
    // the null pointer.
    EXPECT_TRUE(SamePawnData(nullptr, nullptr));
    EXPECT_FALSE(SamePawnData(a, nullptr));
}

}  // namespace
