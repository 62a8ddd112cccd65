// The player's items: counts, gains and uses, over the save's item section.
#pragma once

#include "core/base/singleton.h"

class ItemSystem : public Singleton<ItemSystem> {
public:
    /// Does nothing.
    void Init();
};
