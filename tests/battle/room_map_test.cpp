// The room map: the grid and its queries, the cells and pieces of a built room, the doors and their walls,
// chests and figures by room type, pooled pieces over many rooms, and the scenery of every shipped level.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/map/door_component.h"
#include "battle/map/map_control.h"
#include "battle/map/map_data.h"
#include "battle/map/map_end.h"
#include "battle/terrain/terrain_control.h"
#include "battle_ui/hud/hud_gate_bubble.h"
#include "core/assets/asset_names.h"
#include "core/data/game_data.h"
#include "core/events/event_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "tests/battle/battle_fixture.h"
#include "tests/support/harness.h"

namespace {

using battletest::BattleTest;
using ::testing::ElementsAre;

// Tests that build rooms through the shared MapControl and inspect the grid cells, wall pieces,
// doors, chests and scenery that result. A test first writes the room type and door choices into
// BattleContext and then calls BuildRoom, which lays out the room from them, so that order
// matters. Two coordinate systems appear: array indices from [0][0], and world grid coordinates
// centred on the room, where index = world + (11, 18). Later tests rebuild, clear or animate the
// same map to check that pieces are reused and waits end.
class MapTest : public BattleTest {
protected:
    MapControl& map() { return *MapControl::Instance(); }
    void Doors(DoorChoice first, DoorChoice second, DoorType entrance = DoorType::Bottom) {
        // The flag for two exits follows from the second choice: DoorType::None there means a room
        // with a single exit.
        BattleContext::UpdateBattleData(BattleDataUpdateType::DoorState,
                                        DoorStateData(entrance, second.doorType != DoorType::None, first, second));
    }
    void RoomType(BattleRoomType type, DoorType leaveBy = DoorType::Top) {
        BattleContext::UpdateBattleData(BattleDataUpdateType::RoomType, BattleRoomData(type, leaveBy));
    }
    // Keeps the order of doorList, so comparisons with ElementsAre check the order of the doors as
    // well as their types.
    std::vector<DoorType> DoorTypes() {
        std::vector<DoorType> out;
        for (auto& d : map().doorList) out.push_back(d->doorType());
        return out;
    }
    // Takes world grid coordinates. A cell outside the grid, a cell without a wall piece and a
    // hidden piece all give false.
    bool WallShown(int x, int y) {
        MapCell* cell = map().GetCellByWorldGrid({x, y});
        return cell && cell->wallObject && cell->wallObject->activeSelf();
    }
};

TEST_F(MapTest, TheGridHasItsCellsWhereTheyBelongAndTheQueriesFindThem) {
    ASSERT_EQ(map().gridSystem.size(), 22u);
    ASSERT_EQ(map().gridSystem[0].size(), 36u);
    // A cell is 0.6 wide and its position is its centre, (n + 0.5) x 0.6: 0 gives 0.3, -11 gives
    // -6.3 and 10 gives 6.3.
    EXPECT_EQ(map().GetCellByWorldGrid({0, 0})->position, (engine::Vec2{0.3f, 0.3f}));
    EXPECT_EQ(map().GetCellByWorldGrid({-11, -18})->position, (engine::Vec2{-6.3f, -10.5f}));
    EXPECT_EQ(map().GetCellByWorldGrid({10, 17})->position.x, 6.3f);
    // World columns run from -11 to 10, so 11 is the first one past the edge. The query answers
    // with null, not the nearest cell.
    EXPECT_EQ(map().GetCellByWorldGrid({11, 0}), nullptr);
    EXPECT_EQ(map().GetCellAtPosition({7.0f, 0}), nullptr);
    // 0.35 / 0.6 is 0.58, which falls in world cell 0, stored at index 0 + 11 and 0 + 18.
    EXPECT_EQ(map().GetCellAtPosition({0.35f, 0.35f}), &map().gridSystem[11][18]);
    EXPECT_EQ(MapControl::WorldToGridCoordinate({0.35f, 0.35f}), (engine::Vec2Int{0, 0}));
    EXPECT_NEAR(MapControl::GridCoordinateToWorld({-2, 3}).x, -0.9f, 1e-6f);
    EXPECT_NEAR(MapControl::GridCoordinateToWorld({-2, 3}).y, 2.1f, 1e-6f);
    // The ring number is the distance outside the floor, whose columns are -5 to 4: column 5 is
    // one step out and -11 is six. The corner (-6, -10) is one step out both ways and still counts
    // 1, so the larger distance is used, not the sum.
    EXPECT_EQ(MapControl::CalculateCircle({0, 0}), 0);
    EXPECT_EQ(MapControl::CalculateCircle({5, 0}), 1);
    EXPECT_EQ(MapControl::CalculateCircle({-6, -10}), 1);
    EXPECT_EQ(MapControl::CalculateCircle({-11, 0}), 6);
    // IsWall takes array indices, and one outside the array must answer false instead of reading
    // past it.
    EXPECT_FALSE(map().IsWall(-1, 0));
    EXPECT_EQ(map().CountCells(CellType::Empty), 22 * 36);
}

TEST_F(MapTest, ARoomHasItsFloorWallsAndVoidsCornerPiecesAndTheDoorsOfItsChoices) {
    RoomType(BattleRoomType::Monster);
    Doors({DoorType::Top_Left, BattleRoomType::Monster}, {DoorType::Top_Right, BattleRoomType::Random});
    BuildRoom(BattleRoomType::Monster);
    // The floor is 10 x 18 = 180 cells. The wall ring makes it 12 x 20 = 240, leaving 60 walls,
    // and the other 792 - 240 = 552 cells of the grid are void.
    EXPECT_EQ(map().CountCells(CellType::Tile), 180);
    EXPECT_EQ(map().CountCells(CellType::Wall), 60);
    EXPECT_EQ(map().CountCells(CellType::Void), 552);
    EXPECT_TRUE(map().IsWall(5, 8));
    // Array indices of the four corners: columns 5 and 16 are world -6 and 5, rows 8 and 27 are
    // world -10 and 9.
    for (auto [i, j] : {std::pair{5, 8}, {16, 8}, {5, 27}, {16, 27}}) {
        engine::GameObject* piece = map().gridSystem[i][j].wallObject.get();
        ASSERT_TRUE(piece) << i << "," << j;
        EXPECT_EQ(piece->transform().parent()->gameObject().name(), MapObjectNames::WALL_CORNER);  // its pool
        EXPECT_EQ(piece->transform().localScale(), (engine::Vec3{0.6f, 0.6f, 1}));
    }
    // Only the start of the name is compared, so any pool whose name begins with the left wall's
    // name will do.
    EXPECT_THAT(map().gridSystem[5][12].wallObject->transform().parent()->gameObject().name(),
                ::testing::StartsWith(MapObjectNames::WALL_LEFT));
    // The entrance comes first and the choices follow in the order given, which is why the exits
    // are at 1 and 2 below.
    EXPECT_THAT(DoorTypes(), ElementsAre(DoorType::Bottom, DoorType::Top_Left, DoorType::Top_Right));
    EXPECT_EQ(map().doorList[1]->RoomType(), BattleRoomType::Monster);
    EXPECT_EQ(map().doorList[2]->RoomType(), BattleRoomType::Random);
    EXPECT_TRUE(map().doorList[0]->IsEntrance());
    EXPECT_EQ(map().doorList[1]->transform().position(), MapControl::TOP_LEFT_DOOR_POS);
    // Each top door hides four wall cells, -5 to -2 and 1 to 4, so only -1 and 0 stay visible.
    for (int x = -5; x <= 4; ++x) EXPECT_EQ(WallShown(x, 9), x == -1 || x == 0) << x;  // between the two doors
    // The entrance opens four cells in the bottom wall, and the wall resumes at 2.
    for (int x = -2; x <= 1; ++x) EXPECT_FALSE(WallShown(x, -10)) << x;
    EXPECT_TRUE(WallShown(2, -10));
    // The card chest waits at its own place; the figure anchor is empty.
    ASSERT_TRUE(map().map);
    EXPECT_TRUE(map().map->cardChest->gameObject().activeSelf());
    EXPECT_FALSE(map().map->itemChest->gameObject().activeSelf());
    EXPECT_EQ(map().map->cardChest->localPosition(), map().map->oldPosition);
    EXPECT_FALSE(map().npc);
}

TEST_F(MapTest, TheBossRoomHasOnlyItsEntranceAndSpecialRoomsTheirChestOrFigure) {
    RoomType(BattleRoomType::Boss);
    // Two exits are offered on purpose: the boss room must ignore them, leaving the top wall
    // without a gap.
    Doors({DoorType::Top_Left, BattleRoomType::Monster}, {DoorType::Top_Right, BattleRoomType::Elite});
    BuildRoom(BattleRoomType::Boss);
    EXPECT_THAT(DoorTypes(), ElementsAre(DoorType::Bottom));
    EXPECT_FALSE(map().map->cardChest->gameObject().activeSelf());
    EXPECT_FALSE(map().map->itemChest->gameObject().activeSelf());
    for (int x = -5; x <= 4; ++x) EXPECT_TRUE(WallShown(x, 9)) << x;

    RoomType(BattleRoomType::Special);
    Doors({DoorType::Top, BattleRoomType::Monster}, {DoorType::None, BattleRoomType::None});
    BuildRoom(BattleRoomType::Special, BattleSpecialType::Merchant);
    EXPECT_THAT(DoorTypes(), ElementsAre(DoorType::Bottom, DoorType::Top));
    ASSERT_TRUE(map().npc);
    EXPECT_EQ(map().npc->transform().parent(), map().map->npc.get());
    EXPECT_EQ(map().npc->transform().position(), map().map->npc->position());
    // Built straight over the merchant's room, so the old figure has to go before the relic chest
    // takes the middle.
    BuildRoom(BattleRoomType::Special, BattleSpecialType::RelicChest);
    EXPECT_FALSE(map().npc);
    EXPECT_TRUE(map().map->itemChest->gameObject().activeSelf());
    EXPECT_EQ(map().map->itemChest->localPosition(), (engine::Vec3{0, 0, 0}));
    // No entrance door: the walk-in's wait is over at once.
    Doors({DoorType::Top, BattleRoomType::Monster}, {DoorType::None, BattleRoomType::None}, DoorType::Top);
    BuildRoom(BattleRoomType::Special, BattleSpecialType::Spring);
    EXPECT_THAT(DoorTypes(), ElementsAre(DoorType::Top));
    // The first argument picks the entrance and the second asks for opening. No frame runs before
    // the check, so with no door to animate the task must come back finished, or a caller awaiting
    // it would be held up.
    engine::Task<> open = map().DoorsAnimationAsync(true, true);
    EXPECT_TRUE(open.IsCompleted());
}

TEST_F(MapTest, RoomsReuseTheirPiecesAndTheDoorWaitsCompleteWithTheirClips) {
    RoomType(BattleRoomType::Monster);
    Doors({DoorType::Top, BattleRoomType::Monster}, {DoorType::None, BattleRoomType::None});
    BuildRoom(BattleRoomType::Monster);
    // Pieces hang two levels below the root, under one holder per pool, so the count adds up the
    // children of the holders.
    auto count = [](engine::Transform* root) {
        int n = 0;
        for (engine::Transform* holder : root->children()) n += holder->childCount();
        return n;
    };
    int tiles = count(map().tile.get()), walls = count(map().well.get());
    for (int room = 0; room < 4; ++room) BuildRoom(BattleRoomType::Monster);
    // The pieces come back room after room: only the odd variant more than before is made anew (and the
    // voids beyond their pool's idle room of 400).
    EXPECT_LT(count(map().tile.get()), tiles * 12 / 10);
    EXPECT_LT(count(map().well.get()), walls + 30);
    DoorComponent* exit = map().FindDoor(DoorType::Top, false);
    ASSERT_TRUE(exit);
    engine::Task<> opened = map().DoorsAnimationAsync(false, true);
    EXPECT_FALSE(opened.IsCompleted());  // the clip's end event comes in the animator's advance
    // 25 frames are about 0.4 seconds, enough for the door's clip to reach its end event, which
    // completes the task.
    testsupport::RunFrames(25);
    EXPECT_TRUE(opened.IsCompleted());
    EXPECT_TRUE(exit->isOpen());
    EXPECT_TRUE(exit->bubbleShown());
    ASSERT_TRUE(exit->hudGateBubble);
    EXPECT_TRUE(exit->hudGateBubble->shown()) << "the open exit shows what lies behind it";
    // The door holds its bubble by a more general type, so the cast is needed to read the icon and
    // gives null for any other kind of bubble.
    auto* bubble = dynamic_cast<HudGateBubble*>(exit->hudGateBubble.get());
    ASSERT_TRUE(bubble) << "the door carries the battle HUD's bubble";
    EXPECT_EQ(bubble->iconName(), HudGateBubble::RoomIconName(BattleRoomType::Monster));
    engine::Task<> closed = map().AllDoorsAnimationAsync(false);
    testsupport::RunFrames(25);
    EXPECT_TRUE(closed.IsCompleted());
    EXPECT_FALSE(exit->isOpen());
    EXPECT_FALSE(exit->hudGateBubble->shown());
    // A door handed back to its pool while someone waits ends that wait.
    engine::Task<> waiting = exit->WaitForOpenComplete();
    // Clearing takes the door away before its clip has ended, so no end event will complete the
    // wait. The task must fault instead of staying pending for ever.
    map().Clear();
    EXPECT_TRUE(waiting.IsFaulted());
    EXPECT_TRUE(map().doorList.empty());
    EXPECT_EQ(map().CountCells(CellType::Empty), 22 * 36);
}

// A component that counts card offers, so the event manager has an object and a method to call.
class ChestHeard : public engine::Component {
public:
    int offers = 0;
    void On(BattleUIArgs*) { ++offers; }
};

TEST_F(MapTest, AnOpenedChestHandsOutItsContentsOnceWhenItsClipEnds) {
    auto& heard = engine::GameObject::Create("Heard").AddComponent<ChestHeard>();
    // Listening begins before the chest is opened, so an offer sent too early would be counted and
    // caught by the check for 0.
    EventManager::StartListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_CARDADD_UI, &heard, &ChestHeard::On);
    RoomType(BattleRoomType::Campfire);
    Doors({DoorType::Top, BattleRoomType::Monster}, {DoorType::None, BattleRoomType::None});
    BuildRoom(BattleRoomType::Campfire);
    // In a campfire room the card chest stands at the local origin, unlike in a monster room,
    // where it keeps its oldPosition.
    EXPECT_EQ(map().map->cardChest->localPosition(), (engine::Vec3{0, 0, 0}));
    map().map->OpenChest(true);
    testsupport::RunFrames(10);
    EXPECT_EQ(heard.offers, 0);
    // After 70 frames in all the clip is over. A count of exactly 1 shows both that the offer came
    // and that it was not repeated in that time.
    testsupport::RunFrames(60);
    EXPECT_EQ(heard.offers, 1);
    EXPECT_TRUE(map().map->chestOpen);
}

