// Named object pools, each with a maximum size and a release policy.
#pragma once

#include "core/singleton.h"

class PoolManager : public Singleton<PoolManager> {
public:
    /// Creates the empty pool map.
    void Init();
};
