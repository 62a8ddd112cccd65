// Screen effects. Not built yet: Init does nothing.
#pragma once

#include "core/base/singleton.h"

class VFXControl : public Singleton<VFXControl> {
public:
    /// Not built yet: does nothing.
    void Init();
};
