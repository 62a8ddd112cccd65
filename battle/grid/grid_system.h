// The placement grids of both sides: 4 columns by 3 rows of 1.6 x 1.5 cells, the own grid at the bottom and
// the enemy grid at the top, each cell with a view and a record saying whether it is free. The battle run
// places the grids for every room, shows them in the ready, select and special states, hides them when the
// ready state ends and resets them when the run closes; the cell queries have no caller in the game.
//   GridSystem::Instance()->NuoGrid(BattleConfig::MyBasePos, BattleConfig::EnemyBasePos);
//   GridSystem::Instance()->SetGridAvailable(1, 2, false, /*isEnemy=*/false);
//   auto [x, y] = GridSystem::Instance()->GetRandomAvailableGridIndex(false);   // (-1, -1) when full
// The cells are built once, shortly after Init (the cell template loads asynchronously): the arrays exist at
// once, their entries fill when the template has arrived. The cells are made inactive and showing only
// scales them, so nothing of the grids is seen in a room.
#pragma once

#include <utility>
#include <vector>

#include "battle/grid/battle_config.h"
#include "battle/grid/grid_object.h"
#include "core/base/singleton.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/task/task.h"

namespace engine {
class Template;
class Transform;
}  // namespace engine

class GridSystem : public Singleton<GridSystem> {
public:
    static constexpr const char* kCellTemplate = "battle_grid_cell";
    static constexpr const char* kMyGridName = "MyGrid";
    static constexpr const char* kEnemyGridName = "EnemyGrid";

    template <class T>
    using Grid = std::vector<std::vector<T>>;  // [column][row]

    int width = BattleConfig::GridWidth;
    int height = BattleConfig::GridHeight;
    static constexpr float cellWidth = BattleConfig::cellWidth;
    static constexpr float cellHeight = BattleConfig::cellHeight;
    engine::Ref<engine::Transform> myGrid, enemyGrid;
    engine::Vec2 myCenterPoint{}, enemyCenterPoint{};
    Grid<GridArgs> myGridArgs, enemyGridArgs;
    Grid<engine::Ref<GridObject>> myGridViewObject, enemyGridViewObject;

    GridSystem() { wantsFrameCalls_ = false; }

    /// Makes the two grid roots and starts building the cells.
    void Init();
    /// Sizes the arrays, loads the cell template, then builds both grids' cells.
    engine::Task<> InitializeGrids();
    /// Builds one grid's cells around `centerPoint` under `parent`.
    void InitializeGridArea(Grid<engine::Ref<GridObject>>& gridObjects, Grid<GridArgs>& args, engine::Vec2 centerPoint,
                            engine::Transform& parent, const engine::Template& cellTemplate);
    /// Moves the own grid to `position` and the enemy grid to `position2` (world).
    void NuoGrid(engine::Vec3 position, engine::Vec3 position2);
    void ShowGrid();
    void HideAllGrids();
    /// Every cell free again and hidden.
    void ResetAllGrids();
    /// Sets a cell free or taken (ignored outside the grid); an own free cell is shown, every other hidden.
    void SetGridAvailable(int x, int y, bool available, bool isEnemy);
    /// False outside the grid.
    bool IsGridAvailable(int x, int y, bool isEnemy) const;
    /// The world x and y of a cell's view; (0, 0), with an error, for a cell outside the grid or without a view.
    engine::Vec2 GetGridPosition(int x, int y, bool isEnemy) const;
    /// A free cell with a view, drawn uniformly; (-1, -1) when there is none.
    std::pair<int, int> GetRandomAvailableGridIndex(bool isEnemy) const;
    /// True when a cell is free and has a view.
    bool GetNullGrid(bool isEnemy) const;
    /// The world position of the cell nearest to `worldPosition` (the first in column order wins ties); (0, 0)
    /// for an empty grid.
    engine::Vec2 GetNearestGridPosition(engine::Vec3 worldPosition, bool isEnemy) const;
    /// The same cell's column and row (logged); (0, 0) for an empty grid.
    std::pair<int, int> GetNearestGridIndex(engine::Vec3 worldPosition, bool isEnemy) const;
    /// True when a cell of row `y` between the columns `startX` and `endX` (clamped to the grid) is free.
    bool HasEmptyPosition(int startX, int endX, int y, bool isEnemy) const;

    /// The cell geometry: the centre of column `c`, row `r` around `center`.
    static engine::Vec3 CellPosition(engine::Vec2 center, int c, int r, int width, int height);

private:
    bool Inside(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }
    const Grid<GridArgs>& ArgsOf(bool isEnemy) const { return isEnemy ? enemyGridArgs : myGridArgs; }
    const Grid<engine::Ref<GridObject>>& ViewsOf(bool isEnemy) const {
        return isEnemy ? enemyGridViewObject : myGridViewObject;
    }
    /// The nearest cell with a view, or (-1, -1).
    std::pair<int, int> Nearest(engine::Vec3 worldPosition, bool isEnemy) const;
    template <class Fn>
    void ForEachView(Fn fn);
};
