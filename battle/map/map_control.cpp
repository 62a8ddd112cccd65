/*
 * Builds a battle room on a fixed grid, animates its doors, answers grid queries and clears the
 * room again. RefreshMap drives the build: LoadAsyncMap clears the old room, loads the scenery and
 * lays the pieces, then each door hides the wall pieces in its way, and last BuildWallBodies makes
 * boxes of the walls still standing. The cells in gridSystem tie these steps together, and
 * worldGridCache points into them, so Init must run before the first build and the grid must keep
 * its size. The door methods work from doorList, which each build fills anew.
 */
#include "battle/map/map_control.h"

#include <cmath>
#include <stdexcept>

#include "battle/context/battle_context.h"
#include "battle/map/door_component.h"
#include "battle/map/map_data.h"
#include "battle/map/map_end.h"
#include "battle/terrain/env_vfx_control.h"
#include "battle/terrain/terrain_control.h"
#include "core/assets/asset_names.h"
#include "core/assets/asset_provider.h"
#include "core/assets/game_assets_manager.h"
#include "core/pools/pool_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/owner_scope.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"

namespace {
// Array indexes, both ends included: columns 6 to 15 are the 10 floor columns and rows 9 to 26 the
// 18 floor rows. In world units the floor runs from -3.0 to 3.0 in x and from -5.4 to 5.4 in y.
// The wall bounds below lie one cell further out on each side and must move together with these.
constexpr int kFloorFirstColumn = 6, kFloorLastColumn = 15, kFloorFirstRow = 9, kFloorLastRow = 26;
constexpr int kWallLeft = 5, kWallRight = 16, kWallBottom = 8, kWallTop = 27;
constexpr const char* kWallNameFormat = "Wall_{}_{}";
constexpr const char* kDoorNameFormat = "Door_{}";

bool IsFloor(int i, int j) {
    return i >= kFloorFirstColumn && i <= kFloorLastColumn && j >= kFloorFirstRow && j <= kFloorLastRow;
}
// Cells outside the 12 x 20 rectangle are refused first; of the 240 inside, the 180 floor cells
// drop out and 60 are left as the ring, corners included.
bool IsWallRing(int i, int j) {
    if (i < kWallLeft || i > kWallRight || j < kWallBottom || j > kWallTop) return false;
    return !IsFloor(i, j);
}
bool IsCorner(int i, int j) { return (i == kWallLeft || i == kWallRight) && (j == kWallBottom || j == kWallTop); }

float Draw100() { return engine::Random::Range(0.0f, 100.0f); }

// A draw up to 70 gives the common tile; otherwise a second draw picks one of the four rare ones.
std::string FloorPiece() {
    if (Draw100() <= 70) return MapObjectNames::TILE;
    static const char* const rare[] = {MapObjectNames::TILE_1, MapObjectNames::TILE_2, MapObjectNames::TILE_3,
                                       MapObjectNames::TILE_4};
    return rare[engine::Random::Range(0, 4)];
}

std::string VoidPiece() {
    // One draw is cut at two thresholds, about 70, 20 and 10 percent: 85 gives VOID_1 and 95 gives
    // VOID_2. A fresh draw for each test would change these shares.
    float u = Draw100();
    return u <= 70 ? MapObjectNames::VOID : u <= 90 ? MapObjectNames::VOID_1 : MapObjectNames::VOID_2;
}

std::string WallPiece(WallDirection direction) {
    const char* prefix = direction == WallDirection::Top      ? MapObjectNames::WALL_TOP
                         : direction == WallDirection::Bottom ? MapObjectNames::WALL_BOTTOM
                         : direction == WallDirection::Left   ? MapObjectNames::WALL_LEFT
                                                              : MapObjectNames::WALL_RIGHT;
    return std::string(prefix) + (Draw100() <= 70 ? MapObjectNames::WALL_COMMON : MapObjectNames::WALL_RARE);
}

// Null means the type has no figure, as with the chest types; RefreshMap then loads none.
const char* FigureOf(BattleSpecialType type) {
    switch (type) {
        case BattleSpecialType::Spring: return MapObjectNames::NPC_SPRING;
        case BattleSpecialType::Sacrifice: return MapObjectNames::NPC_SACRIFICE;
        case BattleSpecialType::Thief: return MapObjectNames::NPC_THIEF;
        case BattleSpecialType::Merchant: return MapObjectNames::NPC_MERCHANT;
        default: return nullptr;
    }
}
}  // namespace

