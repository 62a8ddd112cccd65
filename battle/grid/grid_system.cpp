/*
 * Keeps two parallel arrays per side, records and views, both indexed [column][row], and lays out,
 * shows, hides and queries cells through them. Init makes the two roots and starts a task that
 * sizes the arrays, waits for the cell template and then fills them; until then the views are
 * null. Every change of a cell goes to the record first and is then copied into the view, because
 * the view decides by its own copy.
 */
#include "battle/grid/grid_system.h"

#include <limits>

#include "core/assets/asset_provider.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/owner_scope.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"

void GridSystem::Init() {
    myGrid = &engine::GameObject::Create(kMyGridName, &transform()).transform();
    enemyGrid = &engine::GameObject::Create(kEnemyGridName, &transform()).transform();
    // Tasks started inside the scope belong to this component, so the load ends with it and not
    // with whatever step called Init.
    engine::TaskOwnerScope scope(this);
    InitializeGrids().Forget();
}

engine::Task<> GridSystem::InitializeGrids() {
    // Taken before the wait, because the system can be destroyed while the template loads. No
    // member may be touched after the co_await until this Ref has been tested.
    engine::Ref<GridSystem> self = this;
    // Assigns instead of resizing, so a repeated call also starts from default entries: 4 columns
    // of 3 rows each with the default size.
    auto size = [this](auto& grid, auto value) {
        grid.assign(static_cast<size_t>(width),
                    std::vector<std::decay_t<decltype(value)>>(static_cast<size_t>(height), value));
    };
    size(myGridArgs, GridArgs{});
    size(enemyGridArgs, GridArgs{});
    size(myGridViewObject, engine::Ref<GridObject>{});
    size(enemyGridViewObject, engine::Ref<GridObject>{});
    std::shared_ptr<const engine::Template> cell = co_await AssetProvider::GetPrefabAsync(kCellTemplate);
    if (!self) co_return;
    if (!cell) {
        engine::Log::Error("the placement grids have no cells: the template '{}' did not load", kCellTemplate);
        co_return;
    }
    // Each root is tested by itself, so one that is gone does not keep the other grid from being
    // built.
    if (engine::Transform* mine = myGrid.get())
        InitializeGridArea(myGridViewObject, myGridArgs, myCenterPoint, *mine, *cell);
    if (engine::Transform* theirs = enemyGrid.get())
        InitializeGridArea(enemyGridViewObject, enemyGridArgs, enemyCenterPoint, *theirs, *cell);
}

// Half the grid's extent is taken off the centre, then half a cell is added to reach the middle of
// a cell. With 4 columns around x = 0, column 0 gives -3.2 + 0 + 0.8 = -2.4 and column 3 gives
// -3.2 + 4.8 + 0.8 = 2.4; the 3 rows lie at -1.5, 0 and 1.5.
engine::Vec3 GridSystem::CellPosition(engine::Vec2 center, int c, int r, int width, int height) {
    float x =
        center.x - static_cast<float>(width) * cellWidth * 0.5f + static_cast<float>(c) * cellWidth + cellWidth / 2;
    float y =
        center.y - static_cast<float>(height) * cellHeight * 0.5f + static_cast<float>(r) * cellHeight + cellHeight / 2;
    return {x, y, 0};
}

void GridSystem::InitializeGridArea(Grid<engine::Ref<GridObject>>& gridObjects, Grid<GridArgs>& args,
                                    engine::Vec2 centerPoint, engine::Transform& parent,
                                    const engine::Template& cellTemplate) {
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            // Created under the system and then moved to its grid root; position and scale are set
            // after that, so they count in the final parent's space.
            engine::GameObject& go = engine::Instantiate(cellTemplate, &transform());
            go.transform().SetParent(&parent, false);
            // Laid out in the root's own space: the same as the world while the roots stand at the origin,
            // and still right when a room has moved them before the template arrived.
            go.transform().SetLocalPosition(CellPosition(centerPoint, x, y, width, height));
            go.transform().SetLocalScale({cellWidth, cellHeight, 1});
            GridObject* view = go.GetComponent<GridObject>();
            if (!view) view = &go.AddComponent<GridObject>();
            gridObjects[x][y] = view;
            // Replaces the default record, whose column and row are both 0, before the view takes
            // its copy.
            args[x][y] = GridArgs{x, y, true};
            view->Init(args[x][y]);
            go.SetActive(false);
        }
}

// Moves only the roots; the cells follow as children, including those built later. With the
// default centre and an unscaled own root at (0, -6), cell (0, 0) stands at (-2.4, -7.5).
void GridSystem::NuoGrid(engine::Vec3 position, engine::Vec3 position2) {
    if (engine::Transform* mine = myGrid.get()) mine->SetPosition(position);
    if (engine::Transform* theirs = enemyGrid.get()) theirs->SetPosition(position2);
}

// Visits the own views and then the enemy's, column by column, skipping entries that are null or
// whose object is gone. Before the arrays are sized it does nothing.
template <class Fn>
void GridSystem::ForEachView(Fn fn) {
    for (auto* grid : {&myGridViewObject, &enemyGridViewObject})
        for (auto& column : *grid)
            for (auto& view : column)
                if (GridObject* v = view.get()) fn(*v);
}

// Covers both sides, but taken cells keep their present scale, since Show returns at once for
// them.
void GridSystem::ShowGrid() {
    ForEachView([](GridObject& v) { v.Show(); });
}

void GridSystem::HideAllGrids() {
    ForEachView([](GridObject& v) { v.Hide(); });
}

