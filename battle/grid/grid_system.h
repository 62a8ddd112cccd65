// The placement grids of both sides. Not built yet: Init does nothing.
#pragma once

#include "core/base/singleton.h"

class GridSystem : public Singleton<GridSystem> {
public:
    /// Not built yet: does nothing.
    void Init();
};