// ---------------------------------------------------------------- set-up

void MapControl::Init() {
    // Each call makes a new child at the map's own origin, so Init is to run once: a second run
    // would add a second set of roots.
    auto root = [this](const char* name) {
        engine::GameObject& go = engine::GameObject::Create(name, &transform());
        go.transform().SetLocalPosition({0, 0, 0});
        return engine::Ref<engine::Transform>(&go.transform());
    };
    terrain = root(kTerrainRoot);
    terrain->gameObject().AddComponent<TerrainControl>().Init();
    tile = root(kTileRoot);
    well = root(kWallRoot);
    vfx = root(kVfxRoot);
    vfx->gameObject().AddComponent<EnvVfxControl>().Init();
    InitGridSystem();
}

void MapControl::InitGridSystem() {
    gridSystem.assign(GRID_WIDTH, std::vector<MapCell>(GRID_HEIGHT));
    for (int i = 0; i < GRID_WIDTH; ++i)
        for (int j = 0; j < GRID_HEIGHT; ++j) {
            MapCell& cell = gridSystem[i][j];
            // Moves the grid's origin to the middle: cell (0, 0) gets the coordinate (-11, -18)
            // and its centre at (-6.3, -10.5).
            cell.worldGrid = {i - GRID_WIDTH / 2, j - GRID_HEIGHT / 2};
            cell.position = GridCoordinateToWorld(cell.worldGrid);
            cell.cellType = CellType::Empty;
        }
    // The cache holds raw pointers to the cells, so it is filled once all the columns have their
    // final size. Resizing gridSystem later would leave the pointers dangling; rebuilding a room
    // just rewrites the cells in place.
    worldGridCache.clear();
    for (auto& column : gridSystem)
        for (MapCell& cell : column) worldGridCache[cell.worldGrid] = &cell;
}

// ---------------------------------------------------------------- building a room

engine::Task<> MapControl::RefreshMap(std::string mapName, BattleRoomType roomType,
                                      BattleSpecialType battleSpecialType) {
    // The map may be destroyed while the load is awaited. The Ref then tests false, and the
    // coroutine ends before it touches a member again.
    engine::Ref<MapControl> self = this;
    co_await LoadAsyncMap(mapName);
    if (!self) co_return;
    MapData* data = map.get();
    // Scenery without map data still gets its walls and doors; chests and figures are left out.
    if (data) {
        switch (roomType) {
            case BattleRoomType::Campfire: data->ShowChest(true, true); break;
            case BattleRoomType::Monster: data->ShowChest(true, false); break;
            case BattleRoomType::Boss: data->HideChest(); break;
            case BattleRoomType::Elite: data->ShowChest(false, false); break;
            case BattleRoomType::Special:
                if (battleSpecialType == BattleSpecialType::CardChest) {
                    data->ShowChest(true, true);
                } else if (battleSpecialType == BattleSpecialType::RelicChest) {
                    data->ShowChest(false, true);
                } else {
                    data->HideChest();
                    if (const char* figure = FigureOf(battleSpecialType)) LoadNpc(figure);
                }
                break;
            case BattleRoomType::None:
            case BattleRoomType::Random: break;
        }
    }
    // The entrance is made when the context names the bottom door either as the one to open or as
    // the one to close. It carries no room type, because a door shows its bubble only when it is
    // an exit.
    if (BattleContext::OpenDoorType() == DoorType::Bottom || BattleContext::CloseDoorType() == DoorType::Bottom) {
        GenerateDoor(BOTTOM_DOOR_POS, DoorType::Bottom, true, BattleRoomType::None);
        HideDoorWalls(bottomDoorWallPositions);
    }
    // The exits follow the context's room type, while the chests above follow the roomType
    // argument, so the context must already describe the new room when RefreshMap gets here.
    if (BattleContext::RoomType() != BattleRoomType::Boss) {
        // The position of a choice matters: the first can be the top left or the single top door,
        // the second only the top right one. Two exits hide the wall columns -5 to -2 and 1 to 4
        // and leave -1 and 0 standing between them. A choice with another door type makes no door.
        DoorChoice first = BattleContext::DoorChoice1(), second = BattleContext::DoorChoice2();
        if (first.doorType == DoorType::Top_Left) {
            GenerateDoor(TOP_LEFT_DOOR_POS, DoorType::Top_Left, false, first.roomType);
            HideDoorWalls(topLeftDoorWallPositions);
        }
        if (second.doorType == DoorType::Top_Right) {
            GenerateDoor(TOP_RIGHT_DOOR_POS, DoorType::Top_Right, false, second.roomType);
            HideDoorWalls(topRightDoorWallPositions);
        }
        if (first.doorType == DoorType::Top) {
            GenerateDoor(TOP_DOOR_POS, DoorType::Top, false, first.roomType);
            HideDoorWalls(topDoorWallPositions);
        }
    }
    // Has to follow the doors, since it reads which wall pieces are still active; run earlier, it
    // would put solid boxes across the door gaps.
    BuildWallBodies();
    engine::Log::Info("room map '{}' for a {} room: {} doors", mapName, EnumName(roomType), doorList.size());
}

