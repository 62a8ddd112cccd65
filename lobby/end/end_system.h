// The end-of-battle results. Not built yet: Init does nothing.
#pragma once

#include "core/base/singleton.h"

class EndSystem : public Singleton<EndSystem> {
public:
    /// Not built yet: does nothing.
    void Init();
};
