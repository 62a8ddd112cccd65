// The room map. Not built yet: Init does nothing.
#pragma once

#include "core/base/singleton.h"

class MapControl : public Singleton<MapControl> {
public:
    /// Not built yet: does nothing.
    void Init();
};