engine::Task<> MapControl::LoadAsyncMap(std::string name) {
    engine::Ref<MapControl> self = this;
    Clear();
    co_await engine::DelayMs(100);
    std::shared_ptr<const engine::Template> templ = co_await AssetProvider::GetPrefabAsync(name);
    // One check covers both awaits above, as no member is touched between them. The old room is
    // already gone here, so the throw below leaves an empty map.
    if (!self) co_return;
    if (!templ) throw std::runtime_error("no scenery template '" + name + "' for the room map");
    engine::GameObject& scenery = engine::Instantiate(*templ, &transform());
    scenery.transform().SetPosition({0, 0, 0});
    if (engine::Transform* root = terrain.get()) scenery.transform().SetParent(root, true);
    scenery_ = &scenery;
    map = scenery.GetComponent<MapData>();
    if (!map) engine::Log::Error("the scenery '{}' has no map data: no chests or figures in its rooms", name);
    GenerateMapArea();
}

engine::GameObject& MapControl::Piece(const std::string& pieceName, engine::Transform* parent, engine::Vec3 position,
                                      int maxNum, const std::string& objectName) {
    GameAssetsManager* assets = GameAssetsManager::Instance();
    PoolManager* pools = PoolManager::Instance();
    if (!assets || !pools) throw std::runtime_error("the room map needs the asset and pool services");
    // A piece the preload did not store is a lookup of a missing key: the build stops here.
    const auto& pieces = assets->mapObjectPrefabDict();
    auto it = pieces.find(pieceName);
    if (it == pieces.end() || !it->second) throw std::runtime_error("the map piece '" + pieceName + "' is not loaded");
    engine::GameObject* go = pools->GetObject(pieceName, it->second.get(), parent, false, maxNum,
                                              Pool::PoolRelease::Nomel, {});
    if (!go) throw std::runtime_error("the pool of '" + pieceName + "' gave no object");
    // A pooled piece may still have the place, scale and name of its last use, so all three are
    // written each time.
    go->transform().SetPosition(position);
    go->transform().SetLocalScale({OBJECT_SIZE, OBJECT_SIZE, 1});
    go->SetName(objectName);
    return *go;
}

