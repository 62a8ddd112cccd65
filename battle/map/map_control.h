// The room map: the scene of one battle room, rebuilt from scratch for every room on a fixed grid of 22 x 36
// cells of 0.6 world units (a floor of 10 x 18 cells in the middle, a ring of walls around it, a void
// outside), the room's scenery object (by the level's map name) with its chests and anchors, the doors the
// pawns enter and leave by, the chest or the figure of a special room, and the door animations.
//   co_await MapControl::Instance()->RefreshMap("map_crypt", BattleRoomType::Monster, BattleSpecialType::Merchant);
//   co_await MapControl::Instance()->DoorsAnimationAsync(/*isEntrance=*/true, /*isOpen=*/true);
// Cell (i, j) of the array has the world grid coordinate (i - 11, j - 18) and its centre at
// ((i - 11) x 0.6 + 0.3, (j - 18) x 0.6 + 0.3). Every floor, wall, void and door piece comes from the named
// pool of its piece (the preloaded room-map pieces of GameAssetsManager, pools of PoolManager) and goes back
// there when the room is cleared. Building a room needs both services and the preload finished: a piece
// that is not loaded fails the build with an error. Main thread only.
// The walls and the closed doors are solid: they are what keeps the pawns in the room, whose movers and
// knock-backs know nothing of its edges. Each unbroken run of standing wall pieces is one static box (one
// box, so a pawn pressed into it meets no seams between cells), reaching a few cells outward beyond the
// wall, so a pawn pushed part-way into a wall is pushed back onto the floor rather than out of the room.
// The gaps the doors leave are closed by the doors' own blocks while they are shut (DoorComponent).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/context/battle_types.h"
#include "core/base/singleton.h"
#include "core/data/level_data.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/task/task.h"

class DoorComponent;
class MapData;
namespace engine {
class BoxCollider2D;
class GameObject;
}

enum class CellType { Empty = 0, Tile = 1, Wall = 2, Void = 3 };
enum class WallDirection { Top = 0, Bottom = 1, Left = 2, Right = 3 };

/// One cell of the room's grid.
struct MapCell {
    engine::Vec2 position;
    engine::Vec2Int worldGrid;
    CellType cellType = CellType::Empty;
    /// Always empty in this game.
    std::string tileId;
    /// The wall piece on this cell, or none.
    engine::Ref<engine::GameObject> wallObject;
};

class MapControl : public Singleton<MapControl> {
public:
    static constexpr float GRID_SIZE = 0.6f;
    static constexpr float OBJECT_SIZE = 0.6f;
    static constexpr int GRID_WIDTH = 22;
    static constexpr int GRID_HEIGHT = 36;
    static constexpr int TILE_WIDTH = 10;
    static constexpr int TILE_HEIGHT = 18;
    /// Idle objects each pool keeps.
    /// Cells a wall's box reaches outward beyond the wall's own cells.
    static constexpr int kWallDepthCells = 4;
    /// Name of the map's child object that carries the walls' boxes.
    static constexpr const char* kWallBodies = "WallBodies";
    static constexpr int kTilePoolSize = 400, kVoidPoolSize = 400, kCornerPoolSize = 500, kWallPoolSize = 600,
                         kDoorPoolSize = 200;

    /// Where the doors stand.
    static constexpr engine::Vec3 BOTTOM_DOOR_POS{0, -5.7f, 0};
    static constexpr engine::Vec3 TOP_DOOR_POS{0, 5.7f, 0};
    static constexpr engine::Vec3 TOP_LEFT_DOOR_POS{-1.8f, 5.7f, 0};
    static constexpr engine::Vec3 TOP_RIGHT_DOOR_POS{1.8f, 5.7f, 0};
    /// The wall cells (world grid coordinates) each door replaces.
    static constexpr std::array<engine::Vec2Int, 4> bottomDoorWallPositions{{{-2, -10}, {-1, -10}, {0, -10}, {1, -10}}};
    static constexpr std::array<engine::Vec2Int, 4> topDoorWallPositions{{{-2, 9}, {-1, 9}, {0, 9}, {1, 9}}};
    static constexpr std::array<engine::Vec2Int, 4> topLeftDoorWallPositions{{{-5, 9}, {-4, 9}, {-3, 9}, {-2, 9}}};
    static constexpr std::array<engine::Vec2Int, 4> topRightDoorWallPositions{{{4, 9}, {3, 9}, {2, 9}, {1, 9}}};

    /// Names of the map object and of its four roots.
    static constexpr const char* kTerrainRoot = "Terrain";
    static constexpr const char* kTileRoot = "Tile";
    static constexpr const char* kWallRoot = "Wall";
    static constexpr const char* kVfxRoot = "EnvVfx";

