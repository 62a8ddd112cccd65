// The room map: cells, walls, doors and terrain.
#pragma once

#include "core/base/singleton.h"

class MapControl : public Singleton<MapControl> {
public:
    /// Creates the terrain, tile, wall and effect roots and builds the grid.
    void Init();
};