TEST_F(MapTest, EveryShippedLevelHasItsSceneryAndAMissingOneFailsTheBuild) {
    std::vector<std::string> names;
    for (const auto& level : GameData::AllLevelData().listLevelData) names.push_back(level->mapName);
    // The endless level is kept apart from the list, so its map has to be added by hand.
    names.push_back(GameData::AllLevelData().endLess->mapName);
    for (const std::string& name : names) {
        EXPECT_TRUE(engine::Templates::Has(name)) << name;
        // Each map is built over the one before without clearing, so the loop also exercises the
        // change from one scenery to the next.
        BuildRoom(BattleRoomType::Monster, BattleSpecialType::Merchant, name);
        ASSERT_TRUE(map().map) << name;
        EXPECT_TRUE(map().map->npc && map().map->cardChest && map().map->itemChest) << name;
    }
    // RefreshMap is called directly so that the test holds the task and can look at its failure.
    engine::Task<> build = map().RefreshMap("map_nowhere", BattleRoomType::Monster, BattleSpecialType::Merchant);
    ASSERT_TRUE(testsupport::RunUntil([&] { return build.IsCompleted(); }, 60, "the failed build"));
    EXPECT_TRUE(build.IsFaulted());
    // A failed build must leave no half-made room: no scenery, and a grid as empty as before the
    // first build.
    EXPECT_FALSE(map().map);
    EXPECT_EQ(map().CountCells(CellType::Empty), 22 * 36);
    for (const auto& level : GameData::AllLevelData().listLevelData)
        EXPECT_GE(level->unitNames.size(), 2u) << "level " << level->levelID;
}