void MapControl::GenerateMapArea() {
    // Floor goes under the wall ring too, 240 tiles in all, so that the gap left by a wall hidden
    // for a door shows floor.
    for (int i = kWallLeft; i <= kWallRight; ++i)
        for (int j = kWallBottom; j <= kWallTop; ++j) {
            engine::Vec2 c = gridSystem[i][j].position;
            Piece(FloorPiece(), tile.get(), {c.x, c.y, 0}, kTilePoolSize, MapObjectNames::TILE);
        }
    for (int i = 0; i < GRID_WIDTH; ++i)
        for (int j = 0; j < GRID_HEIGHT; ++j) {
            MapCell& cell = gridSystem[i][j];
            engine::Vec3 at{cell.position.x, cell.position.y, 0};
            if (IsFloor(i, j)) {
                cell.cellType = CellType::Tile;
            } else if (IsWallRing(i, j)) {
                cell.cellType = CellType::Wall;
                // Rows are tested before columns, so a corner counts as Bottom or Top here; it
                // takes the corner piece and makes no use of the direction.
                WallDirection direction = j == kWallBottom ? WallDirection::Bottom
                                          : j == kWallTop  ? WallDirection::Top
                                          : i == kWallLeft ? WallDirection::Left
                                                           : WallDirection::Right;
                engine::GameObject* wall;
                // Corners are named by array indexes and the other walls by world grid
                // coordinates: the lower left corner is Wall_5_8 and its right neighbour
                // Wall_-5_-10. Find a wall through its cell, not by its name.
                if (IsCorner(i, j))
                    wall = &Piece(MapObjectNames::WALL_CORNER, well.get(), at, kCornerPoolSize,
                                  fmt::format(kWallNameFormat, i, j));
                else
                    wall = &Piece(WallPiece(direction), well.get(), at, kWallPoolSize,
                                  fmt::format(kWallNameFormat, cell.worldGrid.x, cell.worldGrid.y));
                // Kept so that HideDoorWalls can switch the piece off and BuildWallBodies can see
                // whether it stands. Floor and void pieces are not recorded; Clear reaches them
                // through their pools.
                cell.wallObject = wall;
            } else {
                cell.cellType = CellType::Void;
                Piece(VoidPiece(), tile.get(), at, kVoidPoolSize, MapObjectNames::VOID);
            }
        }
}

void MapControl::BuildWallBodies() {
    // The holder is made for the first room and kept, so later rooms reuse its boxes.
    if (!wallBodies_) {
        engine::GameObject& go = engine::GameObject::Create(kWallBodies, &transform());
        go.transform().SetLocalPosition({0, 0, 0});
        wallBodies_ = &go;
    }
    engine::GameObject& holder = *wallBodies_;
    // Cell (i, j) spans x from (i - 11) x 0.6 to (i - 10) x 0.6 and y from (j - 18) x 0.6 to (j - 17) x 0.6.
    auto left = [](int i) { return static_cast<float>(i - GRID_WIDTH / 2) * GRID_SIZE; };
    auto bottom = [](int j) { return static_cast<float>(j - GRID_HEIGHT / 2) * GRID_SIZE; };
    constexpr float reach = static_cast<float>(kWallDepthCells) * GRID_SIZE;
    size_t used = 0;
    // Takes two opposite corners and sets the next box of the list from them, adding one when the
    // list runs out. The offsets are relative to the holder, so they match the pieces' world
    // positions only while the map object stands at the world origin, unturned and unscaled.
    auto box = [&](float x0, float y0, float x1, float y1) {
        if (used == wallBoxes_.size()) wallBoxes_.emplace_back(&holder.AddComponent<engine::BoxCollider2D>());
        engine::BoxCollider2D* b = wallBoxes_[used++].get();
        if (!b) return;
        b->SetSize({x1 - x0, y1 - y0});
        b->SetOffset({(x0 + x1) / 2, (y0 + y1) / 2});
        b->SetEnabled(true);
    };
    // The active flag decides, because a wall hidden for a door keeps both its cell type and its
    // wallObject.
    auto standing = [this](int i, int j) {
        engine::GameObject* wall = gridSystem[i][j].wallObject.get();
        return gridSystem[i][j].cellType == CellType::Wall && wall && wall->activeSelf();
    };
    // The bottom and top rows, corners included (reaching outward sideways there too), split by doors.
    for (int j : {kWallBottom, kWallTop}) {
        float y0 = j == kWallBottom ? bottom(j) - reach : bottom(j);
        float y1 = j == kWallBottom ? bottom(j + 1) : bottom(j + 1) + reach;
        for (int i = kWallLeft; i <= kWallRight;) {
            if (!standing(i, j)) {
                ++i;
                continue;
            }
            // Stretches the run to the last standing piece. With both top exits the top row has
            // standing columns 5, 10 to 11 and 16, which give three boxes in x: -6.0 to -3.0, -0.6
            // to 0.6 and 3.0 to 6.0, each from 5.4 to 8.4 in y. Columns 6 to 9 and 12 to 15 stay
            // open for the doors.
            int end = i;
            while (end + 1 <= kWallRight && standing(end + 1, j)) ++end;
            box(left(i) - (i == kWallLeft ? reach : 0), y0, left(end + 1) + (end == kWallRight ? reach : 0), y1);
            i = end + 1;
        }
    }
    // The side columns have no doors. They run past both rows, corners and all, so that where a column meets
    // a row neither box has a face a pawn could be pushed along.
    for (int i : {kWallLeft, kWallRight}) {
        float x0 = i == kWallLeft ? left(i) - reach : left(i);
        float x1 = i == kWallLeft ? left(i + 1) : left(i + 1) + reach;
        // For the left column this is x from -6.0 to -3.0 and y from -8.4 to 8.4.
        box(x0, bottom(kWallBottom) - reach, x1, bottom(kWallTop + 1) + reach);
    }
    // A room with an entrance and two exits uses 7 boxes, a boss room with an entrance 5; the two
    // left over would otherwise keep the walls of the earlier room.
    for (size_t k = used; k < wallBoxes_.size(); ++k)
        if (engine::BoxCollider2D* b = wallBoxes_[k].get()) b->SetEnabled(false);
}

