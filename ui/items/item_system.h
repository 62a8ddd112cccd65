// The player's items. Not built yet: Init does nothing.
#pragma once

#include "core/base/singleton.h"

class ItemSystem : public Singleton<ItemSystem> {
public:
    /// Not built yet: does nothing.
    void Init();
};