TEST_F(MapTest, TheIdleOperationsReachTheTerrainAndTheEndScenery) {
    RoomType(BattleRoomType::Monster);
    BuildRoom(BattleRoomType::Monster);
    TerrainControl* terrain = map().terrain->gameObject().GetComponent<TerrainControl>();
    ASSERT_TRUE(terrain);
    map().GenerateBase("rock_big", {1, 2, 0});
    // The piece is not expected at once; a few frames give its template time to load.
    testsupport::RunFrames(3);
    ASSERT_EQ(terrain->terrainView->terrainFront->childCount(), 1);
    engine::RunSync(terrain->CreateBG("crypt", 0, 0));
    map().SetMapSize(2);
    // The map size is applied as the scale of the background piece on all three axes.
    EXPECT_EQ(terrain->terrainView->terrainBG->GetChild(0)->localScale(), (engine::Vec3{2, 2, 2}));
    // The win: the far bank slides away behind the room and the enemy's grass grows in, tuft by tuft.
    auto* end = map().map->gameObject().GetComponent<MapEnd>();
    ASSERT_TRUE(end);
    map().End(true);
    EXPECT_TRUE(end->enemyGrassBule->gameObject().activeSelf());
    // The parent is switched on at once while its first tuft is still hidden, which shows that the
    // tufts appear one after another and not together.
    EXPECT_FALSE(end->enemyGrassBule->GetChild(0)->gameObject().activeSelf());
    testsupport::RunFrames(70);
    // After 70 frames, a little over a second, the slide has reached its end at 7 and the eighth
    // tuft is out. The player's grass stays hidden, since only the losing side's bank changes.
    EXPECT_NEAR(end->bg_bottom->localPosition().y, 7, 1e-4f);
    EXPECT_TRUE(end->enemyGrassBule->GetChild(7)->gameObject().activeSelf());
    EXPECT_FALSE(end->playerGrassRed->gameObject().activeSelf());
}

}  // namespace