// A missing asset service and a figure that was not loaded end in the same error, which fails the
// whole build.
void MapControl::LoadNpc(const char* npcName) {
    GameAssetsManager* assets = GameAssetsManager::Instance();
    std::shared_ptr<const engine::Template> templ = assets ? assets->GetMapObjectPrefab(npcName) : nullptr;
    if (!templ) throw std::runtime_error(std::string("the figure '") + npcName + "' is not loaded");
    MapData* data = map.get();
    // The figure stands at the scenery's anchor and becomes its child, so it goes when the scenery
    // is destroyed. Without an anchor it is put at the world origin under the terrain root.
    engine::Transform* anchor = data ? data->npc.get() : nullptr;
    engine::GameObject& figure = engine::Instantiate(*templ, anchor ? anchor : terrain.get());
    figure.transform().SetPosition(anchor ? anchor->position() : engine::Vec3{});
    npc = &figure;
}

void MapControl::GenerateDoor(engine::Vec3 position, DoorType doorType, bool isEntrance, BattleRoomType roomType) {
    const char* piece = doorType == DoorType::Bottom || doorType == DoorType::None ? MapObjectNames::DOOR_BOTTOM
                                                                                     : MapObjectNames::DOOR_TOP;
    engine::GameObject& go =
        Piece(piece, well.get(), position, kDoorPoolSize, fmt::format(kDoorNameFormat, EnumName(doorType)));
    DoorComponent* door = go.GetComponent<DoorComponent>();
    // A piece from the pool may already have the component from an earlier room; a second one
    // would be a second door on the same object.
    if (!door) door = &go.AddComponent<DoorComponent>();
    // Comes before the door is listed, so no caller finds it in doorList with the flags, callbacks
    // or waits of its last room.
    door->Initialize(doorType, isEntrance, roomType);
    door->OnIdle();
    doorList.push_back(door);
}

// Only switches the pieces off. The cells stay CellType::Wall, so IsWall and CountCells still
// count them as walls in a door gap. Coordinates outside the grid are skipped.
void MapControl::HideDoorWalls(const std::array<engine::Vec2Int, 4>& wallPositions) {
    for (engine::Vec2Int at : wallPositions) {
        auto it = worldGridCache.find(at);
        if (it == worldGridCache.end()) continue;
        if (engine::GameObject* wall = it->second->wallObject.get()) wall->SetActive(false);
    }
}

