// The placement grids of both sides.
#pragma once

#include "core/base/singleton.h"

class GridSystem : public Singleton<GridSystem> {
public:
    /// Creates the own and the enemy grid and lays them out.
    void Init();
};
