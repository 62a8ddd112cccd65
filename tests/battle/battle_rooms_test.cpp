// Doors between rooms, Random rooms, the six special rooms with their prices and guards, and the relic items.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "battle/items/battle_item_system.h"
#include "battle/map/door_component.h"
#include "battle/map/map_control.h"
#include "battle/rooms/battle_room_system.h"
#include "core/data/game_data.h"
#include "core/events/event_manager.h"
#include "engine/core/game_object.h"
#include "tests/battle/battle_fixture.h"
#include "tests/support/harness.h"

namespace {

using battletest::BattleTest;
using ::testing::ElementsAre;

/// Keeps the last special-room panel and counts the item flights and the panel closes.
class PanelHeard : public engine::Component {
public:
    // A copy of the whole argument, so a test can still read the item and run the button actions
    // after the call that raised the panel has returned. The next panel overwrites it.
    BattleSpecialRoomArgs panel;
    // The counts run on for the whole test and are not reset between offers, so a test with
    // several offers compares totals.
    int panels = 0, itemsAdded = 0, closes = 0;
    std::shared_ptr<const BattleItemArgs> lastItem;
    void OnPanel(BattleSpecialRoomArgs* args) {
        ++panels;
        panel = *args;
    }
    // The item event carries the same argument type as the panel event, so the two need separate
    // handlers: an item flight must not replace the recorded panel.
    void OnItem(BattleSpecialRoomArgs* args) {
        ++itemsAdded;
        lastItem = args->item;
    }
    void OnClose(BattleSpecialRoomArgs*) { ++closes; }
    void Listen() {
        EventManager::StartListening<BattleSpecialRoomArgs>(BattleUIEvents::EVENT_BATTLE_ROOM_SPECIAL_UI, this,
                                                            &PanelHeard::OnPanel);
        EventManager::StartListening<BattleSpecialRoomArgs>(BattleUIEvents::EVENT_BATTLE_ROOM_ITEM_ADD, this,
                                                            &PanelHeard::OnItem);
        EventManager::StartListening<BattleSpecialRoomArgs>(BattleUIEvents::EVENT_BATTLE_ROOM_CLOSE_UI, this,
                                                            &PanelHeard::OnClose);
    }
};

// Sets up one level with two enemy kinds, a boss outside those kinds and an own roster of three.
// The relic tests depend on this mix: the footman counts as a melee shield bearer, the bowman as
// ranged, the acolyte as a mage.
class RoomsTest : public BattleTest {
protected:
    // The order matters: the base fixture provides battle(), the level data enters BattleContext
    // next, and the item system is reset and loaded after it, so anything it reads from the
    // context belongs to this level.
    void SetUp() override {
        BattleTest::SetUp();
        auto level = std::make_shared<LevelData>();
        level->levelID = 1;
        level->bossName = "bone_king";
        level->mapName = "map_crypt";
        level->unitNames = {"skeleton", "skeleton_archer"};
        auto enemyDict = std::make_shared<UserUnitDict>();
        for (const auto& n : level->unitNames) (*enemyDict)[n] = std::make_shared<UserUnit>(n, 0);
        // The own names are given as a plain list while the own unit dictionary stays empty. No
        // pawn is placed here, so a test that needs pawns calls Own itself.
        BattleContext::UpdateBattleData(
            BattleDataUpdateType::BaseData,
            BattleBaseData(std::make_shared<UserUnitDict>(),
                           enemyDict, std::make_shared<std::vector<std::string>>(std::vector<std::string>{"footman", "bowman", "acolyte"}),
                           std::make_shared<std::vector<std::string>>(level->unitNames), 1, level));
        // Reset followed by LoadData gives an item system without held relics. The relic test uses
        // the same pair to get back to unmodified stats.
        items().Reset();
        items().LoadData();
        // The listener is attached last, so events raised during the setup above do not enter its
        // counts.
        heard = &engine::GameObject::Create("Heard").AddComponent<PanelHeard>();
        heard->Listen();
    }
    BattleItemSystem& items() { return *battle().battleItemSystem; }
    BattleRoomSystem& rooms() { return *battle().battleRoomSystem; }
    // Reads the summed relic bonus of a unit kind, not the stat of a living pawn: with +10 and +15
    // attack held, the footman's entry is 25, whatever his own attack is.
    int Stat(bool enemy, const std::string& unit, PropertyStats stat) {
        return BattleContext::battleItemBuff->StatsOf(enemy, unit)->at(stat);
    }
    // Empties the pool of relics still on offer, which is the starting point for checking offers
    // that have no item.
    void HoldEveryItem() {
        for (const auto& item : GameData::AllBattleItemData().listBattleItem) items().AddItem(item->itemName);
    }
    PanelHeard* heard = nullptr;
};

// ---------------------------------------------------------------- doors

TEST_F(RoomsTest, DoorsIntoTheFirstRoomsNeverLeadToAnEliteAndSpecialRoomsTakeTheirPlaceAtTheOdds) {
    std::map<BattleRoomType, int> seen;
    // Three rooms with 300 draws each give the 900 draws used as the divisor below. The Elite ban
    // is checked on each single draw, since a share could hide a rare one.
    for (int room = 1; room <= 3; ++room)
        for (int i = 0; i < 300; ++i) {
            BattleContext::battleRoom = room;
            BattleRoomType t = battle().DetermineNextRoomType();
            EXPECT_NE(t, BattleRoomType::Elite) << "room " << room;
            ++seen[t];
        }
    // With 900 draws at 0.5 the standard deviation is about 0.017, so the margin of 0.06 is more
    // than three of them and random noise seldom fails the test.
    EXPECT_NEAR(seen[BattleRoomType::Random] / 900.0, 0.5, 0.06);  // no special room seen yet
    // The draws of the early rooms, which hold no Elite, would distort the shares measured for
    // room 6.
    seen.clear();
    BattleContext::battleRoom = 6;
    // Three special rooms already seen bring the chance of a Random door down from 0.5 to 0.2.
    BattleContext::specialRoomCount = 3;
    for (int i = 0; i < 2000; ++i) ++seen[battle().DetermineNextRoomType()];
    EXPECT_NEAR(seen[BattleRoomType::Random] / 2000.0, 0.2, 0.03);
    // Elite is drawn from what the Random share leaves over: 0.8 x 0.4 = 0.32, or about 640 of the
    // 2000 draws.
    EXPECT_NEAR(seen[BattleRoomType::Elite] / 2000.0, 0.8 * 0.4, 0.04);
    // Indexing the map adds a zero for a type that was not drawn, so the sum works without a
    // lookup for missing keys.
    EXPECT_EQ(seen[BattleRoomType::Boss] + seen[BattleRoomType::Campfire] + seen[BattleRoomType::Special], 0);
    // Two draws alike give one top door, unlike ones the two side doors.
    for (int i = 0; i < 50; ++i) {
        // Repeated so that both outcomes have a good chance to occur. Each round also overwrites
        // the doors of the round before, which shows whether old choices are cleared.
        battle().DetermineDoors();
        if (BattleContext::isDoubleDoor) {
            EXPECT_EQ(BattleContext::DoorChoice1().doorType, DoorType::Top_Left);
            EXPECT_EQ(BattleContext::DoorChoice2().doorType, DoorType::Top_Right);
            EXPECT_NE(BattleContext::DoorChoice1().roomType, BattleContext::DoorChoice2().roomType);
        } else {
            EXPECT_EQ(BattleContext::DoorChoice1().doorType, DoorType::Top);
            // The second choice must be wholly empty, door and room type alike. A leftover from an
            // earlier double door would otherwise look like a door on offer.
            EXPECT_EQ(BattleContext::DoorChoice2(), DoorChoice(DoorType::None, BattleRoomType::None));
        }
        EXPECT_EQ(BattleContext::OpenDoorType(), DoorType::Bottom);
    }
}

TEST_F(RoomsTest, RandomRoomsResolveWithoutRepeatsAndWithoutMerchantOrSpringUpToRoomFive) {
    std::map<BattleRoomType, int> kinds;
    // Ten rooms, six previous types and 40 repeats make 2400 resolutions, which the shares at the
    // end are measured on.
    for (int room = 2; room <= 11; ++room)
        for (int previous = 0; previous < 6; ++previous)
            for (int i = 0; i < 40; ++i) {
                // The loop covers the underlying values 0 to 5 of the enum. A special type added
                // with a higher value would not be tried as the previous room unless the loop
                // bound grows with it.
                auto before = static_cast<BattleSpecialType>(previous);
                BattleContext::battleRoom = room;
                // The previous special room is recorded as the room directly before this one, the
                // situation in which a repeat would be noticed.
                BattleContext::UpdateBattleData(BattleDataUpdateType::SpecialType, BattleSpecialData(before, room - 1));
                // SpecialProcess replaces the Random type with its result, so Random has to be set
                // again before each call.
                BattleContext::UpdateBattleData(BattleDataUpdateType::RoomType,
                                                BattleRoomData(BattleRoomType::Random, DoorType::Top_Left));
                // The counter keeps growing over the whole loop, so each round is compared with
                // the value just before its own call.
                int count = BattleContext::specialRoomCount;
                battle().SpecialProcess();
                BattleRoomType t = BattleContext::RoomType();
                ++kinds[t];
                EXPECT_EQ(BattleContext::CloseDoorType(), DoorType::Top_Left);
                // A Random room can turn out as an Elite or a Monster room. Such a room must not
                // count as a special one, or later Random doors would become rarer without cause.
                if (t != BattleRoomType::Special) {
                    EXPECT_EQ(BattleContext::specialRoomCount, count);
                    continue;
                }
                EXPECT_EQ(BattleContext::specialRoomCount, count + 1);
                EXPECT_EQ(BattleContext::SpecialCurrent(), room);
                BattleSpecialType now = BattleContext::SpecialType();
                // Merchant and spring are shut out up to and including room 5. Room 6 is the first
                // in which either may appear.
                if (room <= 5) {
                    EXPECT_NE(now, BattleSpecialType::Merchant);
                    EXPECT_NE(now, BattleSpecialType::Spring);
                }
                // Never twice in a row, except a card chest standing in for a merchant or a spring early on.
                if (!(room <= 5 && now == BattleSpecialType::CardChest)) { EXPECT_NE(now, before) << "room " << room; }
            }
    int total = 0;
    for (auto& [t, n] : kinds) total += n;
    // Shares are taken over all outcomes, special rooms included: about 240 Elite and 480 Monster
    // rooms in 2400. The cast avoids an integer division, which would give 0.
    EXPECT_NEAR(kinds[BattleRoomType::Elite] / double(total), 0.1, 0.03);
    EXPECT_NEAR(kinds[BattleRoomType::Monster] / double(total), 0.2, 0.03);
    // A room that is not Random is left alone.
    BattleContext::UpdateBattleData(BattleDataUpdateType::RoomType, BattleRoomData(BattleRoomType::Elite, DoorType::Top));
    battle().SpecialProcess();
    EXPECT_EQ(BattleContext::RoomType(), BattleRoomType::Elite);
}

TEST_F(RoomsTest, AChosenDoorClosesTheOthersAndADoorNotOfferedLeavesTheRoomTypeAsItWas) {
    // The current room is a Monster room, a type that neither offered door leads to, so a changed
    // type would show at once.
    BattleContext::UpdateBattleData(BattleDataUpdateType::RoomType, BattleRoomData(BattleRoomType::Monster, DoorType::Top));
    // Only the two upper side doors are on offer. The middle door, Top, is left out on purpose for
    // the first choice below.
    BattleContext::UpdateBattleData(BattleDataUpdateType::DoorState,
                                    DoorStateData(DoorType::Bottom, true, DoorChoice(DoorType::Top_Left, BattleRoomType::Elite),
                                                  DoorChoice(DoorType::Top_Right, BattleRoomType::Random)));
    BuildRoom(BattleRoomType::Monster);
    battle().DetermineRoomType(DoorType::Top);  // not offered
    // The battle still goes on to Leave after a door that was not offered; just the room type
    // stays unchanged.
    EXPECT_EQ(battle().GetState(), BattleState::Leave);
    EXPECT_EQ(BattleContext::RoomType(), BattleRoomType::Monster);
    // The first choice already moved the state to Leave, so it is put back before the second one
    // is made.
    battle().fsm.ChangeState(BattleState::SelectDoor);
    battle().DetermineRoomType(DoorType::Top_Right);
    // Choosing the door keeps the type Random. Turning it into a concrete room is left to
    // SpecialProcess, as the test above exercises.
    EXPECT_EQ(BattleContext::RoomType(), BattleRoomType::Random);
    // The door the party takes is remembered as the close door of the next room.
    EXPECT_EQ(BattleContext::CloseDoorType(), DoorType::Top_Right);
    EXPECT_TRUE(MapControl::Instance()->FindDoor(DoorType::Top_Right, false)->selected());
    EXPECT_FALSE(MapControl::Instance()->FindDoor(DoorType::Top_Left, false)->selected());
}

// ---------------------------------------------------------------- prices

TEST(SpecialPrices, SpringAndMerchantPricesFollowTheirTablesWithScriptedDraws) {
    EXPECT_EQ(BattleRoomSystem::SpringCost(20), 10);   // ceiling 6, raised to 10
    EXPECT_EQ(BattleRoomSystem::SpringCost(100), 30);  // not 31, as 100 x 0.3 in floating point would give
    EXPECT_EQ(BattleRoomSystem::SpringCost(101), 31);  // ceiling of 30.3
    EXPECT_EQ(BattleRoomSystem::SpringReviveCount(0, 0.1f), 1);  // asks for one even with nobody dead
    // The float 0.1f lies slightly above a tenth, so a ceiling taken from the exact product with
    // 10 would give 2. The count has to come out as 1.
    EXPECT_EQ(BattleRoomSystem::SpringReviveCount(10, 0.1f), 1);
    EXPECT_EQ(BattleRoomSystem::SpringReviveCount(10, 0.25f), 3);
    // The count is the ceiling of pawns x factor x 0.12: one pawn gives 0.12, raised to 1, and 20
    // pawns at 2.8 give 6.72, raised to 7.
    EXPECT_EQ(BattleRoomSystem::SacrificeCount(1, 1.0f), 1);
    EXPECT_EQ(BattleRoomSystem::SacrificeCount(20, 2.8f), 7);  // 6.72 up
    struct Case {
        int coins;
        // The value r picks the price tier and u shifts the price inside it. Passing both in makes
        // the price repeatable without seeding a generator.
        float r, u;
        int expected;
    };
    // In the cheap tier the base B is a fifth of the coins and u scales B: 200 coins give B = 40,
    // and 0.4 x 40 = 16 makes 56. In the dearest tier 150 and 110 lie 20 either side of 130 for
    // 100 coins. R rounds halves to the even neighbour, hence 2.5 to 2 and 7.5 to 8.
    const Case cases[] = {
        {0, 0.5f, 0, 10},        // nothing to pay with: the floor of 10
        {100, 0.5f, 0, 20},      // B = 20
        {100, 0.5f, 0.5f, 30},   // 20 + 10, the tier's top
        {100, 0.5f, -0.5f, 10},  // 20 - 10, the tier's bottom
        {200, 0.7f, 0.4f, 56},   // B = 40, + 16, still the cheap tier at r = 0.7
        {100, 0.8f, 0.1f, 60},   // 50 + 10
        {100, 0.95f, -0.15f, 65},
        {100, 0.97f, 0.2f, 150}, // the dearest tier has no top
        {100, 0.97f, -0.2f, 110},
        {25, 0.5f, 0, 10},       // B = R(5) = 5, limits R(2.5) = 2 and R(7.5) = 8, then the floor
    };
    for (const Case& c : cases)
        EXPECT_EQ(BattleRoomSystem::MerchantPrice(c.coins, c.r, c.u), c.expected) << c.coins << " " << c.r << " " << c.u;
    // The spread is the largest shift u for the tier that r falls in. Each upper edge still
    // belongs to its own tier: 0.96 gives 0.15, while 0.961 already gives 0.2.
    EXPECT_FLOAT_EQ(BattleRoomSystem::MerchantSpread(0.7f), 0.5f);
    EXPECT_FLOAT_EQ(BattleRoomSystem::MerchantSpread(0.9f), 0.1f);
    EXPECT_FLOAT_EQ(BattleRoomSystem::MerchantSpread(0.96f), 0.15f);
    EXPECT_FLOAT_EQ(BattleRoomSystem::MerchantSpread(0.961f), 0.2f);
}

// ---------------------------------------------------------------- the special rooms

TEST_F(RoomsTest, TheSpringRevivesForItsPriceAndTakesNothingWhenNobodyIsDead) {
    BattleContext::SetBattleCoin(100);
    rooms().GenerateSpringSelection();
    ASSERT_EQ(heard->panels, 1);
    EXPECT_EQ(heard->panel.specialType, BattleSpecialType::Spring);
    // The label asks for one pawn although nobody is dead, because the revive count has a minimum
    // of 1. The price is SpringCost(100) = 30.
    EXPECT_THAT(heard->panel.buttonInList, ElementsAre("Revive 1 pawn for 30", "Leave"));
    EXPECT_FALSE(heard->panel.isAllow);  // nobody to revive
    // Runs the first button although the offer is not allowed: it must take no coins, yet still
    // close the panel and lead on to the doors.
    heard->panel.listAction.front()();
    EXPECT_EQ(BattleContext::battleCoin, 100);
    EXPECT_EQ(battle().GetState(), BattleState::SelectDoor);
    EXPECT_EQ(heard->closes, 1);

    PawnUnit* a = Own("footman", {0, 0, 0});
    // The dead are nine copies of the living footman's data. He himself stays alive and is part of
    // the count taken next.
    for (int i = 0; i < 9; ++i) BattleContext::deadUnits->push_back(a->data->Clone());
    size_t before = field().MyUnits.size();
    rooms().GenerateSpringSelection();
    EXPECT_TRUE(heard->panel.isAllow);
    // The button says how many it revives: "Revive 2 pawns for 30", or "Revive 1 pawn for 30".
    const std::string& offer = heard->panel.buttonInList[0];
    // The label is a reference into the recorded panel, so it must be read before another panel
    // arrives.
    ASSERT_EQ(offer.rfind("Revive ", 0), 0u) << offer;
    // The number of revived pawns is drawn at random, so the test takes it from the label and
    // later compares it with what really happened. The parsing stops at the blank after the
    // digits.
    size_t promised = std::stoul(offer.substr(std::string("Revive ").size()));
    EXPECT_THAT(offer, ::testing::EndsWith(promised == 1 ? " pawn for 30" : " pawns for 30"));
    auto buy = heard->panel.listAction.front();
    buy();
    buy();  // a second tap of the same offer does nothing
    // One payment of 30 from 100 coins. A second charge for the repeated tap would leave less than
    // 70.
    EXPECT_EQ(BattleContext::battleCoin, 70);
    // The revived pawns are counted after a few frames have run, not straight after the purchase.
    testsupport::RunFrames(3);
    size_t revived = field().MyUnits.size() - before;
    EXPECT_EQ(revived, promised);
    EXPECT_GE(revived, 1u);
    EXPECT_LE(revived, 3u);  // ceiling of 0.1 to 0.3 x 9
    // Each revived pawn has to leave the list of the dead, or the next spring could bring it back
    // again.
    EXPECT_EQ(BattleContext::deadUnits->size(), 9 - revived);
    // The bound covers the pawns on the own side together, including the first footman, who was
    // placed at the centre.
    for (auto& p : field().MyUnits) EXPECT_LE(p->transform().position().magnitude(), 0.75f);
}

TEST_F(RoomsTest, TheMerchantSellsForItsPriceOnlyWhatCanBePaidFor) {
    BattleContext::SetBattleCoin(200);
    rooms().GenerateMerchantSelection();
    ASSERT_TRUE(heard->panel.item);
    ASSERT_EQ(heard->panel.buttonInList.size(), 2u);
    int price = std::stoi(heard->panel.buttonInList[0].substr(std::string("Buy for ").size()));
    // The lowest possible price for 200 coins: B = 40 in the cheap tier, less half of it, gives
    // 20.
    EXPECT_GE(price, 20);
    // The price can exceed the purse: in the dearest tier even the lower price for 100 coins is
    // 110. The test therefore accepts both outcomes and checks that the flag matches the price.
    EXPECT_EQ(heard->panel.isAllow, price <= 200);
    heard->panel.listAction.front()();
    if (price <= 200) {
        EXPECT_EQ(BattleContext::battleCoin, 200 - price);
        EXPECT_TRUE(items().Holds(heard->panel.item->itemName));
        EXPECT_EQ(heard->itemsAdded, 1);
    }
    // Holds whether or not the purchase went through, since the button leads on to the doors in
    // both cases.
    EXPECT_EQ(battle().GetState(), BattleState::SelectDoor);
    // Without coins the buy button only leaves.
    BattleContext::SetBattleCoin(5);
    // Prices have a floor of 10, so 5 coins cannot pay for any draw and the result no longer
    // depends on chance.
    rooms().GenerateMerchantSelection();
    EXPECT_FALSE(heard->panel.isAllow);
    heard->panel.listAction.front()();
    EXPECT_EQ(BattleContext::battleCoin, 5);
}

TEST_F(RoomsTest, TheAltarTakesPawnsForItsRelicButNeverTheLastPawn) {
    PawnUnit* last = Own("footman", {0, 0, 0});
    rooms().GenerateSacrificeSelection();
    ASSERT_TRUE(heard->panel.item);
    // The count is certain here despite the random factor: one pawn at the highest factor, 2.8,
    // gives 0.336, raised to 1.
    EXPECT_THAT(heard->panel.buttonInList, ElementsAre("Sacrifice 1 pawn", "Leave"));
    EXPECT_FALSE(heard->panel.isAllow);
    heard->panel.listAction.front()();
    EXPECT_TRUE(last->IsLiving());
    EXPECT_FALSE(items().Holds(heard->panel.item->itemName));
    EXPECT_EQ(battle().GetState(), BattleState::SelectDoor);
    // Losing the only pawn could end the battle, so the refused sacrifice must leave the battle
    // running.
    EXPECT_FALSE(BattleContext::isEnd);

    // Together with the first footman this makes 15 living pawns, the number the bounds below are
    // worked out from.
    for (int i = 0; i < 14; ++i) Own("footman", {0.2f * static_cast<float>(i) - 1.5f, -1, 0});
    // The refused offer already led to SelectDoor, so the state is set back for the second offer.
    battle().fsm.ChangeState(BattleState::Select);
    rooms().GenerateSacrificeSelection();
    EXPECT_TRUE(heard->panel.isAllow);
    int asked = std::stoi(heard->panel.buttonInList[0].substr(std::string("Sacrifice ").size()));
    EXPECT_THAT(heard->panel.buttonInList[0], ::testing::EndsWith(" pawns"));
    // 15 x 0.12 = 1.8 is raised to 2, and 2.8 times that, 5.04, is raised to 6. With at least two
    // pawns asked, the label is in the plural.
    EXPECT_GE(asked, 2);  // ceiling of 1 to 2.8 x 15 x 0.12
    EXPECT_LE(asked, 6);
    heard->panel.listAction.front()();
    EXPECT_EQ(field().LivingCount(false), 15 - asked);
    // The sacrificed pawns enter the same list that the spring revives from.
    EXPECT_EQ(static_cast<int>(BattleContext::deadUnits->size()), asked);
    EXPECT_TRUE(items().Holds(heard->panel.item->itemName));
    EXPECT_EQ(heard->itemsAdded, 1);
}

TEST_F(RoomsTest, WithEveryRelicHeldTheOffersCarryNothingAndTakeNothing) {
    HoldEveryItem();
    size_t held = items().itemList.size();
    EXPECT_TRUE(rooms().GetAvailableItems(BattleSpecialType::Merchant).empty());
    BattleContext::SetBattleCoin(500);
    // The three offers share one signature, so they run through the same checks by member pointer.
    // None of them may fail or charge when there is no relic left to give.
    for (auto offer : {&BattleRoomSystem::GenerateMerchantSelection, &BattleRoomSystem::GenerateThiefSelection,
                       &BattleRoomSystem::GenerateSacrificeSelection}) {
        // Without this the SelectDoor left by the previous offer would satisfy the state check
        // below even if the current button did nothing.
        battle().fsm.ChangeState(BattleState::Select);
        (rooms().*offer)();
        EXPECT_FALSE(heard->panel.item);
        EXPECT_FALSE(heard->panel.isAllow);
        heard->panel.listAction.front()();
        EXPECT_EQ(battle().GetState(), BattleState::SelectDoor);
    }
    EXPECT_EQ(BattleContext::battleCoin, 500);
    EXPECT_EQ(items().itemList.size(), held);
    EXPECT_EQ(heard->itemsAdded, 0);
    items().AddRandomItem({1, 2, 0});  // an item chest gives nothing and announces nothing
    EXPECT_EQ(items().itemList.size(), held);
    EXPECT_EQ(heard->itemsAdded, 0);
}

TEST_F(RoomsTest, TheThiefHandsOverHisRelicOrLetsThePartyGo) {
    rooms().GenerateThiefSelection();
    ASSERT_TRUE(heard->panel.item);
    // The thief's panel carries no button labels but still two actions: the first takes the relic,
    // the last leaves without it.
    EXPECT_TRUE(heard->panel.buttonInList.empty());
    ASSERT_EQ(heard->panel.listAction.size(), 2u);
    heard->panel.listAction.back()();  // leave
    EXPECT_TRUE(items().itemList.empty());
    battle().fsm.ChangeState(BattleState::Select);
    rooms().GenerateThiefSelection();
    heard->panel.listAction.front()();
    EXPECT_EQ(items().itemList.size(), 1u);
    // Compares the pointers, so the announced relic must be the very object shown on the panel,
    // not another one of equal content.
    EXPECT_EQ(heard->lastItem, heard->panel.item);
}

// ---------------------------------------------------------------- relics

TEST_F(RoomsTest, RelicsAddUpPerUnitAndTheBossKeepsZeroUnlessItIsAnEnemyKind) {
    items().AddItem("relic_war_drum");       // +10 attack, every own unit
    items().AddItem("relic_berserker_axe");  // +15 attack, melee units
    items().AddItem("relic_eagle_feather");  // +15 attack, ranged units
    items().AddItem("relic_tower_shield");   // +25 health, shield bearers
    items().AddItem("relic_cursed_totem");   // -10 attack, every enemy kind
    items().AddItem("relic_broken_bow");     // -20 attack, enemy archers
    items().AddItem("relic_wide_lens");      // card area +50
    items().AddItem("relic_lucky_coin");     // +20 % coins
    items().AddItem("relic_card_satchel");
    items().AddItem("relic_scholar_tome");
    // An unknown name must be ignored and leave the sums of the relics above as they are.
    items().AddItem("no_such_relic");
    EXPECT_EQ(Stat(false, "footman", PropertyStats::Attack), 25);
    EXPECT_EQ(Stat(false, "bowman", PropertyStats::Attack), 25);
    EXPECT_EQ(Stat(false, "footman", PropertyStats::Health), 25);
    EXPECT_EQ(Stat(false, "bowman", PropertyStats::Health), 0);
    EXPECT_EQ(Stat(true, "skeleton", PropertyStats::Attack), -10);
    // Both enemy relics reach the archer, -10 and -20, while the plain skeleton gets just the
    // first.
    EXPECT_EQ(Stat(true, "skeleton_archer", PropertyStats::Attack), -30);
    // The boss has an entry of his own but is not among the level's unit names, so a relic for
    // every enemy kind passes him by.
    EXPECT_EQ(Stat(true, "bone_king", PropertyStats::Attack), 0);
    const BattleItemBuff& buff = *BattleContext::battleItemBuff;
    EXPECT_EQ(buff.cardRange, 50);  // half a unit more for every card's area
    EXPECT_EQ(buff.coin, 20);
    EXPECT_EQ(buff.cardCount, 1);
    EXPECT_EQ(buff.cardRefreshCount, 1);
    // A rebuild never applies anything twice, and a pawn made now reads the summary.
    items().LoadData();
    EXPECT_EQ(Stat(false, "footman", PropertyStats::Attack), 25);
    // Despite its name this is the pawn made while the relics are held. The pawn called bare is
    // made after the reset and gives the base value.
    PawnUnit* plain = Own("footman", {0, 0, 0});
    items().Reset();
    items().LoadData();
    battlearena::PrepareUnits({"footman"}, {});
    PawnUnit* bare = Own("footman", {1, 0, 0});
    // The attack bonus is a percentage: +10 and +15 add up to 25 first and then apply once as x
    // 1.25, not as 1.1 x 1.15.
    EXPECT_FLOAT_EQ(plain->attack, bare->attack * 1.25f);
}

TEST_F(RoomsTest, SpawnConditionsFollowTheLastSpecialRoomAndTheOwnUnits) {
    // A condition has fields for both a room and a unit, but its type decides which one counts.
    SpawnCondition room{ConditionType::SpecificRoom, BattleSpecialType::RelicChest, PawnType::Shields};
    EXPECT_FALSE(items().CheckSpawnCondition(room));  // before any special room the last one counts as a merchant
    room.requiredRoom = BattleSpecialType::Merchant;
    EXPECT_TRUE(items().CheckSpawnCondition(room));
    BattleContext::UpdateBattleData(BattleDataUpdateType::SpecialType, BattleSpecialData(BattleSpecialType::RelicChest, 4));
    room.requiredRoom = BattleSpecialType::RelicChest;
    EXPECT_TRUE(items().CheckSpawnCondition(room));
    SpawnCondition unit{ConditionType::RequireUnitType, BattleSpecialType::Spring, PawnType::Mages};
    // The room field says Spring although the last room was a relic chest, and the check still
    // passes. No pawn stands on the field either: the own roster is enough.
    EXPECT_TRUE(items().CheckSpawnCondition(unit));  // the acolyte
    unit.requiredUnit = PawnType::Lancer;
    EXPECT_FALSE(items().CheckSpawnCondition(unit));
    // A chest never gives an item twice, nor one whose conditions fail (the orb wants a relic chest last).
    BattleContext::UpdateBattleData(BattleDataUpdateType::SpecialType, BattleSpecialData(BattleSpecialType::Thief, 4));
    std::set<std::string> got;
    // Many more draws than needed for a single item, so that thief_map can be expected among them
    // and a repeated item would come to light.
    for (int i = 0; i < 40; ++i) items().AddRandomItem({0, 0, 0});
    for (const auto& item : items().itemList) EXPECT_TRUE(got.insert(item->itemName).second) << item->itemName;
    EXPECT_FALSE(got.count("relic_arcane_orb"));
    EXPECT_FALSE(got.count("relic_golden_idol"));
    EXPECT_TRUE(got.count("relic_thief_map"));
    // One announcement per item gained. Draws that found nothing left to give must stay silent.
    EXPECT_EQ(heard->itemsAdded, static_cast<int>(got.size()));
}

}  // namespace
