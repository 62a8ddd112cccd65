// Chests. Not built yet: only the empty Init the start-up calls.
#pragma once

#include "core/base/singleton.h"

class ChestSystem : public Singleton<ChestSystem> {
public:
    /// Does nothing.
    void Init();
};