// ---------------------------------------------------------------- doors

engine::Task<> MapControl::AnimateAndWait(std::vector<DoorComponent*> doors, bool isOpen) {
    // Each wait is taken right after its clip is started, before anything is awaited, so no end
    // can be missed.
    std::vector<engine::Task<>> waits;
    for (DoorComponent* door : doors) {
        if (isOpen) {
            door->OnOpen();
            waits.push_back(door->WaitForOpenComplete());
        } else {
            door->OnClose();
            waits.push_back(door->WaitForCloseComplete());
        }
    }
    // With no doors there is no wait that could ever complete, so the call ends here.
    if (waits.empty()) co_return;
    co_await engine::WhenAny(std::move(waits));
}

engine::Task<> MapControl::DoorsAnimationAsync(bool isEntrance, bool isOpen) {
    // Raw pointers are enough: AnimateAndWait is done with them before its first await.
    std::vector<DoorComponent*> doors;
    for (auto& d : doorList)
        if (DoorComponent* door = d.get(); door && door->IsEntrance() == isEntrance) doors.push_back(door);
    co_await AnimateAndWait(std::move(doors), isOpen);
}

engine::Task<> MapControl::AllDoorsAnimationAsync(bool isOpen) {
    std::vector<DoorComponent*> doors;
    for (auto& d : doorList)
        if (DoorComponent* door = d.get()) doors.push_back(door);
    co_await AnimateAndWait(std::move(doors), isOpen);
}

// The entrance is closed as well, and a null exceptDoor closes every door.
void MapControl::CloseOtherDoors(const DoorComponent* exceptDoor) {
    for (auto& d : doorList)
        if (DoorComponent* door = d.get(); door && door != exceptDoor) door->OnClose();
}

// Nothing here switches the boxes back on: BuildWallBodies does that for the walls, and Initialize
// for a door's block. OnClose also makes a door solid again, so a door closed after this call
// blocks the way once more.
void MapControl::LetPawnsThroughWalls() {
    for (auto& b : wallBoxes_)
        if (engine::BoxCollider2D* box = b.get()) box->SetEnabled(false);
    for (auto& d : doorList)
        if (DoorComponent* door = d.get())
            if (engine::Collider2D* block = door->block.get()) block->SetEnabled(false);
}

DoorComponent* MapControl::FindDoor(DoorType type, bool isEntrance) const {
    // Both the type and the kind must match: the top doors are made as exits, so asking for Top as
    // an entrance gives null.
    for (auto& d : doorList)
        if (DoorComponent* door = d.get(); door && door->doorType() == type && door->IsEntrance() == isEntrance)
            return door;
    return nullptr;
}

// Does nothing when no scenery is loaded or the scenery has no MapEnd.
void MapControl::End(bool isWin) {
    engine::GameObject* scenery = scenery_.get();
    MapEnd* end = scenery ? scenery->GetComponent<MapEnd>() : nullptr;
    if (!end) return;
    if (isWin)
        end->OnWin();
    else
        end->OnLose();
}

void MapControl::SetMapSize(float size) {
    if (TerrainControl* t = terrain ? terrain->gameObject().GetComponent<TerrainControl>() : nullptr) t->SetSize(size);
}

void MapControl::GenerateBase(std::string itemName, engine::Vec3 vector) {
    TerrainControl* t = terrain ? terrain->gameObject().GetComponent<TerrainControl>() : nullptr;
    if (!t) return;
    // Opened before the call so that it covers the start of the task, which is then left to run
    // without being awaited.
    engine::TaskOwnerScope scope(this);
    t->CreateViewObject(vector, std::move(itemName), TerrainType::Front).Forget();
}

// ---------------------------------------------------------------- clearing

