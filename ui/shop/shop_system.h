// The shop page of the home mode. Not built yet: Init creates the page (an empty home page for now).
#pragma once

#include "core/base/singleton.h"
#include "engine/task/task.h"

class ShopSystem : public Singleton<ShopSystem> {
public:
    /// Name of the shop page (a home page) and of its footer tab.
    static constexpr const char* kPageName = "Shop";

    /// Creates the shop as a sub-page of the home mode and waits for it.
    engine::Task<> Init();
};
