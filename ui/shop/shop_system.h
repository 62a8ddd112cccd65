// The shop page of the home mode.
#pragma once

#include "core/base/singleton.h"
#include "engine/task/task.h"

class ShopSystem : public Singleton<ShopSystem> {
public:
    /// Creates the shop as a sub-page of the home mode and waits for it.
    engine::Task<> Init();
};
