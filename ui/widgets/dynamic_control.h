// Fly targets of the UI (where flying rewards land). Not built yet: Init does nothing.
#pragma once

#include "core/base/singleton.h"

class DynamicControl : public Singleton<DynamicControl> {
public:
    /// Not built yet: does nothing.
    void Init();
};
