#include "battle/grid/grid_system.h"

void GridSystem::Init() {
    // TODO(grids): create myGrid and enemyGrid as children and start InitializeGrids.
}