void GridSystem::ResetAllGrids() {
    for (bool enemy : {false, true}) {
        auto& args = enemy ? enemyGridArgs : myGridArgs;
        auto& views = enemy ? enemyGridViewObject : myGridViewObject;
        for (size_t x = 0; x < args.size(); ++x)
            for (size_t y = 0; y < args[x].size(); ++y) {
                // Only the flag changes; the record keeps its column and row. It is freed even
                // when the cell has no view.
                args[x][y].available = true;
                if (GridObject* v = views[x][y].get()) {
                    v->Init(args[x][y]);
                    v->Hide();
                }
            }
    }
}

void GridSystem::SetGridAvailable(int x, int y, bool available, bool isEnemy) {
    if (!Inside(x, y)) return;
    auto& args = isEnemy ? enemyGridArgs : myGridArgs;
    auto& views = isEnemy ? enemyGridViewObject : myGridViewObject;
    // Inside tests against width and height, not the arrays, so this covers a call made before
    // they are sized.
    if (args.empty()) return;
    // Written before the view is looked up, so the record stays right even for a cell without one.
    args[x][y].available = available;
    GridObject* v = views[x][y].get();
    if (!v) return;
    // Must come before Show, which does nothing while the view's copy still says taken.
    v->Init(args[x][y]);
    if (available && !isEnemy)
        v->Show();
    else
        v->Hide();
}

// Reads the record alone. Default records already say free, so true does not prove that the cell
// has been built.
bool GridSystem::IsGridAvailable(int x, int y, bool isEnemy) const {
    const auto& args = ArgsOf(isEnemy);
    if (!Inside(x, y) || args.empty()) return false;
    return args[x][y].available;
}

engine::Vec2 GridSystem::GetGridPosition(int x, int y, bool isEnemy) const {
    const auto& views = ViewsOf(isEnemy);
    const GridObject* v = Inside(x, y) && !views.empty() ? views[x][y].get() : nullptr;
    if (!v) {
        engine::Log::Error("placement grid cell ({}, {}) of the {} side does not exist", x, y,
                           isEnemy ? "enemy" : "own");
        return {};
    }
    engine::Vec3 p = v->transform().position();
    return {p.x, p.y};
}

// Gathers the free cells first and draws once, so each has the same chance however few are left.
std::pair<int, int> GridSystem::GetRandomAvailableGridIndex(bool isEnemy) const {
    const auto& args = ArgsOf(isEnemy);
    const auto& views = ViewsOf(isEnemy);
    std::vector<std::pair<int, int>> free;
    for (size_t x = 0; x < args.size(); ++x)
        for (size_t y = 0; y < args[x].size(); ++y)
            if (args[x][y].available && views[x][y]) free.emplace_back(static_cast<int>(x), static_cast<int>(y));
    if (free.empty()) return {-1, -1};
    // Relies on the integer Range leaving out its upper bound: with 5 free cells the index runs
    // from 0 to 4.
    return free[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(free.size())))];
}

// Uses the same test as GetRandomAvailableGridIndex but stops at the first hit, so true means that
// a draw would find a cell.
bool GridSystem::GetNullGrid(bool isEnemy) const {
    const auto& args = ArgsOf(isEnemy);
    const auto& views = ViewsOf(isEnemy);
    for (size_t x = 0; x < args.size(); ++x)
        for (size_t y = 0; y < args[x].size(); ++y)
            if (args[x][y].available && views[x][y]) return true;
    return false;
}

// Compares world x and y, ignoring z, so it follows roots that have moved. Taken cells count too.
// The strict comparison keeps the first of equals: for a point midway between columns 1 and 2,
// column 1 wins.
std::pair<int, int> GridSystem::Nearest(engine::Vec3 worldPosition, bool isEnemy) const {
    const auto& views = ViewsOf(isEnemy);
    std::pair<int, int> best{-1, -1};
    float bestDistance = std::numeric_limits<float>::infinity();
    for (size_t x = 0; x < views.size(); ++x)
        for (size_t y = 0; y < views[x].size(); ++y) {
            const GridObject* v = views[x][y].get();
            if (!v) continue;
            engine::Vec3 p = v->transform().position();
            float d = engine::Vec2{p.x - worldPosition.x, p.y - worldPosition.y}.magnitude();
            if (d < bestDistance) {
                bestDistance = d;
                best = {static_cast<int>(x), static_cast<int>(y)};
            }
        }
    return best;
}

engine::Vec2 GridSystem::GetNearestGridPosition(engine::Vec3 worldPosition, bool isEnemy) const {
    auto [x, y] = Nearest(worldPosition, isEnemy);
    // Returns before GetGridPosition, which would log an error for (-1, -1).
    if (x < 0) return {};
    return GetGridPosition(x, y, isEnemy);
}

std::pair<int, int> GridSystem::GetNearestGridIndex(engine::Vec3 worldPosition, bool isEnemy) const {
    auto [x, y] = Nearest(worldPosition, isEnemy);
    if (x < 0) return {0, 0};
    engine::Log::Info("nearest placement cell: ({}, {})", x, y);
    return {x, y};
}

bool GridSystem::HasEmptyPosition(int startX, int endX, int y, bool isEnemy) const {
    if (y < 0 || y > height - 1) return false;
    // The row is rejected when outside, but the columns are clamped: -2 to 9 becomes 0 to 3, and 6
    // to 8 becomes 3 to 3, so a range wholly to the right still tests the last column.
    startX = std::clamp(startX, 0, width - 1);
    endX = std::clamp(endX, 0, width - 1);
    if (endX < startX) return false;
    for (int x = startX; x <= endX; ++x)
        if (IsGridAvailable(x, y, isEnemy)) return true;
    return false;
}
