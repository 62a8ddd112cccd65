// Registered fly targets of the UI (where flying rewards land).
#pragma once

#include "core/base/singleton.h"

class DynamicControl : public Singleton<DynamicControl> {
public:
    /// Creates the empty target map.
    void Init();
};