void MapControl::Clear() {
    // Releases by piece name, not by cell, so it also takes back the tiles and voids that no cell
    // records. Doors go back too, which cancels the waits still open on them.
    if (PoolManager* pools = PoolManager::Instance())
        for (const std::string& name : MapObjectNames::All()) pools->ReleaseAll(name);
    // Destroyed at once, not at the end of the frame, so the old scenery cannot overlap the new
    // one.
    if (engine::GameObject* scenery = scenery_.get()) engine::Object::DestroyImmediate(scenery);
    scenery_ = nullptr;
    map = nullptr;
    npc = nullptr;
    if (engine::Transform* root = vfx.get()) engine::DestroyAllChildren(*root);
    // wallObject is left as it is: until the next build overwrites it, the Empty type tells that
    // there is no wall here.
    for (auto& column : gridSystem)
        for (MapCell& cell : column) {
            cell.cellType = CellType::Empty;
            cell.tileId.clear();
        }
    doorList.clear();
    // Switched off but kept for the next room; left on, they would be solid walls with nothing to
    // see.
    for (auto& b : wallBoxes_)
        if (engine::BoxCollider2D* box = b.get()) box->SetEnabled(false);
}

// ---------------------------------------------------------------- queries

MapCell* MapControl::GetCellByWorldGrid(engine::Vec2Int worldGridCoord) {
    // The pointer stays good from room to room, but the cell's type and wall change with each
    // build.
    auto it = worldGridCache.find(worldGridCoord);
    return it == worldGridCache.end() ? nullptr : it->second;
}

engine::Vec2 MapControl::GridCoordinateToWorld(engine::Vec2Int gridCoord) {
    return {static_cast<float>(gridCoord.x) * GRID_SIZE + GRID_SIZE / 2,
            static_cast<float>(gridCoord.y) * GRID_SIZE + GRID_SIZE / 2};
}

engine::Vec2Int MapControl::WorldToGridCoordinate(engine::Vec2 worldPos) {
    return {static_cast<int>(std::floor((worldPos.x - GRID_SIZE / 2) / GRID_SIZE)),
            static_cast<int>(std::floor((worldPos.y - GRID_SIZE / 2) / GRID_SIZE))};
}

MapCell* MapControl::GetCellAtPosition(engine::Vec2 worldPosition) {
    // Rounds down before the cast, so that -0.4 becomes -1 and is refused below; a plain cast
    // would turn it into column 0.
    int i = static_cast<int>(std::floor((worldPosition.x - GRID_SIZE / 2) / GRID_SIZE + GRID_WIDTH / 2));
    int j = static_cast<int>(std::floor((worldPosition.y - GRID_SIZE / 2) / GRID_SIZE + GRID_HEIGHT / 2));
    if (i < 0 || i >= GRID_WIDTH || j < 0 || j >= GRID_HEIGHT || gridSystem.empty()) return nullptr;
    return &gridSystem[i][j];
}

// Takes array indexes, not world grid coordinates: (5, 8) is the lower left corner of the ring.
// Before Init the grid is empty and the answer is false.
bool MapControl::IsWall(int x, int y) const {
    if (x < 0 || x >= GRID_WIDTH || y < 0 || y >= GRID_HEIGHT || gridSystem.empty()) return false;
    return gridSystem[x][y].cellType == CellType::Wall;
}

int MapControl::CalculateCircle(engine::Vec2Int g) {
    // The floor spans -5 to 4 in x and -9 to 8 in y, and each term is how far the cell lies past
    // one side. The largest counts, so a diagonal step is one ring: (-6, -10) gives 1, and (-11,
    // -18), which is 6 past in x and 9 in y, gives 9.
    return std::max({g.x - 4, -g.x - 5, g.y - 8, -g.y - 9, 0});
}

// After a build the counts are 180 Tile, 60 Wall and 552 Void, with or without doors; after Clear
// all 792 cells are Empty.
int MapControl::CountCells(CellType type) const {
    int n = 0;
    for (const auto& column : gridSystem)
        for (const MapCell& cell : column) n += cell.cellType == type ? 1 : 0;
    return n;
}
