// Screen effects.
#pragma once

#include "core/singleton.h"

class VFXControl : public Singleton<VFXControl> {
public:
    /// Does nothing.
    void Init();
};