    /// A level layout record; nothing sets it.
    LevelMapData levelData;
    /// The roots: terrain (and the room's scenery object), floor and void pieces, walls and doors, the
    /// environment effects. `unit` is declared and never made.
    engine::Ref<engine::Transform> terrain, unit, vfx, tile, well;
    /// The 22 x 36 cells, by column then row.
    std::vector<std::vector<MapCell>> gridSystem;
    /// The doors of the current room, in the order they were made.
    std::vector<engine::Ref<DoorComponent>> doorList;
    /// The room's scenery object, and the special-room figure made for the room (none when there is none).
    engine::Ref<MapData> map;
    engine::Ref<engine::GameObject> npc;

    /// Creates the four roots (terrain with its controller, tile, wall, environment effects with theirs) and the
    /// grid.
    void Init();
    /// Rebuilds the room: the scenery `mapName`, the floor, walls and voids, the chest or the figure of the
    /// room, the entrance door and the exits of the offered doors (none in the boss room). Throws when the
    /// scenery or a piece cannot be had (the map stays cleared).
    engine::Task<> RefreshMap(std::string mapName, BattleRoomType roomType, BattleSpecialType battleSpecialType);
    /// Clears the room, loads the scenery object and generates the area.
    engine::Task<> LoadAsyncMap(std::string name);
    /// Gives every piece back to its pool, destroys the scenery (with the figure) and the environment effects,
    /// empties the cells and the door list.
    void Clear();
    /// Opens or closes the doors whose entrance flag is `isEntrance`; completes when the first has finished
    /// (at once when none matches); the others go on animating.
    engine::Task<> DoorsAnimationAsync(bool isEntrance, bool isOpen);
    /// The same over every door.
    engine::Task<> AllDoorsAnimationAsync(bool isOpen);
    /// Starts closing every door but `exceptDoor`; does not wait.
    void CloseOtherDoors(const DoorComponent* exceptDoor);
    /// Takes the solidity off the walls and the closed doors until the next room is built. For the walk out:
    /// the leavers go straight for the exit, and one pressed into a wall, or into the seam where a wall meets
    /// a shut door, would otherwise be held there for ever, pushed back out as fast as it walks on.
    void LetPawnsThroughWalls();
    /// The first door of the list of that type and kind, or null.
    DoorComponent* FindDoor(DoorType type, bool isEntrance) const;
    /// The scenery's end: the win or lose scenery of its end component (nothing calls it).
    void End(bool isWin);
    /// Scales the terrain's background pieces (nothing calls it).
    void SetMapSize(float size);
    /// Starts, without waiting, a front-layer terrain piece `itemName` at `vector` (nothing calls it).
    void GenerateBase(std::string itemName, engine::Vec3 vector);

    // ---- grid queries ----
    /// The cell of a world grid coordinate, or null outside the grid.
    MapCell* GetCellByWorldGrid(engine::Vec2Int worldGridCoord);
    /// (x x 0.6 + 0.3, y x 0.6 + 0.3).
    static engine::Vec2 GridCoordinateToWorld(engine::Vec2Int gridCoord);
    /// (floor((x - 0.3) / 0.6), floor((y - 0.3) / 0.6)): half a cell off the centres; nothing uses it.
    static engine::Vec2Int WorldToGridCoordinate(engine::Vec2 worldPos);
    /// The cell at column floor((x - 0.3) / 0.6 + 11) and row floor((y - 0.3) / 0.6 + 18), or null.
    MapCell* GetCellAtPosition(engine::Vec2 worldPosition);
    /// Whether the cell at array indexes (x, y) is a wall (false outside the grid).
    bool IsWall(int x, int y) const;
    /// The ring of a cell around the floor: 0 on the floor, 1 on the wall ring, and so on outward.
    static int CalculateCircle(engine::Vec2Int worldGrid);
    /// Counts of the cells of each type (for checks and tests).
    int CountCells(CellType type) const;

private:
    void InitGridSystem();
    void GenerateMapArea();
    void GenerateDoor(engine::Vec3 position, DoorType doorType, bool isEntrance, BattleRoomType roomType);
    void HideDoorWalls(const std::array<engine::Vec2Int, 4>& wallPositions);
    /// One box per unbroken run of standing wall pieces (see the top of the file); the unused ones off.
    void BuildWallBodies();
    void LoadNpc(const char* npcName);
    /// An active piece of the named pool, placed at `position` under `parent` and named.
    engine::GameObject& Piece(const std::string& pieceName, engine::Transform* parent, engine::Vec3 position,
                              int maxNum, const std::string& objectName);
    engine::Task<> AnimateAndWait(std::vector<DoorComponent*> doors, bool isOpen);

    struct GridHash {
        size_t operator()(engine::Vec2Int v) const noexcept {
            return std::hash<long long>()((static_cast<long long>(v.x) << 32) ^ static_cast<unsigned>(v.y));
        }
    };
    std::unordered_map<engine::Vec2Int, MapCell*, GridHash> worldGridCache;
    engine::Ref<engine::GameObject> scenery_;
    /// The boxes of the wall runs, made as needed and kept from room to room.
    std::vector<engine::Ref<engine::BoxCollider2D>> wallBoxes_;
    engine::Ref<engine::GameObject> wallBodies_;
};
