// Screen effects.
#pragma once

#include "core/base/singleton.h"

class VFXControl : public Singleton<VFXControl> {
public:
    /// Does nothing.
    void Init();
};
