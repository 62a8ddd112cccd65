// The shop page of the home mode. Not built yet: Init finishes at once.
#pragma once

#include "core/base/singleton.h"
#include "engine/task/task.h"

class ShopSystem : public Singleton<ShopSystem> {
public:
    /// Not built yet: finishes at once.
    engine::Task<> Init();
};
